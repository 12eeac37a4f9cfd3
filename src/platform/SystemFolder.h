#pragma once

#include <QString>

namespace orvin::platform {

// The platform's fixed system folder (the counterpart of the Windows system folder), looked
// up in this one place.
QString systemFolder();

// The installation's date and time as general date-time text (the key salt that ties files
// to this computer); empty when it cannot be read.
QString systemFolderStamp();

// The file whose modification time is the installation's date: the machine's identity file.
// A test puts a file of its own in its place, so that a file keyed on another computer's
// installation restores; an empty path puts the identity file back.
void setInstallationFile(const QString& path);

} // namespace orvin::platform
