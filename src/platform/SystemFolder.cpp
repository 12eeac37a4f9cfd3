#include "platform/SystemFolder.h"

#include "platform/FileTimes.h"

#include <QStorageInfo>

namespace orvin::platform {

QString systemFolder()
{
    return QStringLiteral("/usr/lib");
}

QString systemFolderStamp()
{
    // The system folders change whenever a package is installed, which would lock out every
    // file keyed on their time; the machine's identity file is written once, at installation.
    const auto modified = modifiedAt(QStringLiteral("/etc/machine-id"));
    return modified ? generalDateTimeText(localDateTime(*modified)) : QString();
}

QString volumeRoot(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

} // namespace orvin::platform
