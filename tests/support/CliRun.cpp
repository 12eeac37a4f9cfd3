#include "support/CliRun.h"

#include "cli/Command.h"

#include <QTextStream>

namespace orvin::test {

CliRun runCli(const QStringList& arguments, const QString& input)
{
    QString text = input;
    CliRun result;
    QTextStream in(&text);
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    cli::CliEnvironment env{in, out, err};
    result.code = cli::runCli(env, arguments);
    out.flush();
    err.flush();
    return result;
}

} // namespace orvin::test
