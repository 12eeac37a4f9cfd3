#include "app/ProgramFolders.h"

#include "platform/FileSystem.h"
#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvin {

ProgramFolders::ProgramFolders(QString root, QString assetRoot, bool ownRoot)
    : root_(QDir::cleanPath(root))
    , assetRoot_(QDir::cleanPath(assetRoot))
    , ownRoot_(ownRoot)
{
    // "/" + "/Data" would give "//Data"; the root folder is the empty prefix.
    if (root_ == QLatin1String("/"))
        root_.clear();
}

ProgramFolders ProgramFolders::locate(const QString& home)
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString given = home.isEmpty() ? qEnvironmentVariable("ORVIN_HOME") : home;
    const QString root = chooseRoot(executableFolder, given, qEnvironmentVariable("XDG_DATA_HOME"));
    // Only the data folder's "orvin" is the program's own; a folder named by --home or
    // ORVIN_HOME, or a portable folder, may hold anything else.
    const bool ownRoot = given.isEmpty() && root != executableFolder;
    return {root, chooseAssetRoot(executableFolder), ownRoot};
}

QString ProgramFolders::chooseAssetRoot(const QString& executableFolder)
{
    const QString beside = executableFolder + QStringLiteral("/assets");
    if (platform::isFolder(beside))
        return beside;
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/orvin"));
}

QString ProgramFolders::chooseRoot(
    const QString& executableFolder, const QString& home, const QString& dataHome)
{
    if (!home.isEmpty())
        return platform::absolutePath(home);
    if (platform::exists(executableFolder + u'/' + kPortableMarker))
        return executableFolder;
    const QString base = dataHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dataHome;
    return base + QStringLiteral("/orvin");
}

QString ProgramFolders::asset(const QString& relative) const
{
    const QString own = path(relative);
    return platform::exists(own) ? own : assetRoot_ + relative;
}

QStringList ProgramFolders::createStorageFolders(QStringList* reasons) const
{
    if (ownRoot_)
        platform::makeOwnFolderPrivate(root_);
    QStringList failed;
    for (const QString& folder : {data(), udata(), temp(), config()}) {
        const QString reason = platform::makePrivateFolder(folder);
        if (reason.isEmpty()) {
            // Folders made by earlier builds were open to every account.
            platform::makeOwnFolderPrivate(folder);
            continue;
        }
        failed << folder;
        if (reasons)
            *reasons << reason;
    }
    return failed;
}

} // namespace orvin
