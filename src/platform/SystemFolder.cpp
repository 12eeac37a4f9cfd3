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
    const auto modified = modifiedAt(systemFolder());
    return modified ? generalDateTimeText(localDateTime(*modified)) : QString();
}

QString volumeRoot(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

} // namespace orvin::platform
