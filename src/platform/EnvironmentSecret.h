#pragma once

#include <QString>

namespace orvin::platform {

// Takes a secret out of the environment: returns its value, overwrites its bytes in the
// environment block itself (which /proc/PID/environ shows for the life of the process, whatever
// unsetenv does) and removes the variable. Bytes that are not UTF-8 are kept as
// platform/NativeName holds them, never turned into U+FFFD.
QString takeEnvironmentSecret(const char* name);

} // namespace orvin::platform
