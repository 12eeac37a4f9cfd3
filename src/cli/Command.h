#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

namespace orvin::cli {

enum ExitCode { kSuccess = 0, kFailed = 1, kUsage = 2 };

// What a command works with: its streams (tests swap them) and the program folder.
struct CliEnvironment {
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
    QString home; // empty: the program folder the desktop program would use
};

// One command of orvin-cli, one file each.
class Command {
public:
    virtual ~Command() = default;
    virtual QString name() const = 0;
    virtual QString usage() const = 0;
    virtual int run(CliEnvironment& env, const QStringList& arguments) = 0;
};

std::vector<std::unique_ptr<Command>> allCommands();

// Runs the command line (without the program name); returns the exit code.
int runCli(CliEnvironment& env, QStringList arguments);

} // namespace orvin::cli
