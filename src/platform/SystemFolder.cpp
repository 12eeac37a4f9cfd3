#include "platform/SystemFolder.h"

#include "platform/FileTimes.h"

namespace orvin::platform {
namespace {

// The system folders change whenever a package is installed, which would lock out every file
// keyed on their time; the machine's identity file is written once, at installation.
constexpr QLatin1String kMachineIdentity("/etc/machine-id");

QString& installationFile()
{
    static QString path(kMachineIdentity);
    return path;
}

} // namespace

QString systemFolder()
{
    return QStringLiteral("/usr/lib");
}

QString systemFolderStamp()
{
    const auto modified = modifiedAt(installationFile());
    return modified ? generalDateTimeText(localDateTime(*modified)) : QString();
}

void setInstallationFile(const QString& path)
{
    installationFile() = path.isEmpty() ? QString(kMachineIdentity) : path;
}

} // namespace orvin::platform
