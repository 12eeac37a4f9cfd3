#pragma once

#include <QString>
#include <QTextStream>

#include <optional>

namespace orvin::cli {

// Everything orvin-cli prints goes through here, each line through printableText: standard
// output carries the status lines (and find's paths, the usage on --help), standard error the
// messages. A path printed for another program (find's) goes out as its bytes, unless standard
// output is a terminal, where it is shown as every other text is. The window shows many failures twice, in
// its status log and in a message box; here such a failure is printed once, on standard error: a status line
// is held until the next output, and a message of the same text takes its place.
class CliOutput {
public:
    // `out` writes to a device (a path's bytes go to it directly).
    CliOutput(QTextStream& out, QTextStream& err, bool outIsTerminal = false);
    ~CliOutput();
    CliOutput(const CliOutput&) = delete;
    CliOutput& operator=(const CliOutput&) = delete;

    void statusLine(const QString& text);
    // A line of standard output that is not a status line; written through at the next flush.
    void line(const QString& text);
    void message(const QString& text);
    // A path of standard output, ended by `end` ('\n', or '\0' for xargs -0).
    void path(const QString& path, char end);
    // Prints the held status line and flushes both streams.
    void flush();

private:
    void printHeld();

    QTextStream& out_;
    QTextStream& err_;
    bool outIsTerminal_;
    std::optional<QString> held_;
};

} // namespace orvin::cli
