/*
 * Checks CliOutput and StreamUserPort over two in-memory streams. Standard output goes to a byte
 * buffer and standard error to a string. Status lines from the port are held back until the
 * engine's next yield or the next printed line. Asked messages go to standard error, and a status
 * line with the same text as a later message is printed only once, as the message. Every printer
 * escapes control characters as \xNN. A path goes out as its raw bytes unless the output is a
 * terminal.
 */
#include "cli/CliOutput.h"
#include "cli/StreamUserPort.h"
#include "platform/NativeName.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orvin::cli {
namespace {

// A user port over an output whose two streams the test reads.
class CliOutputTest : public ::testing::Test {
protected:
    // The buffer must be open before the text stream writes to it; members are built in
    // declaration order, so the buffer, the streams, the output and the port each exist before the
    // one that refers to them.
    CliOutputTest() { outDevice.open(QIODevice::WriteOnly); }

    QByteArray outBytes;
    QString err;
    QBuffer outDevice{&outBytes};
    QTextStream outStream{&outDevice};
    QTextStream errStream{&err};
    CliOutput output{outStream, errStream};
    StreamUserPort port{output};
    QString out() const { return QString::fromUtf8(outBytes); }

    // Asks with a single Ok button and a critical icon; the answer is not used.
    void ask(const QString& text) { port.ask({text, {}, Buttons::Ok, Icon::Critical}); }
};

// The window shows a failure in its status log and in a message box; a terminal gets it once.
TEST_F(CliOutputTest, AFailureShownAsStatusLineAndMessageIsPrintedOnceAsTheMessage)
{
    // "Encoding Key" is held, and so is the "Write failed" status line. The message with the same
    // text then replaces that line, so only the message is printed, on standard error. "File Saved
    // as" and the later message go to their own streams.
    port.statusAppended(QStringLiteral("Encoding Key"));
    port.statusAppended(QStringLiteral("Write failed: /d/0.meo (No space left on device)"));
    ask(QStringLiteral("Write failed: /d/0.meo (No space left on device)"));
    port.statusAppended(QStringLiteral("File Saved as: /d/1.meo"));
    ask(QStringLiteral("Another text"));
    output.flush();
    EXPECT_EQ(out(), QStringLiteral("Encoding Key\nFile Saved as: /d/1.meo\n"));
    EXPECT_EQ(err, QStringLiteral("Write failed: /d/0.meo (No space left on device)\nAnother text\n"));
}

TEST_F(CliOutputTest, AHeldStatusLineShowsAtTheEnginesNextYieldAndBeforeTheNextLine)
{
    // A held line is not yet in the buffer; the yield writes it.
    port.statusAppended(QStringLiteral("Encoding Key"));
    EXPECT_TRUE(outBytes.isEmpty());
    port.yield();
    EXPECT_EQ(out(), QStringLiteral("Encoding Key\n"));

    // This status line is still held when output.line prints, and it comes out first, so the order
    // follows the calls.
    port.statusAppended(QStringLiteral("File Saved as: /d/0.meo"));
    output.line(QStringLiteral("/a -> /d/0.meo"));
    output.flush();
    EXPECT_EQ(out(), QStringLiteral("Encoding Key\nFile Saved as: /d/0.meo\n/a -> /d/0.meo\n"));
}

TEST_F(CliOutputTest, EveryPrinterEscapesControlCharacters)
{
    // 0x85 is a control character outside ASCII, and it is escaped just like the newline in the
    // message and the escape character in the line.
    port.statusAppended(QStringLiteral("x.") + QChar(0x85));
    ask(QStringLiteral("Not protected: /u/e.t\nx"));
    output.line(QStringLiteral("/u/") + QChar(0x1b) + QStringLiteral("[2J"));
    output.message(QStringLiteral("Failed: /u/e.t\nx"));
    output.flush();
    EXPECT_EQ(out(), QStringLiteral("x.\\x85\n/u/\\x1b[2J\n"));
    EXPECT_EQ(err, QStringLiteral("Not protected: /u/e.t\\x0ax\nFailed: /u/e.t\\x0ax\n"));
}

// A path for another program goes out as its bytes; on a terminal it is shown like any text.
TEST_F(CliOutputTest, APathIsPrintedAsItsBytesExceptToATerminal)
{
    // The path is built from native bytes that include 0xe9, a newline and an escape character.
    // Off a terminal it is written raw, followed by the '\0' given: "held\n" is 5 bytes, the path
    // 16 and the terminator 1, 22 in all.
    const QString path = platform::nameFromNative("/u/caf\xe9\n\x1b[2J.txt");
    port.statusAppended(QStringLiteral("held"));
    output.path(path, '\0');
    output.flush();
    EXPECT_EQ(outBytes, QByteArray("held\n/u/caf\xe9\n\x1b[2J.txt\0", 22));

    QString shown;
    QTextStream shownStream(&shown);
    // The third argument marks the output as a terminal, so the same path is escaped like text and
    // ended with the '\n' given.
    CliOutput terminal(shownStream, errStream, true);
    terminal.path(path, '\n');
    terminal.flush();
    EXPECT_EQ(shown, QStringLiteral("/u/caf\\xe9\\x0a\\x1b[2J.txt\n"));
}

} // namespace
} // namespace orvin::cli
