#include "cli/Command.h"
#include "cli/MemoLogCommand.h"
#include "cli/ProtectCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/ValueCommands.h"
#include "cli/WatchCommand.h"

namespace orvin::cli {

std::vector<std::unique_ptr<Command>> allCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<GetCommand>());
    commands.push_back(std::make_unique<SetCommand>());
    commands.push_back(std::make_unique<ProtectCommand>());
    commands.push_back(std::make_unique<RestoreCommand>());
    commands.push_back(std::make_unique<MemoLogCommand>());
    commands.push_back(std::make_unique<WatchCommand>());
    return commands;
}

namespace {

void printUsage(QTextStream& err, const std::vector<std::unique_ptr<Command>>& commands)
{
    err << "usage:" << Qt::endl;
    for (const auto& command : commands)
        err << "  orvin-cli [--home DIR] " << command->usage() << Qt::endl;
}

} // namespace

int runCli(CliEnvironment& env, QStringList arguments)
{
    const auto commands = allCommands();
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--home")) {
        env.home = arguments.at(1);
        arguments = arguments.mid(2);
    }
    if (arguments.isEmpty()) {
        printUsage(env.err, commands);
        return kUsage;
    }
    const QString name = arguments.takeFirst();
    for (const auto& command : commands) {
        if (command->name() != name)
            continue;
        const int code = command->run(env, arguments);
        if (code == kUsage)
            env.err << "usage: orvin-cli [--home DIR] " << command->usage() << Qt::endl;
        return code;
    }
    printUsage(env.err, commands);
    return kUsage;
}

} // namespace orvin::cli
