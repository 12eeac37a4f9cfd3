#pragma once

#include "cli/CliOutput.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

namespace orvin::cli {

enum ExitCode { kSuccess = 0, kFailed = 1, kUsage = 2 };

// What a command works with: its streams (tests swap them) and the program folder. Standard
// input is read as bytes: a password need not be UTF-8.
struct CliEnvironment {
    CliEnvironment(QIODevice& input, QTextStream& out, QTextStream& err, bool outIsTerminal = false)
        : in(input)
        , output(out, err, outIsTerminal)
    {
    }

    QIODevice& in;
    CliOutput output;
    QString home; // empty: the program folder the desktop program would use
};

// Tells why the arguments are not usable, in one line; runCli prints the command's usage
// after it. Returns kUsage.
int usageError(CliEnvironment& env, const QString& reason);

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
