#include "app/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace orvin {

ProgramFolders::ProgramFolders(QString root, QString assetRoot)
    : root_(QDir::cleanPath(root))
    , assetRoot_(QDir::cleanPath(assetRoot))
{
    // "/" + "/Data" would give "//Data"; the root folder is the empty prefix.
    if (root_ == QLatin1String("/"))
        root_.clear();
}

ProgramFolders ProgramFolders::locate()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString assets = executableFolder + QStringLiteral("/assets");
    const QString home = qEnvironmentVariable("ORVIN_HOME");
    if (!home.isEmpty())
        return {QDir(home).absolutePath(), assets};
    if (::access(QFile::encodeName(executableFolder).constData(), W_OK) == 0)
        return {executableFolder, assets};
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return {dataHome + QStringLiteral("/orvin"), assets};
}

QString ProgramFolders::asset(const QString& relative) const
{
    const QString own = path(relative);
    return QFileInfo::exists(own) ? own : assetRoot_ + relative;
}

QStringList ProgramFolders::createStorageFolders() const
{
    QStringList failed;
    for (const QString& folder : {data(), udata(), temp(), config()}) {
        if (!QDir().mkpath(folder))
            failed << folder;
    }
    return failed;
}

} // namespace orvin
