#include "cli/Password.h"

#include "platform/EnvironmentSecret.h"

namespace orvin::cli {

QString takePassword(CliEnvironment& env, bool fromStdin)
{
    if (fromStdin)
        return env.in.readLine();
    return platform::takeEnvironmentSecret("ORVIN_PASSWORD");
}

} // namespace orvin::cli
