#include "app/AppIdentity.h"
#include "cli/Command.h"
#include "platform/ProcessHardening.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    orvin::platform::hardenProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(orvin::identity::versionText());
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    orvin::cli::CliEnvironment env{in, out, err};
    return orvin::cli::runCli(env, app.arguments().mid(1));
}
