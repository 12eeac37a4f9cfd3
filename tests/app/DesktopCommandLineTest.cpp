/*
 * Tests parseDesktopCommandLine against one table of argument lists, each row with the home,
 * files, help, version and error it should produce. The program name is put in front of every
 * list, and "/cwd" serves as the working directory, so relative names and file addresses come out
 * as absolute paths. Rows cover the joined and separate --home forms, file addresses with
 * percent-encoded bytes, and names that are not valid UTF-8. They also cover "--" ending the
 * options, and only the first error being kept while parsing goes on.
 */
#include "app/DesktopCommandLine.h"
#include "platform/NativeName.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(DesktopCommandLine, ReadsTheHomeTheFilesAndTheQuestions)
{
    // One row per case; an empty error field means the arguments must parse without an error.
    const struct {
        const char* name;
        QStringList arguments;
        QString home;
        QStringList files;
        bool help;
        bool version;
        QString error;
    } cases[] = {
        {"nothing", {}, {}, {}, false, false, {}},
        {"home", {QStringLiteral("--home"), QStringLiteral("/h")}, QStringLiteral("/h"), {}, false, false,
            {}},
        {"home joined", {QStringLiteral("--home=/h")}, QStringLiteral("/h"), {}, false, false, {}},
        {"home and a file", {QStringLiteral("--home"), QStringLiteral("/h"), QStringLiteral("/f/a.aes")},
            QStringLiteral("/h"), {QStringLiteral("/f/a.aes")}, false, false, {}},
        {"relative file", {QStringLiteral("in/a.meo")}, {}, {QStringLiteral("/cwd/in/a.meo")}, false, false,
            {}},
        {"file address", {QStringLiteral("file:///f/a%20b.orv")}, {}, {QStringLiteral("/f/a b.orv")}, false,
            false, {}},
        // A file manager's address carries a name that is not UTF-8 as its percent-encoded bytes.
        {"file address of a name that is not UTF-8", {QStringLiteral("file:///f/caf%E9%20%80.orv")}, {},
            {platform::nameFromNative("/f/caf\xe9 \x80.orv")}, false, false, {}},
        {"relative name that is not UTF-8", {platform::nameFromNative("in/caf\xe9.meo")}, {},
            {platform::nameFromNative("/cwd/in/caf\xe9.meo")}, false, false, {}},
        {"files in order", {QStringLiteral("/b"), QStringLiteral("/a")}, {},
            {QStringLiteral("/b"), QStringLiteral("/a")}, false, false, {}},
        {"a name like an option after --", {QStringLiteral("--"), QStringLiteral("--home")}, {},
            {QStringLiteral("/cwd/--home")}, false, false, {}},
        {"help", {QStringLiteral("--help")}, {}, {}, true, false, {}},
        {"short help", {QStringLiteral("-h")}, {}, {}, true, false, {}},
        {"version", {QStringLiteral("--version")}, {}, {}, false, true, {}},
        {"home without a folder", {QStringLiteral("--home")}, {}, {}, false, false,
            QStringLiteral("--home needs a folder")},
        {"home empty", {QStringLiteral("--home=")}, {}, {}, false, false,
            QStringLiteral("--home needs a folder")},
        {"unknown option", {QStringLiteral("--homer")}, {}, {}, false, false,
            QStringLiteral("unknown option --homer")},
        {"the first error is told", {QStringLiteral("-x"), QStringLiteral("--home")}, {}, {}, false, false,
            QStringLiteral("unknown option -x")},
        {"help after an error",
            {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")}, {},
            {QStringLiteral("/cwd/xcb")}, true, false, QStringLiteral("unknown option -platform")},
    };
    for (const auto& c : cases) {
        // Names the case in any failure, since every row runs inside one test.
        SCOPED_TRACE(c.name);
        // Every list is preceded by a program name that the parser skips, and "/cwd" is the folder
        // that relative names are resolved against.
        const DesktopCommandLine parsed = parseDesktopCommandLine(
            QStringList{QStringLiteral("orvin")} + c.arguments, QStringLiteral("/cwd"));
        EXPECT_EQ(parsed.home, c.home);
        EXPECT_EQ(parsed.files, c.files);
        EXPECT_EQ(parsed.help, c.help);
        EXPECT_EQ(parsed.version, c.version);
        EXPECT_EQ(parsed.error, c.error);
    }
}

} // namespace
} // namespace orvin
