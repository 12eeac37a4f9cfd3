#include "app/ProgramFolders.h"

#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace orvin {
namespace {

// Makes the folder and the missing folders above it; the system's reason when it cannot (an
// unwritable program folder says "Permission denied", not that the folder is missing).
QString makeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return {};
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path) {
        const QString reason = makeFolder(parent);
        if (!reason.isEmpty())
            return reason;
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return {};
    const QString reason = systemError();
    return errno == EEXIST && QFileInfo(path).isDir() ? QString() : reason;
}

} // namespace

ProgramFolders::ProgramFolders(QString root, QString assetRoot)
    : root_(QDir::cleanPath(root))
    , assetRoot_(QDir::cleanPath(assetRoot))
{
    // "/" + "/Data" would give "//Data"; the root folder is the empty prefix.
    if (root_ == QLatin1String("/"))
        root_.clear();
}

ProgramFolders ProgramFolders::locate(const QString& home)
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return {chooseRoot(executableFolder, home.isEmpty() ? qEnvironmentVariable("ORVIN_HOME") : home,
                qEnvironmentVariable("XDG_DATA_HOME")),
        chooseAssetRoot(executableFolder)};
}

QString ProgramFolders::chooseAssetRoot(const QString& executableFolder)
{
    const QString beside = executableFolder + QStringLiteral("/assets");
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/orvin"));
}

QString ProgramFolders::chooseRoot(
    const QString& executableFolder, const QString& home, const QString& dataHome)
{
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (QFileInfo::exists(executableFolder + u'/' + kPortableMarker))
        return executableFolder;
    const QString base = dataHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dataHome;
    return base + QStringLiteral("/orvin");
}

QString ProgramFolders::asset(const QString& relative) const
{
    const QString own = path(relative);
    return QFileInfo::exists(own) ? own : assetRoot_ + relative;
}

QStringList ProgramFolders::createStorageFolders(QStringList* reasons) const
{
    QStringList failed;
    for (const QString& folder : {data(), udata(), temp(), config()}) {
        const QString reason = makeFolder(folder);
        if (reason.isEmpty())
            continue;
        failed << folder;
        if (reasons)
            *reasons << reason;
    }
    return failed;
}

} // namespace orvin
