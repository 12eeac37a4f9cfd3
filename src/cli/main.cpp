#include "app/AppIdentity.h"
#include "cli/Command.h"
#include "platform/NativeName.h"
#include "platform/ProcessHardening.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    orvin::platform::hardenProcess();
    QCoreApplication app(argc, argv);
    // Not app.arguments(): its conversion turns the bytes of a file name that are not UTF-8
    // into U+FFFD for good.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << orvin::platform::nameFromNative(argv[i]);
    QCoreApplication::setApplicationVersion(orvin::identity::versionText());
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    QTextStream out(stdout);
    QTextStream err(stderr);
    orvin::cli::CliEnvironment env{in, out, err, ::isatty(STDOUT_FILENO) == 1};
    return orvin::cli::runCli(env, arguments);
}
