#include "app/AppIdentity.h"
#include "cli/CliUsage.h"
#include "cli/Command.h"
#include "cli/FindCommand.h"
#include "cli/MemoLogCommand.h"
#include "cli/ProtectCommand.h"
#include "cli/RebuildCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/SplitCommand.h"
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
    commands.push_back(std::make_unique<FindCommand>());
    commands.push_back(std::make_unique<SplitCommand>());
    commands.push_back(std::make_unique<RebuildCommand>());
    commands.push_back(std::make_unique<WatchCommand>());
    return commands;
}

namespace {

void printUsage(QTextStream& stream, const std::vector<std::unique_ptr<Command>>& commands)
{
    stream << "usage:" << Qt::endl;
    for (const auto& command : commands)
        stream << "  orvin-cli [--home DIR] " << command->usage() << Qt::endl;
    stream << "  orvin-cli --help | --version" << Qt::endl;
    stream << Qt::endl << kUsageNotes;
}

bool asksForHelp(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))
        || arguments.value(0) == QLatin1String("help");
}

} // namespace

int runCli(CliEnvironment& env, QStringList arguments)
{
    const auto commands = allCommands();
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--home")) {
        env.home = arguments.at(1);
        arguments = arguments.mid(2);
    }
    if (arguments.value(0) == QLatin1String("--version")) {
        env.out << "orvin-cli " << identity::versionText() << Qt::endl;
        return kSuccess;
    }
    if (asksForHelp(arguments)) {
        printUsage(env.out, commands);
        return kSuccess;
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
    env.err << "orvin-cli: unknown command " << name << Qt::endl;
    printUsage(env.err, commands);
    return kUsage;
}

} // namespace orvin::cli
