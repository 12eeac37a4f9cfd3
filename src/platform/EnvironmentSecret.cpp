/*
 * Reads a secret from the environment once and leaves no copy of it in the process's environment.
 */
#include "platform/EnvironmentSecret.h"

#include "platform/NativeName.h"
#include "platform/SecureWipe.h"

#include <cstdlib>
#include <cstring>

namespace orvin::platform {

QString takeEnvironmentSecret(const char* name)
{
    char* value = std::getenv(name);
    if (!value)
        return {};
    // The value is converted before the wipe, because the returned QString must hold the bytes
    // that the wipe then overwrites through getenv's pointer into the environment block.
    const QString secret = nameFromNative(value);
    secure::wipe(value, std::strlen(value));
    ::unsetenv(name);
    return secret;
}

} // namespace orvin::platform
