/*
 * Keeps each folder's ".hidden" list in step with the request. The list is read as UTF-8 lines
 * with blank lines dropped, changed in memory, and written back whole through saveFileAtomically.
 */
#include "platform/HiddenEntry.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>

namespace orvin::platform {
namespace {

QString listPath(const QFileInfo& entry)
{
    return entry.absolutePath() + QStringLiteral("/.hidden");
}

QStringList readList(const QString& path)
{
    QFile file(path);
    if (!platform::openFile(file, QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

bool setHidden(const QString& path, bool hidden)
{
    const QFileInfo entry(path);
    const QString list = listPath(entry);
    QStringList names = readList(list);
    const bool listed = names.contains(entry.fileName());
    // A name already listed or unlisted as asked writes nothing, so hiding twice never adds a
    // duplicate.
    if (listed == hidden)
        return true;
    if (hidden)
        names << entry.fileName();
    else
        names.removeAll(entry.fileName());
    // Showing the last listed name deletes the list file instead of leaving an empty one.
    if (names.isEmpty())
        return platform::removeFile(list);
    return saveFileAtomically(list, names.join(QLatin1Char('\n')).toUtf8() + '\n');
}

bool isHidden(const QString& path)
{
    const QFileInfo entry(path);
    return readList(listPath(entry)).contains(entry.fileName());
}

} // namespace orvin::platform
