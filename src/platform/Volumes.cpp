/*
 * Lists mounted volumes from QStorageInfo, leaving out invalid, unready and pseudo ones, and finds
 * the volume root that holds a given path.
 */
#include "platform/Volumes.h"

#include "platform/FileSystem.h"
#include "platform/QtNames.h"

#include <QStorageInfo>

namespace orvin::platform {
namespace {

// Matches the pseudo root itself or anything under it. Comparing with a trailing "/" keeps
// "/devices" or "/running" from matching "/dev" or "/run".
bool isPseudoRoot(const QString& root)
{
    static const QStringList pseudo = {QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/run"), QStringLiteral("/var/run")};
    for (const QString& top : pseudo) {
        if (root == top || root.startsWith(top + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

QList<Volume> mountedVolumes()
{
    QList<Volume> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isPseudoRoot(volume.rootPath()))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName();
        // A display name equal to the root gives the root alone as the label. Otherwise, for
        // example, "USB" mounted at "/media/usb" is labelled "USB  (/media/usb)".
        volumes << Volume{root, name == root ? root : name + QStringLiteral("  (") + root + QLatin1Char(')')};
    }
    return volumes;
}

// The path is made absolute and passed through nearestQtFolder before QStorageInfo looks up its
// volume.
QString volumeRootOf(const QString& path)
{
    // A volume is seldom mounted on a name that is not UTF-8.
    return QStorageInfo(nearestQtFolder(absolutePath(path))).rootPath();
}

} // namespace orvin::platform
