/*
 * Builds the list of commands and dispatches one command line. A leading "--home DIR" is taken
 * first, then "--version", then a request for help, then the named command. Each usage error
 * prints its reason on standard error and then the usage. The order of these checks decides what
 * wins when several are given.
 */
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
    // The order of these entries is the order of the usage lines.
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

int usageError(CliEnvironment& env, const QString& reason)
{
    env.output.message(QStringLiteral("orvin-cli: ") + reason);
    return kUsage;
}

namespace {

const QString kCommandPrefix = QStringLiteral("orvin-cli [--home DIR] ");

// The usage, line by line, to standard output (asked for) or standard error (after a reason).
void printUsage(CliEnvironment& env, bool asked, const std::vector<std::unique_ptr<Command>>& commands)
{
    QStringList lines{QStringLiteral("usage:")};
    for (const auto& command : commands)
        lines << QStringLiteral("  ") + kCommandPrefix + command->usage();
    lines << QStringLiteral("  orvin-cli --help | --version");
    // The notes follow one blank line and are split so that each line passes through line() or
    // message() on its own.
    lines << QString() << kUsageNotes.trimmed().split(u'\n');
    for (const QString& line : std::as_const(lines)) {
        if (asked)
            env.output.line(line);
        else
            env.output.message(line);
    }
}

// --help or -h anywhere before "--", which ends the options: after it, "-h" may be a file.
bool asksForHelp(const QStringList& arguments)
{
    // "help" counts only as the first word; anywhere else it may be an operand.
    if (arguments.value(0) == QLatin1String("help"))
        return true;
    for (const QString& word : arguments) {
        if (word == QLatin1String("--"))
            return false;
        if (word == QLatin1String("--help") || word == QLatin1String("-h"))
            return true;
    }
    return false;
}

int runCommand(CliEnvironment& env, QStringList arguments)
{
    const auto commands = allCommands();
    // "--home" alone, with no directory after it, is not taken here: it reaches the name lookup
    // and is reported as an unknown command.
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--home")) {
        env.home = arguments.at(1);
        arguments = arguments.mid(2);
    }
    // Only the first word is checked, and before help, so "--version --help" prints the version.
    if (arguments.value(0) == QLatin1String("--version")) {
        env.output.line(QStringLiteral("orvin-cli ") + identity::versionText());
        return kSuccess;
    }
    if (asksForHelp(arguments)) {
        printUsage(env, true, commands);
        return kSuccess;
    }
    if (arguments.isEmpty()) {
        usageError(env, QStringLiteral("no command given"));
        printUsage(env, false, commands);
        return kUsage;
    }
    const QString name = arguments.takeFirst();
    for (const auto& command : commands) {
        if (command->name() != name)
            continue;
        const int code = command->run(env, arguments);
        // After a command's own usage error, its single usage line follows the reason that the
        // command already printed.
        if (code == kUsage)
            env.output.message(QStringLiteral("usage: ") + kCommandPrefix + command->usage());
        return code;
    }
    usageError(env, QStringLiteral("unknown command ") + name);
    printUsage(env, false, commands);
    return kUsage;
}

} // namespace

int runCli(CliEnvironment& env, QStringList arguments)
{
    const int code = runCommand(env, std::move(arguments));
    // Prints any status line still held before the exit code goes back to the caller.
    env.output.flush();
    return code;
}

} // namespace orvin::cli
