#include "cli/Password.h"

namespace orvin::cli {

QString takePassword(CliEnvironment& env, bool fromStdin)
{
    if (fromStdin)
        return env.in.readLine();
    const QString password = qEnvironmentVariable("ORVIN_PASSWORD");
    qunsetenv("ORVIN_PASSWORD");
    return password;
}

} // namespace orvin::cli
