#pragma once

#include <QString>

namespace orvin::platform {

// The platform's fixed system folder (the counterpart of the Windows system folder), looked
// up in this one place.
QString systemFolder();

// The installation's date and time as general date-time text (the key salt that ties files
// to this computer); empty when it cannot be read.
QString systemFolderStamp();

// The root of the volume that holds path ("/" for most paths).
QString volumeRoot(const QString& path);

} // namespace orvin::platform
