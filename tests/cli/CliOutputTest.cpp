#include "cli/CliOutput.h"
#include "cli/StreamUserPort.h"

#include <gtest/gtest.h>

namespace orvin::cli {
namespace {

// A user port over an output whose two streams the test reads.
class CliOutputTest : public ::testing::Test {
protected:
    QString out;
    QString err;
    QTextStream outStream{&out};
    QTextStream errStream{&err};
    CliOutput output{outStream, errStream};
    StreamUserPort port{output};

    void ask(const QString& text) { port.ask({text, {}, Buttons::Ok, Icon::Critical}); }
};

// The window shows a failure in its status log and in a message box; a terminal gets it once.
TEST_F(CliOutputTest, AFailureShownAsStatusLineAndMessageIsPrintedOnceAsTheMessage)
{
    port.statusAppended(QStringLiteral("Encoding Key"));
    port.statusAppended(QStringLiteral("Write failed: /d/0.meo (No space left on device)"));
    ask(QStringLiteral("Write failed: /d/0.meo (No space left on device)"));
    port.statusAppended(QStringLiteral("File Saved as: /d/1.meo"));
    ask(QStringLiteral("Another text"));
    output.flush();
    EXPECT_EQ(out, QStringLiteral("Encoding Key\nFile Saved as: /d/1.meo\n"));
    EXPECT_EQ(err, QStringLiteral("Write failed: /d/0.meo (No space left on device)\nAnother text\n"));
}

TEST_F(CliOutputTest, AHeldStatusLineShowsAtTheEnginesNextYieldAndBeforeTheNextLine)
{
    port.statusAppended(QStringLiteral("Encoding Key"));
    EXPECT_TRUE(out.isEmpty());
    port.yield();
    EXPECT_EQ(out, QStringLiteral("Encoding Key\n"));

    port.statusAppended(QStringLiteral("File Saved as: /d/0.meo"));
    output.line(QStringLiteral("/a -> /d/0.meo"));
    output.flush();
    EXPECT_EQ(out, QStringLiteral("Encoding Key\nFile Saved as: /d/0.meo\n/a -> /d/0.meo\n"));
}

TEST_F(CliOutputTest, EveryPrinterEscapesControlCharacters)
{
    port.statusAppended(QStringLiteral("x.") + QChar(0x85));
    ask(QStringLiteral("Not protected: /u/e.t\nx"));
    output.line(QStringLiteral("/u/") + QChar(0x1b) + QStringLiteral("[2J"));
    output.message(QStringLiteral("Failed: /u/e.t\nx"));
    output.flush();
    EXPECT_EQ(out, QStringLiteral("x.\\x85\n/u/\\x1b[2J\n"));
    EXPECT_EQ(err, QStringLiteral("Not protected: /u/e.t\\x0ax\nFailed: /u/e.t\\x0ax\n"));
}

} // namespace
} // namespace orvin::cli
