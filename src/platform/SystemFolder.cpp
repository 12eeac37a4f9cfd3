#include "platform/SystemFolder.h"

#include <QStorageInfo>

namespace orvin::platform {

QString systemFolder()
{
    return QStringLiteral("/usr/lib");
}

QString volumeRoot(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

} // namespace orvin::platform
