/*
 * Checks that escapeControls turns ESC, DEL and C1 controls into \xNN text while keeping CR, LF,
 * tab and non-ASCII letters. It also checks that StreamUserPort writes status lines to its output
 * stream and questions to its error stream, each escaped the same way and ended by a newline.
 */
#include "cli/StreamUserPort.h"

#include <gtest/gtest.h>

namespace orvin::cli {
namespace {

TEST(StreamUserPort, ControlCharactersInNamesAreEscapedForTheTerminal)
{
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("File Saved as: /u/report.txt"), QStringLiteral("File Saved as: /u/report.txt")},
        {QStringLiteral("/u/a.") + QChar(0x9b) + QStringLiteral("2J"), QStringLiteral("/u/a.\\x9b2J")},
        {QStringLiteral("/u/a.") + QChar(0x1b) + QStringLiteral("]0"), QStringLiteral("/u/a.\\x1b]0")},
        {QStringLiteral("del") + QChar(0x7f), QStringLiteral("del\\x7f")},
        {QStringLiteral("two\r\nlines\tkept"), QStringLiteral("two\r\nlines\tkept")},
        {QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeControls(c.text), c.shown) << c.text.toStdString();

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    StreamUserPort port(outStream, errStream);
    // Status text goes to the first stream and the question's text to the second.
    port.statusAppended(QStringLiteral("x.") + QChar(0x85));
    port.ask({QStringLiteral("y.") + QChar(0x1b), {}, Buttons::Ok, Icon::None});
    EXPECT_EQ(out, QStringLiteral("x.\\x85\n"));
    EXPECT_EQ(err, QStringLiteral("y.\\x1b\n"));
}

} // namespace
} // namespace orvin::cli
