#include "platform/KeyValueStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/PrivateFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <optional>

#include <sys/stat.h>

namespace orvin {
namespace {

const QString kAppSection = QStringLiteral("values");
const QString kClassSection = QStringLiteral("classes");

// Another tool may store numbers; they read back as their decimal text.
QString valueText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        // Only numbers inside the 64-bit range may be converted to a whole number (1.5e19 may not).
        const double number = value.toDouble();
        const bool whole = std::abs(number) < 9.2e18 && std::trunc(number) == number;
        return whole ? QString::number(static_cast<qint64>(number)) : QString::number(number, 'g', 17);
    }
    return {};
}

// The file's content when it is a store; nothing when it cannot be read or is something else.
std::optional<QJsonObject> readStore(const QString& path)
{
    QFile file(path);
    if (!platform::openFile(file, QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    for (const QString& section : {kAppSection, kClassSection}) {
        if (root.contains(section) && !root.value(section).isObject())
            return std::nullopt;
    }
    return root;
}

QMap<QString, QString> readSection(const QJsonObject& root, const QString& section)
{
    QMap<QString, QString> values;
    const QJsonObject object = root.value(section).toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), valueText(it.value()));
    return values;
}

QJsonObject toObject(const QMap<QString, QString>& values)
{
    QJsonObject object;
    for (auto it = values.begin(); it != values.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

KeyValueStore::KeyValueStore(QString filePath)
    : filePath_(std::move(filePath))
{
}

QString KeyValueStore::getAppValue(const QString& name)
{
    reloadIfChanged();
    return app_.value(name);
}

void KeyValueStore::setAppValue(const QString& name, const QString& value)
{
    change([&] { app_.insert(name, value); });
}

void KeyValueStore::setAppValues(const QList<QPair<QString, QString>>& values)
{
    change([&] {
        for (const auto& [name, value] : values)
            app_.insert(name, value);
    });
}

QString KeyValueStore::updateAppValue(const QString& name, const std::function<QString(const QString&)>& edit)
{
    QString value;
    change([&] {
        value = edit(app_.value(name));
        app_.insert(name, value);
    });
    return value;
}

QString KeyValueStore::getClassValue(const QString& key, const QString& name)
{
    reloadIfChanged();
    return classes_.value(classEntry(key, name));
}

void KeyValueStore::setClassValue(const QString& key, const QString& name, const QString& value)
{
    change([&] { classes_.insert(classEntry(key, name), value); });
}

void KeyValueStore::deleteClassKey(const QString& key)
{
    const QString prefix = normalizedKey(key) + QLatin1Char('\\');
    change([&] {
        for (auto it = classes_.begin(); it != classes_.end();) {
            if (it.key().startsWith(prefix, Qt::CaseInsensitive))
                it = classes_.erase(it);
            else
                ++it;
        }
    });
}

void KeyValueStore::change(const std::function<void()>& edit)
{
    platform::makePrivateFolder(QFileInfo(filePath_).absolutePath());
    const platform::FileLock lock(filePath_ + QStringLiteral(".lock"));
    loaded_ = false; // another process may have saved within the same clock tick
    reloadIfChanged(true);
    edit();
    save();
}

// Entries are "key\" + name; the key's default value is the entry ending in "\".
QString KeyValueStore::classEntry(const QString& key, const QString& name)
{
    return normalizedKey(key) + QLatin1Char('\\') + name;
}

QString KeyValueStore::normalizedKey(const QString& key)
{
    QString normalized = key;
    while (normalized.endsWith(QLatin1Char('\\')))
        normalized.chop(1);
    return normalized;
}

void KeyValueStore::reloadIfChanged(bool locked)
{
    struct stat info { };
    const QByteArray path = platform::nativePath(filePath_);
    if (::stat(path.constData(), &info) != 0) {
        if (loaded_ && inode_ == 0)
            return;
        app_.clear();
        classes_.clear();
        loaded_ = true;
        inode_ = 0;
        return;
    }
    const qint64 modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    if (loaded_ && info.st_ino == inode_ && modifiedNs == modifiedNs_ && info.st_size == size_)
        return;
    inode_ = info.st_ino;
    modifiedNs_ = modifiedNs;
    size_ = info.st_size;
    loaded_ = true;

    const auto root = readStore(filePath_);
    if (root) {
        app_ = readSection(*root, kAppSection);
        classes_ = readSection(*root, kClassSection);
        return;
    }
    app_.clear();
    classes_.clear();
    // Decided again under the lock: another process may have set it aside and saved a new one.
    loaded_ = false;
    if (!locked) {
        const platform::FileLock lock(filePath_ + QStringLiteral(".lock"));
        reloadIfChanged(true);
        return;
    }
    setAside();
}

// Keeps the unreadable file under a name of its own, never over another kept file, so that
// the next save does not replace it; the store then reads as a new one.
void KeyValueStore::setAside()
{
    const QString stem = filePath_ + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString keptAs;
    for (int attempt = 1; attempt < 100 && keptAs.isEmpty(); ++attempt) {
        const QString candidate = attempt == 1 ? stem : stem + u'-' + QString::number(attempt);
        const platform::MoveResult moved = platform::moveNoReplace(filePath_, candidate);
        if (moved == platform::MoveResult::Moved)
            keptAs = candidate;
        else if (moved == platform::MoveResult::Failed)
            break;
    }
    // Moved: the store is now missing and reads as empty. Not moved: it stays empty in memory
    // until the file changes.
    loaded_ = keptAs.isEmpty();
    if (setAside_)
        setAside_(keptAs);
}

void KeyValueStore::save()
{
    QJsonObject root;
    root.insert(kAppSection, toObject(app_));
    root.insert(kClassSection, toObject(classes_));
    lastSaveFailed_ = !saveFileAtomically(filePath_, QJsonDocument(root).toJson());
    // Whatever happened, the next read compares against the file as it now is: after a
    // failed save that is the old file, so the values read back are the ones on disk.
    loaded_ = false;
    reloadIfChanged(true); // saves happen under the lock
}

} // namespace orvin
