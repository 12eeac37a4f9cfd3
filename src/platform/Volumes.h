#pragma once

#include <QList>
#include <QString>

namespace orvin::platform {

// A mounted volume as the drive list shows it.
struct Volume {
    QString root; // "/", "/home", "/media/usb"
    QString label; // the volume's name and root, or the root alone
};

// The mounted volumes a person can browse and search, in the system's order: pseudo file
// systems (proc, sys, dev, run) and volumes that are not ready are left out.
QList<Volume> mountedVolumes();

// The root of the volume that holds path.
QString volumeRootOf(const QString& path);

} // namespace orvin::platform
