/*
 * End-to-end tests that run the orvin-cli program named by ORVIN_CLI as a child process. Each test
 * uses a home inside a temporary folder, with the password given in the environment or on standard
 * input. Each test reads the exit code, standard output, standard error and the files left in the
 * home's Data, UData and Config folders and its memo-log. They cover round trips at every level
 * and with key files, two runs at once sharing the name counter, and refusals that stop before the
 * engine runs. They also cover batches that go on past failed files, memo-log protection across
 * signals and killed runs, and set refusals and spellings.
 */
#include "platform/KeyValueStore.h"
#include "support/CliEnvironment.h"
#include "support/DescriptorLimit.h"
#include "support/RowNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <sys/types.h>

namespace {

using orvin::test::PrintTo;

// exitCode starts at -1, so a result that was never filled in never looks like a success.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs orvin-cli (ORVIN_CLI, set by ctest) over a home of its own.
class CliFixture : public ::testing::Test {
protected:
    // Without the program's path every test here is skipped rather than failed.
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ORVIN_CLI"))
            GTEST_SKIP() << "ORVIN_CLI is not set";
    }

    // --home is put before the command's own arguments, so every call in a test shares one home.
    // The input is written and the write channel closed, so a run that reads standard input sees
    // its end. The run gets up to 60 seconds.
    CliResult run(const QStringList& arguments, const QString& password = {}, const QByteArray& input = {})
    {
        QProcess process;
        process.setProcessEnvironment(orvin::test::cliEnvironment(password));
        process.setWorkingDirectory(dir.path());
        process.start(
            qEnvironmentVariable("ORVIN_CLI"), QStringList{QStringLiteral("--home"), home()} + arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    // Writes a file directly under the temporary folder and gives it a fixed modification time, so
    // every run sees the same time for its inputs.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir.path() + u'/' + name;
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        out.setFileTime(QDateTime(QDate(2003, 7, 3), QTime(9, 0)), QFileDevice::FileModificationTime);
        return path;
    }
    // The pattern's "." does not match a newline, so the capture ends at the end of the first
    // "File Saved as: " line; output with no such line gives an empty path.
    static QString savedPath(const QString& out)
    {
        const auto match = QRegularExpression(QStringLiteral("File Saved as: (.*)")).match(out);
        return match.hasMatch() ? match.captured(1).trimmed() : QString();
    }
    // A file that cannot be opened reads as empty, so a comparison fails rather than the test
    // stopping.
    static QByteArray readAll(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// One round trip: the options go to both protect and restore, keyFile adds a key file, and
// passwordOnStdin sends the password on standard input instead of the environment.
struct RoundTripCase {
    const char* name;
    QStringList options; // given to both commands
    bool keyFile;
    bool passwordOnStdin;
};

class CliRoundTrip : public CliFixture, public ::testing::WithParamInterface<RoundTripCase> { };

TEST_P(CliRoundTrip, ProtectedFileRestoresByteForByte)
{
    const RoundTripCase& row = GetParam();
    // Content that is not just a repeated pattern: byte i is the low byte of i*7 + i/1000, so for
    // i = 1001 that is 7008, whose low byte is 96.
    QByteArray content(300000, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + i / 1000);
    const QString source = file(QStringLiteral("photo.jpeg"), content);
    QStringList options = row.options;
    if (row.keyFile)
        options << QStringLiteral("--key-file") << file(QStringLiteral("my.key"), "line one\nline two\n");
    // The password goes either through the environment or, with --password-stdin, as a line on
    // standard input, never both.
    const QString password = row.passwordOnStdin ? QString() : QStringLiteral("s3cret pass");
    const QByteArray input = row.passwordOnStdin ? "s3cret pass\n" : "";
    if (row.passwordOnStdin)
        options << QStringLiteral("--password-stdin");

    const CliResult protectedRun
        = run(QStringList{QStringLiteral("protect")} + options + QStringList{source}, password, input);
    ASSERT_EQ(protectedRun.exitCode, 0) << protectedRun.err.toStdString();
    const QString protectedPath = savedPath(protectedRun.out);
    ASSERT_TRUE(protectedPath.startsWith(home() + QStringLiteral("/Data/")))
        << protectedRun.out.toStdString();
    // The protected file's leading bytes must differ from the content, so the output is not just a
    // copy of the input.
    EXPECT_NE(readAll(protectedPath).left(content.size()), content);
    EXPECT_TRUE(protectedRun.out.contains(u'\n' + source + QStringLiteral(" -> ") + protectedPath + u'\n'))
        << protectedRun.out.toStdString();

    const CliResult restoredRun
        = run(QStringList{QStringLiteral("restore")} + options + QStringList{protectedPath}, password, input);
    ASSERT_EQ(restoredRun.exitCode, 0) << restoredRun.err.toStdString();
    const QString restoredPath = savedPath(restoredRun.out);
    // The restored file takes the protected file's base name and the extension ".jpe" for this
    // ".jpeg" source, and it sits in UData.
    EXPECT_EQ(restoredPath,
        home() + QStringLiteral("/UData/") + QFileInfo(protectedPath).completeBaseName()
            + QStringLiteral(".jpe"));
    EXPECT_TRUE(readAll(restoredPath) == content);
    EXPECT_TRUE(
        restoredRun.out.endsWith(u'\n' + protectedPath + QStringLiteral(" -> ") + restoredPath + u'\n'))
        << restoredRun.out.toStdString();
}

// Each row is named by how PrintToStringParamName prints it, with the PrintTo brought in from
// orvin::test in scope.
INSTANTIATE_TEST_SUITE_P(Cli, CliRoundTrip,
    ::testing::Values(RoundTripCase{"Low", {QStringLiteral("--level"), QStringLiteral("Low")}, false, false},
        RoundTripCase{"Med", {QStringLiteral("--level"), QStringLiteral("Med")}, false, false},
        RoundTripCase{"High", {QStringLiteral("--level"), QStringLiteral("High")}, false, false},
        RoundTripCase{"HighPlusFromStdin", {QStringLiteral("--level"), QStringLiteral("High+")}, false, true},
        RoundTripCase{"KeyFileHigh", {QStringLiteral("--level"), QStringLiteral("High")}, true, false},
        RoundTripCase{"KeyFileUigh", {QStringLiteral("--level"), QStringLiteral("Uigh")}, true, false},
        RoundTripCase{"KeyFileVigh", {QStringLiteral("--level"), QStringLiteral("Vigh")}, true, false},
        RoundTripCase{"KeyFileShortKey", {QStringLiteral("--key-length"), QStringLiteral("5")}, true, false},
        RoundTripCase{"ShareFormat", {QStringLiteral("--isf")}, false, false}),
    ::testing::PrintToStringParamName());

// Two runs at once on one program folder, their small files made durable a group at a time:
// every output gets a name of its own, each run's names follow the counter in the order of
// its files, and the counter ends past every name handed out.
TEST_F(CliFixture, TwoRunsAtOnceNeverShareANameAndEachNamesItsFilesInOrder)
{
    // 300 files each, with the descriptor limit lowered to 256, so that each run needs several
    // groups.
    constexpr int kEach = 300;
    // Each run's files take several groups.
    const orvin::test::DescriptorLimit limit(256);
    QList<QStringList> files(2);
    // Both runs' files are made together, and each holds its own number, 0 to 599, so every output
    // restores to one known source.
    for (int i = 0; i < kEach; ++i) {
        for (int run = 0; run < 2; ++run)
            files[run] << file(
                QStringLiteral("r%1-%2.txt").arg(run).arg(i), QByteArray::number(run * kEach + i));
    }
    // A first short run makes the program folder, so that the two runs below start from a home
    // that already exists.
    ASSERT_EQ(
        run({QStringLiteral("get"), QStringLiteral("FileCount")}).exitCode, 0); // the program folder exists
    std::array<QProcess, 2> processes;
    // Both runs are started before either is waited on, so they work on the same home and counter
    // at once.
    for (int run = 0; run < 2; ++run) {
        processes[run].setProcessEnvironment(orvin::test::cliEnvironment(QStringLiteral("pw")));
        processes[run].start(qEnvironmentVariable("ORVIN_CLI"),
            QStringList{QStringLiteral("--home"), home(), QStringLiteral("protect")} + files[run]);
    }
    QSet<QString> outputs;
    for (int run = 0; run < 2; ++run) {
        QProcess& process = processes[run];
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Each "->" line must name the run's next file in order. The number in its output name
        // must be above the one before it, and no output path may appear twice across both runs.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
        qint64 previous = -1;
        int named = 0;
        for (const QString& line : lines) {
            const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
            if (arrow < 0)
                continue;
            EXPECT_EQ(line.left(arrow), files[run][named]) << "in the order given";
            const QString output = line.mid(arrow + 4);
            const qint64 number = QFileInfo(output).completeBaseName().toLongLong();
            EXPECT_GT(number, previous) << output.toStdString();
            previous = number;
            EXPECT_FALSE(outputs.contains(output)) << output.toStdString() << " named twice";
            outputs.insert(output);
            ++named;
        }
        EXPECT_EQ(named, kEach);
    }
    // 600 files in Data and a counter reading 600 mean that every number handed out was used
    // exactly once.
    EXPECT_EQ(QDir(home() + QStringLiteral("/Data")).entryList(QDir::Files).size(), 2 * kEach);
    EXPECT_EQ(
        run({QStringLiteral("get"), QStringLiteral("FileCount")}).out.trimmed(), QString::number(2 * kEach));
}

// Restoring onto an existing file with --out fails with exit code 1 and the exact two-line error,
// leaves the file's content unchanged and prints no saved line.
TEST_F(CliFixture, RestoreNeverReplacesAnExistingFile)
{
    const QString source = file(QStringLiteral("note.txt"), "hello");
    const QString password = QStringLiteral("pw");
    const QString protectedPath = savedPath(run({QStringLiteral("protect"), source}, password).out);
    const QString target = file(QStringLiteral("taken.txt"), "keep me");
    const CliResult result
        = run({QStringLiteral("restore"), QStringLiteral("--out"), target, protectedPath}, password);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
        QStringLiteral("A file named %1 already exists.\nFailed: %2\n").arg(target, protectedPath));
    EXPECT_EQ(readAll(target), "keep me");
    EXPECT_FALSE(result.out.contains(QStringLiteral("File Saved as: ")));
}

// Protect given a file that is already protected restores it into UData instead of protecting it a
// second time.
TEST_F(CliFixture, ProtectOfAProtectedFileRestoresIt)
{
    const QString source = file(QStringLiteral("note.txt"), "hello");
    const QString password = QStringLiteral("pw");
    const QString protectedPath = savedPath(run({QStringLiteral("protect"), source}, password).out);
    const CliResult result = run({QStringLiteral("protect"), protectedPath}, password);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readAll(savedPath(result.out)), "hello");
    EXPECT_TRUE(savedPath(result.out).startsWith(home() + QStringLiteral("/UData/")));
}

TEST_F(CliFixture, WrongPasswordFailsWithTheInvalidFileText)
{
    const QString source = file(QStringLiteral("note.txt"), "hello");
    const QString protectedPath
        = savedPath(run({QStringLiteral("protect"), source}, QStringLiteral("abc")).out);
    // "*" in place of "a" turns the first trailer character into "?".
    const CliResult result = run({QStringLiteral("restore"), protectedPath}, QStringLiteral("*bc"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.err, QStringLiteral("Wrong Password or Protection Level\nFailed: %1\n").arg(protectedPath));
}

// The ".aes" extension says which key a file needs: a recipient names only the file.
TEST_F(CliFixture, RestoreOfAShareFileNeedsNoSecret)
{
    // Protect with --isf needs no password and writes a file ending in ".aes".
    const QString source = file(QStringLiteral("note.txt"), "for you");
    const QString shared = savedPath(run({QStringLiteral("protect"), QStringLiteral("--isf"), source}).out);
    ASSERT_TRUE(shared.endsWith(QStringLiteral(".aes"))) << shared.toStdString();

    // Every copy makes and opens share files at High, whatever its own default level.
    ASSERT_EQ(
        run({QStringLiteral("set"), QStringLiteral("DefaultLevel"), QStringLiteral("Low")}).exitCode, 0);
    // Setting the default level to Low first shows that restoring a share file does not use the
    // level that is set.
    const CliResult restored = run({QStringLiteral("restore"), shared});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(readAll(savedPath(restored.out)), "for you");

    // A password given is the key to use; a protected file of the password kind still needs one.
    EXPECT_NE(
        readAll(savedPath(run({QStringLiteral("restore"), shared}, QStringLiteral("pw")).out)), "for you");
    const QString own = savedPath(run({QStringLiteral("protect"), source}, QStringLiteral("pw")).out);
    const CliResult refused = run({QStringLiteral("restore"), own});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("Please enter a password")));
}

// A failed file does not end the batch: each failure is named once, on standard error, with
// control characters escaped, and the exit code says that something failed.
TEST_F(CliFixture, ABatchGoesOnPastFailedFilesAndNamesEachOnce)
{
    // One good file, one that does not exist, one whose name holds a newline and has an extension
    // that cannot come back, and one more good file.
    const QString first = file(QStringLiteral("first.txt"), "one");
    const QString missing = dir.path() + QStringLiteral("/missing.txt");
    const QString unrestorable = file(QStringLiteral("e.t\nx"), "its extension cannot come back");
    const QString last = file(QStringLiteral("last.txt"), "two");
    const CliResult protectedRun
        = run({QStringLiteral("protect"), first, missing, unrestorable, last}, QStringLiteral("pw"));
    EXPECT_EQ(protectedRun.exitCode, 1);
    const QStringList saved = protectedRun.out.split(u'\n').filter(QStringLiteral(" -> "));
    ASSERT_EQ(saved.size(), 2) << protectedRun.out.toStdString();
    EXPECT_TRUE(saved.at(0).startsWith(first + QStringLiteral(" -> ") + home() + QStringLiteral("/Data/")));
    EXPECT_TRUE(saved.at(1).startsWith(last + QStringLiteral(" -> ") + home() + QStringLiteral("/Data/")));
    const QString shownName = dir.path() + QStringLiteral("/e.t\\x0ax");
    // The error stream names the two failures in batch order, with the newline shown as \x0a, and
    // ends with "2 of 4 files failed."; the exit code is 1.
    EXPECT_EQ(protectedRun.err,
        QStringLiteral("Failed: ") + missing + QStringLiteral("\n")
            + QStringLiteral("Not protected: its extension could not be restored from the protected file: ")
            + shownName + QStringLiteral("\nFailed: ") + shownName
            + QStringLiteral("\n2 of 4 files failed.\n"));
    EXPECT_FALSE(protectedRun.out.contains(QStringLiteral("Not protected")))
        << "printed once, as the message";

    const QString firstProtected = saved.at(0).section(QStringLiteral(" -> "), 1);
    const QString lastProtected = saved.at(1).section(QStringLiteral(" -> "), 1);
    // The plain source "first" sits between two protected files. It fails, and the two around it
    // are restored, so UData holds exactly two files.
    const CliResult restoredRun
        = run({QStringLiteral("restore"), firstProtected, first, lastProtected}, QStringLiteral("pw"));
    EXPECT_EQ(restoredRun.exitCode, 1);
    EXPECT_EQ(restoredRun.out.count(QStringLiteral(" -> ")), 2) << restoredRun.out.toStdString();
    EXPECT_TRUE(restoredRun.err.contains(QStringLiteral("Failed: ") + first + u'\n'));
    EXPECT_EQ(QDir(home() + QStringLiteral("/UData")).entryList(QDir::Files).size(), 2);
}

// "--" ends the options, so that a file may be named like one.
TEST_F(CliFixture, DoubleDashEndsTheOptions)
{
    // Files named like options exist in the working folder; after "--" they are taken as operands.
    file(QStringLiteral("-h"), "not a switch");
    file(QStringLiteral("--isf"), "nor this");
    const CliResult result = run(
        {QStringLiteral("protect"), QStringLiteral("--"), QStringLiteral("-h"), QStringLiteral("--isf")},
        QStringLiteral("pw"));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Two files are protected, and each is named in two lines ending in ".meo": the saved line and
    // the arrow line, 4 in all.
    EXPECT_EQ(result.out.count(QStringLiteral(".meo\n")), 4) << result.out.toStdString();

    // An unknown option is a usage error, exit code 2, and the error names it.
    const CliResult option = run({QStringLiteral("protect"), QStringLiteral("-x")}, QStringLiteral("pw"));
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(option.err.startsWith(QStringLiteral("orvin-cli: unknown option -x\n")));
}

// A refusal: the arguments (with "KEY" standing for a key file made by the test), the expected
// exit code and the expected start of the error text.
struct RefusalCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* err;
};

class CliRefusals : public CliFixture, public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(CliRefusals, StopBeforeTheEngineRuns)
{
    const QString source = file(QStringLiteral("a.txt"), "abc");
    QStringList arguments = GetParam().arguments;
    // The key file holds the 10 bytes "0123456789", so a key length of 11 is larger than the file
    // and a length of 2 is below the minimum of 3.
    arguments.replaceInStrings(QStringLiteral("KEY"), file(QStringLiteral("k.key"), "0123456789"));
    const CliResult result = run(arguments + QStringList{source});
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.err.startsWith(QString::fromLatin1(GetParam().err))) << result.err.toStdString();
    // An empty Data folder shows that nothing was written before the refusal.
    EXPECT_TRUE(QDir(home() + QStringLiteral("/Data")).isEmpty());
}

// Refusals found once the arguments are understood exit with 1, and usage errors exit with 2. The
// lower-case "vigh" is reported as "Vigh", so levels are matched without regard to case.
INSTANTIATE_TEST_SUITE_P(Cli, CliRefusals,
    ::testing::Values(RefusalCase{"NoPassword", {QStringLiteral("protect")}, 1, "Please enter a password"},
        RefusalCase{"KeyTooShort",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--key-length"), QStringLiteral("2")},
            1, "The key must be at least 3 bytes long"},
        RefusalCase{"MissingKeyFile",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("/no/such.key")}, 1,
            "File not found !!"},
        RefusalCase{"PasswordAsArgument",
            {QStringLiteral("protect"), QStringLiteral("--password"), QStringLiteral("x")}, 2,
            "orvin-cli: unknown option --password\n"},
        RefusalCase{"UnknownLevel",
            {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Max")}, 2,
            "orvin-cli: unknown level \"Max\""},
        RefusalCase{"KeyFileLevelWithoutKeyFile",
            {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Uigh")}, 2,
            "orvin-cli: --level Uigh needs --key-file\n"},
        RefusalCase{"DateLevelWithoutKeyFile",
            {QStringLiteral("restore"), QStringLiteral("--level"), QStringLiteral("vigh")}, 2,
            "orvin-cli: --level Vigh needs --key-file\n"},
        RefusalCase{"PasswordLevelWithKeyFile",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--level"), QStringLiteral("Med")},
            2, "orvin-cli: with --key-file the levels are High, Uigh, Vigh\n"},
        RefusalCase{"KeyLengthBeyondTheKeyFile",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--key-length"), QStringLiteral("11")},
            1, "The key length 11 is larger than the key file "},
        RefusalCase{"KeyLengthBeyond64Bits",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--key-length"), QStringLiteral("99999999999999999999")},
            1, "The key length 99999999999999999999 is larger than the key file "},
        RefusalCase{"KeyLengthNotANumber",
            {QStringLiteral("protect"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--key-length"), QStringLiteral("ten")},
            2, "orvin-cli: --key-length takes a number of bytes, not \"ten\"\n"},
        RefusalCase{"ShareKeyWithKeyFile",
            {QStringLiteral("protect"), QStringLiteral("--isf"), QStringLiteral("--key-file"),
                QStringLiteral("KEY")},
            2, "orvin-cli: --isf uses the share key, so it does not go with --key-file\n"},
        RefusalCase{"ShareKeyBelowHigh",
            {QStringLiteral("protect"), QStringLiteral("--isf"), QStringLiteral("--level"),
                QStringLiteral("Low")},
            2, "orvin-cli: --isf works at High only\n"},
        RefusalCase{"StrongWithALevel",
            {QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--level"),
                QStringLiteral("Med")},
            2, "orvin-cli: --strong has no levels, so it does not go with --level\n"}),
    ::testing::PrintToStringParamName());

} // namespace

namespace {

// Checks that protect appends memo-log records in automatic mode, that the memo-log can be
// protected and unprotected again, and that both records survive the round trip.
TEST_F(CliFixture, ProtectAppendsMemoLogRecordsInAutomaticModeAndTheMemoLogRoundTrips)
{
    const QString letter = file(QStringLiteral("letter.txt"), "dear ann");
    ASSERT_EQ(run({QStringLiteral("set"), QStringLiteral("memolog"), QStringLiteral("Auto")}).exitCode, 0);
    const CliResult protectedRun = run({QStringLiteral("protect"), letter}, QStringLiteral("pw"));
    ASSERT_EQ(protectedRun.exitCode, 0) << protectedRun.err.toStdString();
    EXPECT_TRUE(protectedRun.out.contains(QStringLiteral("WARNING Automatic Memo-log storage is ON")));
    const QString memoLog = home() + QStringLiteral("/memolog.txt");
    const QByteArray text = readAll(memoLog);
    EXPECT_TRUE(text.startsWith("-- Orvin Plus --\r\n ----- New Record Begin \r\n"));
    EXPECT_TRUE(text.contains(QByteArray(QByteArray("Stored at: ") + savedPath(protectedRun.out).toUtf8())));

    // Unprotecting before any protected memo-log exists fails with exit code 1.
    EXPECT_EQ(run({QStringLiteral("memolog"), QStringLiteral("unprotect")}, QStringLiteral("pw")).exitCode, 1)
        << "nothing to unprotect yet";
    ASSERT_EQ(run({QStringLiteral("memolog"), QStringLiteral("protect")}, QStringLiteral("pw")).exitCode, 0);
    EXPECT_FALSE(QFile::exists(memoLog));

    // A further protect opens the protected memo-log for its record and closes it again.
    const QString second = file(QStringLiteral("second.txt"), "more");
    ASSERT_EQ(run({QStringLiteral("protect"), second}, QStringLiteral("pw")).exitCode, 0);
    EXPECT_FALSE(QFile::exists(memoLog));

    // A wrong password is refused with the memo-log's own text, while the right one, given on
    // standard input, restores a memo-log that starts with the first record and holds both.
    const CliResult wrong
        = run({QStringLiteral("memolog"), QStringLiteral("unprotect")}, QStringLiteral("nope"));
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Password doesn't match with the Memo-log password.")));
    ASSERT_EQ(
        run({QStringLiteral("memolog"), QStringLiteral("unprotect"), QStringLiteral("--password-stdin")}, {},
            "pw\n")
            .exitCode,
        0);
    const QByteArray restored = readAll(memoLog);
    EXPECT_TRUE(restored.startsWith(text));
    EXPECT_EQ(restored.count("New Record Begin"), 2);
}

// Protect's memo-log set-up: automatic records, and a protected memo-log from a first protect.
class CliMemoLog : public CliFixture {
protected:
    // The skip check comes first, so the set-up runs nothing when the program is not available. It
    // then turns on automatic records, protects one file and protects the memo-log, so that every
    // test starts with memolog.pdb present.
    void SetUp() override
    {
        CliFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(
            run({QStringLiteral("set"), QStringLiteral("memolog"), QStringLiteral("Auto")}).exitCode, 0);
        const QString first = file(QStringLiteral("first.txt"), "first");
        ASSERT_EQ(run({QStringLiteral("protect"), first}, QStringLiteral("pw")).exitCode, 0);
        ASSERT_EQ(
            run({QStringLiteral("memolog"), QStringLiteral("protect")}, QStringLiteral("pw")).exitCode, 0);
        ASSERT_TRUE(QFile::exists(pdb()));
    }

    QString txt() const { return home() + QStringLiteral("/memolog.txt"); }
    QString pdb() const { return home() + QStringLiteral("/memolog.pdb"); }
    // Hidden entries are listed too, so that a staged file still being written counts as an entry.
    QStringList dataEntries() const
    {
        return QDir(home() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

struct StopSignalCase {
    const char* name;
    int signal;
};

class CliStopSignals : public CliMemoLog, public ::testing::WithParamInterface<StopSignalCase> { };

// A 2 GiB sparse file is protected with a small file after it. The signal is sent once a new entry
// appears in Data, after at most 600 checks 50 ms apart. The run must exit with 128 plus the
// signal (130 for SIGINT, 143 for SIGTERM), leave Data as it was, and leave the memo-log
// protected.
TEST_P(CliStopSignals, StopTheRunAtABlockAndProtectTheMemoLogAgain)
{
    const QStringList before = dataEntries();
    const QString big = dir.path() + QStringLiteral("/big.bin");
    {
        QFile out(big);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(qint64(2) << 30)); // sparse: reads fast, transforms slowly enough
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVIN_PASSWORD"), QStringLiteral("pw"));
    process.setProcessEnvironment(environment);
    // The small file after it would be done in no time, were the batch to go on.
    const QString small = file(QStringLiteral("small.txt"), "small");
    process.start(qEnvironmentVariable("ORVIN_CLI"),
        {QStringLiteral("--home"), home(), QStringLiteral("protect"), big, small});
    ASSERT_TRUE(process.waitForStarted());
    // Wait until the engine is writing: its staged file has appeared in Data.
    for (int i = 0; i < 600 && dataEntries().size() == before.size(); ++i)
        QThread::msleep(50);
    ASSERT_GT(dataEntries().size(), before.size()) << "the run never started writing";
    ::kill(static_cast<pid_t>(process.processId()), GetParam().signal);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 128 + GetParam().signal) << process.readAllStandardError().toStdString();
    EXPECT_EQ(dataEntries(), before) << "nothing half-written is left, and no file after it is begun";
    EXPECT_TRUE(QFile::exists(pdb()));
    EXPECT_FALSE(QFile::exists(txt()));
}

INSTANTIATE_TEST_SUITE_P(Cli, CliStopSignals,
    ::testing::Values(StopSignalCase{"Interrupt", SIGINT}, StopSignalCase{"Terminate", SIGTERM}),
    ::testing::PrintToStringParamName());

// kill -9 leaves the memo-log plain while the store still says a run had it open.
TEST_F(CliMemoLog, PlainMemoLogLeftByAKilledRunIsProtectedAgainByTheNextRun)
{
    // Setting MemoLogOpen to 1 and unprotecting leaves things as a killed run would: a plain
    // memolog.txt while the store says a run had it open.
    ASSERT_EQ(run({QStringLiteral("set"), QStringLiteral("MemoLogOpen"), QStringLiteral("1")}).exitCode, 0);
    ASSERT_EQ(
        run({QStringLiteral("memolog"), QStringLiteral("unprotect")}, QStringLiteral("pw")).exitCode, 0);
    ASSERT_TRUE(QFile::exists(txt()));

    // The next protect reports the plain memo-log on standard error, protects it again, and clears
    // MemoLogOpen, while its own file still succeeds.
    const CliResult next
        = run({QStringLiteral("protect"), file(QStringLiteral("next.txt"), "next")}, QStringLiteral("pw"));
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains(QStringLiteral("The memo-log was left unprotected by an interrupted run")));
    EXPECT_TRUE(QFile::exists(pdb()));
    EXPECT_FALSE(QFile::exists(txt()));
    EXPECT_TRUE(run({QStringLiteral("get"), QStringLiteral("MemoLogOpen")}).out.trimmed().isEmpty());
}

// A set that must be refused: the setting's name, the value set before it (if any), and the
// refused value.
struct SetRefusalCase {
    const char* name;
    const char* setting;
    QString previous; // set first; empty: the name is never set
    QString value;
};

class CliSetRefusals : public CliFixture, public ::testing::WithParamInterface<SetRefusalCase> { };

// A refusal is exit code 1 and a single line starting "Refused: " and the name. The get that
// follows prints the earlier value, or nothing when the name was never set.
TEST_P(CliSetRefusals, KeepTheOldValue)
{
    const SetRefusalCase& row = GetParam();
    const QString name = QString::fromLatin1(row.setting);
    if (!row.previous.isEmpty()) {
        ASSERT_EQ(run({QStringLiteral("set"), name, row.previous}).exitCode, 0);
    }
    const CliResult result = run({QStringLiteral("set"), name, row.value});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("Refused: ") + name)) << result.err.toStdString();
    EXPECT_EQ(result.err.count(u'\n'), 1) << "one line";
    EXPECT_EQ(run({QStringLiteral("get"), name}).out.trimmed(), row.previous);
}

// Refused values include extensions that leave the folder, are empty or hold a dot, separators
// that climb out of the folder, an unknown level, an unlock word longer than the one it replaces,
// an idle time beyond its range, a name the program never reads, and a known name in the wrong
// case.
INSTANTIATE_TEST_SUITE_P(Cli, CliSetRefusals,
    ::testing::Values(SetRefusalCase{"EscapingExtension", "DefaultExt", QStringLiteral("old"),
                          QStringLiteral("x/../../../escape")},
        SetRefusalCase{"EmptyExtension", "DefaultExt", QStringLiteral("old"), QString()},
        SetRefusalCase{"ExtensionWithADot", "DefaultExt", QStringLiteral("old"), QStringLiteral("tar.gz")},
        SetRefusalCase{
            "EscapingSeparator", "PrsrvSep", QStringLiteral("old"), QStringLiteral("../../escaped-")},
        SetRefusalCase{"DotDotSeparator", "PrsrvSep", QStringLiteral("old"), QStringLiteral("..")},
        SetRefusalCase{"UnknownLevel", "DefaultLevel", QStringLiteral("Med"), QStringLiteral("Ultra")},
        SetRefusalCase{
            "UnlockWordTooLongToType", "UnlockWord", QStringLiteral("moss"), QStringLiteral("mosses")},
        SetRefusalCase{
            "IdleSecondsBeyondTheirRange", "DisguiseTimer", QStringLiteral("30"), QStringLiteral("99999")},
        SetRefusalCase{"NameNeverRead", "Frobnicate", QString(), QStringLiteral("1")},
        SetRefusalCase{"NameInTheWrongCase", "defaultlevel", QString(), QStringLiteral("Med")}),
    ::testing::PrintToStringParamName());

// The settings file's extension wins over the store's at start, and the desktop program empties
// the store's at every close: set writes both, so the value set is the one used.
TEST_F(CliFixture, ASetExtensionIsTheOneTheNextProtectUses)
{
    // The set reports that it also wrote the settings file, and the next protect names its output
    // 0.xyz.
    const CliResult set = run({QStringLiteral("set"), QStringLiteral("DefaultExt"), QStringLiteral("xyz")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, QStringLiteral("Also written to %1/Config/orvin.cfg as DefExt=xyz\n").arg(home()));
    EXPECT_EQ(run({QStringLiteral("get"), QStringLiteral("DefaultExt")}).out, QStringLiteral("xyz\n"));
    const CliResult protectedRun
        = run({QStringLiteral("protect"), file(QStringLiteral("a.txt"), "abc")}, QStringLiteral("pw"));
    EXPECT_TRUE(savedPath(protectedRun.out).endsWith(QStringLiteral("/Data/0.xyz")))
        << protectedRun.out.toStdString();

    // What the desktop program's close leaves: the store's value empty, the file's in force.
    orvin::KeyValueStore(home() + QStringLiteral("/Config/store.json"))
        .setAppValue(QStringLiteral("DefaultExt"), QString());
    // With the store's value emptied, the settings file's extension still applies, and the counter
    // goes on from 0 to 1, giving 1.xyz.
    const CliResult again
        = run({QStringLiteral("protect"), file(QStringLiteral("b.txt"), "def")}, QStringLiteral("pw"));
    EXPECT_TRUE(savedPath(again.out).endsWith(QStringLiteral("/Data/1.xyz"))) << again.out.toStdString();

    // A level is stored in the program's own spelling.
    ASSERT_EQ(
        run({QStringLiteral("set"), QStringLiteral("DefaultLevel"), QStringLiteral("high+")}).exitCode, 0);
    // "high+" is stored and read back as "High+".
    EXPECT_EQ(run({QStringLiteral("get"), QStringLiteral("DefaultLevel")}).out, QStringLiteral("High+\n"));
}

TEST_F(CliFixture, FileWithoutAnExtensionRoundTripsAndOneThatCannotComeBackIsRefused)
{
    // The file "README" sits in a folder named "a.b", so the dot in the folder's name must not be
    // taken as the file's extension. It restores with no extension at all.
    QDir().mkpath(dir.path() + QStringLiteral("/a.b"));
    const QString readme = file(QStringLiteral("a.b/README"), "read me first");
    const CliResult protectedRun = run({QStringLiteral("protect"), readme}, QStringLiteral("pw"));
    ASSERT_EQ(protectedRun.exitCode, 0) << protectedRun.err.toStdString();
    const QString protectedPath = savedPath(protectedRun.out);
    const CliResult restored = run({QStringLiteral("restore"), protectedPath}, QStringLiteral("pw"));
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    const QString restoredPath = savedPath(restored.out);
    EXPECT_EQ(restoredPath, home() + QStringLiteral("/UData/") + QFileInfo(protectedPath).completeBaseName());
    EXPECT_EQ(readAll(restoredPath), "read me first");

    // Names whose extension holds "?" or ":" are refused with exit code 1, so Data ends with only
    // the one output from README.
    for (const char* name : {"what.a?b", "x.t:t"}) {
        const CliResult refused
            = run({QStringLiteral("protect"), file(QString::fromLatin1(name), "data")}, QStringLiteral("pw"));
        EXPECT_EQ(refused.exitCode, 1) << name;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("its extension could not be restored"))) << name;
    }
    EXPECT_EQ(QDir(home() + QStringLiteral("/Data")).entryList(QDir::Files).size(), 1);
}

// A strong protect writes an ".orv" file and records "Strong" in the memo-log. A password one
// letter off is refused and writes nothing to UData, while the right one restores the original
// name and content. --strong with --isf fails with exit code 1.
TEST_F(CliFixture, StrongProtectRestoresWithTheRightPasswordOnlyAndRecordsItsLevel)
{
    ASSERT_EQ(run({QStringLiteral("set"), QStringLiteral("memolog"), QStringLiteral("Auto")}).exitCode, 0);
    const QString source = file(QStringLiteral("plans.txt"), "the plans");
    const CliResult protectedRun
        = run({QStringLiteral("protect"), QStringLiteral("--strong"), source}, QStringLiteral("pw"));
    ASSERT_EQ(protectedRun.exitCode, 0) << protectedRun.err.toStdString();
    const QString sealed = savedPath(protectedRun.out);
    EXPECT_TRUE(sealed.endsWith(QStringLiteral(".orv")));
    EXPECT_TRUE(readAll(home() + QStringLiteral("/memolog.txt")).contains("SQ Level: Strong"));

    const CliResult wrong = run({QStringLiteral("restore"), sealed}, QStringLiteral("pv"));
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Wrong Password or Protection Level")));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/UData/plans.txt")));

    const CliResult right = run({QStringLiteral("restore"), sealed}, QStringLiteral("pw"));
    ASSERT_EQ(right.exitCode, 0);
    EXPECT_EQ(savedPath(right.out), home() + QStringLiteral("/UData/plans.txt"));
    EXPECT_EQ(readAll(home() + QStringLiteral("/UData/plans.txt")), "the plans");

    EXPECT_EQ(run({QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--isf"), source})
                  .exitCode,
        1);
}

} // namespace
