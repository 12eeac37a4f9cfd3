/*
 * Runs orvin-cli in this process with the password on standard input and checks which passwords
 * each kind of protection takes. The level commands refuse one, say so once and write nothing to
 * Data. Strong protection restores only when given the exact bytes it protected with.
 */
#include "app/Messages.h"
#include "support/CliRun.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using test::CliRun;
using test::PrintTo;

// A home and a file to protect, with orvin-cli run in this process.
class PasswordCli : public ::testing::Test {
protected:
    // The last argument is the file or folder.
    CliRun run(QStringList arguments, const QByteArray& password)
    {
        // Inserted just before the last argument so the file or folder stays last, and the
        // password reaches standard input ended by a newline.
        arguments.insert(arguments.size() - 1, QStringLiteral("--password-stdin"));
        return test::runCli(QStringList{QStringLiteral("--home"), t.home()} + arguments, password + "\n");
    }
    // Writes notes.txt under the home's src folder on each call and returns its path, so every
    // test protects the same five bytes.
    QString file() const { return t.writeFile(QStringLiteral("/src/notes.txt"), "notes"); }
    QStringList data() const { return QDir(t.home() + QStringLiteral("/Data")).entryList(QDir::Files); }

    test::TestContext t;
};

// One command the level password check must refuse, run on a fresh file or, when watch is set, on
// a folder.
struct RefusedRow {
    const char* name;
    QStringList command;
    bool watch; // the command takes the folder, else the file
};

class LevelPasswordCli : public PasswordCli, public ::testing::WithParamInterface<RefusedRow> { };

TEST_P(LevelPasswordCli, ExitsWithTheMessageAndWritesNothing)
{
    const QString watched = t.home() + QStringLiteral("/watched");
    QDir().mkpath(watched);
    // Watch rows get an empty folder under the home, and the others get a newly written notes.txt.
    const QString target = GetParam().watch ? watched : file();
    const CliRun refused
        = run(GetParam().command + QStringList{target}, "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c");
    EXPECT_EQ(refused.code, 1);
    // The first 40 characters of the message must appear exactly once, so the refusal is told once
    // whichever command reaches it.
    EXPECT_EQ(refused.err.count(text::kPasswordBeyondLevels.left(40)), 1) << refused.err.toStdString();
    // Data stays empty because the refusal comes before any protected file is written.
    EXPECT_TRUE(data().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Commands, LevelPasswordCli,
    ::testing::Values(RefusedRow{"Protect", {QStringLiteral("protect")}, false},
        RefusedRow{"ProtectAtLow",
            {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Low")}, false},
        RefusedRow{"Watch", {QStringLiteral("watch"), QStringLiteral("--once")}, true}),
    ::testing::PrintToStringParamName());

TEST_F(PasswordCli, StrongProtectionTakesAnyPasswordAndItsBytesAsGiven)
{
    const QString source = file();
    // The same byte string must be given again for the restore to succeed.
    const CliRun made = run({QStringLiteral("protect"), QStringLiteral("--strong"), source}, "\xe9t\xe9");
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    ASSERT_EQ(data().size(), 1);
    const QString strongFile = t.home() + QStringLiteral("/Data/") + data().first();
    // Byte strings that differ from the protecting one end with exit code 1, so the password is
    // taken by its bytes as given.
    EXPECT_EQ(run({QStringLiteral("restore"), strongFile}, "\xe8t\xe8").code, 1);
    EXPECT_EQ(run({QStringLiteral("restore"), strongFile}, "\xef\xbf\xbdt\xef\xbf\xbd").code, 1);
    const CliRun restored = run({QStringLiteral("restore"), strongFile}, "\xe9t\xe9");
    EXPECT_EQ(restored.code, 0) << restored.err.toStdString();
    EXPECT_EQ(test::readAll(t.home() + QStringLiteral("/UData/notes.txt")), "notes");
}

} // namespace
} // namespace orvin
