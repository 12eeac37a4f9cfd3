/*
 * Checks printableText against a table of inputs. Control characters, DEL and name bytes that are
 * not UTF-8 come out as \xNN escapes, and a CRLF pair becomes a bare line break. Letters beyond
 * ASCII and characters beyond U+FFFF pass unchanged, and a lone surrogate becomes U+FFFD.
 */
#include "app/PrintableText.h"
#include "platform/NativeName.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(PrintableText, EscapesControlCharactersAndOddNameBytesButTheProgramsOwnLineBreaks)
{
    // Each row pairs an input with the form it must be shown in. A CR counts as the program's own
    // line break only when LF follows it: "a\r\r\nb" shows the first CR as "\x0d", then one line
    // break, then "b".
    const struct {
        const char* name;
        QString text;
        QString shown;
    } cases[] = {
        {"plain", QStringLiteral("File Saved as: /u/report.txt"),
            QStringLiteral("File Saved as: /u/report.txt")},
        {"C1 introducer", QStringLiteral("/u/a.") + QChar(0x9b) + QStringLiteral("2J"),
            QStringLiteral("/u/a.\\x9b2J")},
        {"escape", QStringLiteral("/u/a.") + QChar(0x1b) + QStringLiteral("]0"),
            QStringLiteral("/u/a.\\x1b]0")},
        {"delete", QStringLiteral("del") + QChar(0x7f), QStringLiteral("del\\x7f")},
        {"newline in a name", QStringLiteral("/u/e.t\nx"), QStringLiteral("/u/e.t\\x0ax")},
        {"carriage return in a name", QStringLiteral("/u/e\rx"), QStringLiteral("/u/e\\x0dx")},
        {"tab", QStringLiteral("a\tb"), QStringLiteral("a\\x09b")},
        {"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a\\x00b")},
        {"line break of a message", QStringLiteral("exists.\r\nReplace?"),
            QStringLiteral("exists.\nReplace?")},
        {"CR before a name's LF", QStringLiteral("a\r\r\nb"), QStringLiteral("a\\x0d\nb")},
        {"letters beyond ASCII", QStringLiteral("caf\u00e9 \u00a0\u4e2d"),
            QStringLiteral("caf\u00e9 \u00a0\u4e2d")},
        {"name bytes that are not UTF-8", platform::nameFromNative("/u/caf\xe9\xff.txt"),
            QStringLiteral("/u/caf\\xe9\\xff.txt")},
        {"character beyond U+FFFF", platform::nameFromNative("\xf0\x90\x82\x80\xf0\x9f\x98\x80"),
            QString::fromUtf8("\xf0\x90\x82\x80\xf0\x9f\x98\x80")},
        {"lone surrogate from elsewhere", QString(QChar(0xd800)) + QStringLiteral("x"),
            QStringLiteral("\ufffdx")},
    };
    // The row name goes into the failure message, so a failing case can be told apart from the
    // others in the same loop.
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.text), c.shown) << c.name;
}

} // namespace
} // namespace orvin
