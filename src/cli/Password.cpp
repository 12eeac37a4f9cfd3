/*
 * Gets the password either from the environment variable or from one line of standard input,
 * trimming the line end and wiping the raw bytes once they are converted.
 */
#include "cli/Password.h"

#include "platform/EnvironmentSecret.h"
#include "platform/NativeName.h"
#include "platform/SecureWipe.h"

namespace orvin::cli {

QString takePassword(CliEnvironment& env, bool fromStdin)
{
    if (!fromStdin)
        return platform::takeEnvironmentSecret("ORVIN_PASSWORD");
    QByteArray line = env.in.readLine();
    // Removes "\n" or "\r\n", so a carriage return never ends up in the password; a last line with
    // no newline is kept whole.
    if (line.endsWith('\n'))
        line.chop(line.endsWith("\r\n") ? 2 : 1);
    QString password = platform::nameFromNative(line);
    secure::wipe(line);
    return password;
}

} // namespace orvin::cli
