#pragma once

#include <QString>
#include <QStringList>

namespace orvin::test {

// One orvin-cli command line run in this process, with its two streams caught.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
    QByteArray outBytes; // what `out` was decoded from
};

// `input` is what standard input holds (a password for --password-stdin).
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});

} // namespace orvin::test
