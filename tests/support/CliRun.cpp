#include "support/CliRun.h"

#include "cli/Command.h"

namespace orvin::test {

CliRun runCli(const QStringList& arguments)
{
    QString inputText;
    CliRun result;
    QTextStream in(&inputText);
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    cli::CliEnvironment env{in, out, err, {}};
    result.code = cli::runCli(env, arguments);
    out.flush();
    err.flush();
    return result;
}

} // namespace orvin::test
