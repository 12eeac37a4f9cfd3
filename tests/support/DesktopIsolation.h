#pragma once

#include <QTemporaryDir>

namespace orvin::test {

// Points XDG_DATA_HOME and XDG_CONFIG_HOME at folders of a temporary folder for the life of
// the object, so that a test run never registers file types with, or writes settings into,
// the desktop of the person running it.
class DesktopIsolation {
public:
    DesktopIsolation();

private:
    QTemporaryDir dir_;
};

} // namespace orvin::test
