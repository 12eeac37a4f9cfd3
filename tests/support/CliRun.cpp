/*
 * Runs the command-line entry point inside the test process. Standard input comes from a byte
 * buffer, standard output is caught as raw bytes, and the error stream is caught as text.
 */
#include "support/CliRun.h"

#include "cli/Command.h"

#include <QBuffer>
#include <QTextStream>

namespace orvin::test {

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    CliRun result;
    QByteArray inputBytes = input;
    QBuffer in(&inputBytes);
    in.open(QIODevice::ReadOnly);
    QBuffer outDevice(&result.outBytes);
    outDevice.open(QIODevice::WriteOnly);
    QTextStream out(&outDevice);
    QTextStream err(&result.err);
    cli::CliEnvironment env{in, out, err};
    result.code = cli::runCli(env, arguments);
    // The output text stream buffers what it is given. Flushing it first puts every byte written
    // into outBytes before they are decoded.
    env.output.flush();
    result.out = QString::fromUtf8(result.outBytes);
    return result;
}

} // namespace orvin::test
