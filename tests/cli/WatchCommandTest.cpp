/*
 * Runs the orvin-cli watch command as a child process against a temporary home and a sibling
 * watched folder, then checks what it prints, which files it removes and what lands in home/Data.
 * The WatchCli fixture builds both paths under one QTemporaryDir and starts the binary with --home
 * and a password environment. It also offers polling helpers that wait for output or for a file to
 * disappear. Single-pass runs with --once, long runs ended by terminate(), refused invocations
 * from a parameter table and runs as the nobody account under setpriv all share that fixture. Each
 * protected copy is checked by running restore on the file in Data and comparing the bytes.
 */
#include "app/Messages.h"
#include "support/CliEnvironment.h"
#include "support/RowNames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvin::test::PrintTo;

// orvin-cli watch (ORVIN_CLI, set by ctest) over a home and a watched folder of its own.
class WatchCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips every test of this fixture and of the fixtures derived from it when ctest did not
        // supply the binary's path.
        if (qEnvironmentVariableIsEmpty("ORVIN_CLI"))
            GTEST_SKIP() << "ORVIN_CLI is not set";
        // Creates the watched folder before any test writes into it; home is not created here.
        QDir().mkpath(folder());
    }

    void start(
        QProcess& process, const QStringList& arguments, const QString& password = QStringLiteral("pw"))
    {
        // The password travels in the environment built by cliEnvironment; it defaults to "pw",
        // and the refused rows may pass an empty QString instead.
        process.setProcessEnvironment(orvin::test::cliEnvironment(password));
        process.start(
            qEnvironmentVariable("ORVIN_CLI"), QStringList{QStringLiteral("--home"), home()} + arguments);
        // Closing standard input at once means the child reads end of input instead of waiting on
        // the test.
        process.closeWriteChannel();
    }
    // Reads standard output until it holds `text`; false after the deadline.
    static bool waitForOutput(QProcess& process, QString& out, const QString& text, int milliseconds = 30000)
    {
        // The caller's `out` keeps everything read so far, even when this returns false, so later
        // reads can append to it.
        const QDeadlineTimer deadline(milliseconds);
        while (!out.contains(text) && !deadline.hasExpired()) {
            // Waits in 100 ms slices so the deadline is checked again even when nothing arrives.
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        return out.contains(text);
    }
    // Polls every 50 ms; true once the path no longer exists, false if it is still there at the
    // deadline.
    static bool waitUntilGone(const QString& path, int milliseconds = 30000)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (QFile::exists(path) && !deadline.hasExpired())
            QThread::msleep(50);
        return !QFile::exists(path);
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString folder() const { return dir.path() + QStringLiteral("/watch"); }
    // Creates parent folders so names like "sub/inner.bin" work, and returns the full path. The
    // QFile closes when it goes out of scope at return, so the file is complete and closed before
    // the caller can hand it to the watcher. Open and write results are not checked.
    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = folder() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        return path;
    }
    // Only file names are returned, without their folder, so callers prefix home() + "/Data/" to
    // reach them.
    QStringList dataFolder() const { return QDir(home() + QStringLiteral("/Data")).entryList(QDir::Files); }
    QStringList tempFolder() const { return QDir(home() + QStringLiteral("/temp")).entryList(QDir::Files); }

    // Removed with its contents when the fixture is destroyed, which gives each test a fresh home
    // and watched folder.
    QTemporaryDir dir;
};

TEST_F(WatchCli, OnceProtectsWhatTheFolderHoldsAndEnds)
{
    // Of the six files, a.txt, b.bin and download.part are expected to be taken; the .meo file,
    // the file in a subfolder and the hidden file must stay in place.
    const QString plain = file(QStringLiteral("a.txt"), "plain text");
    file(QStringLiteral("b.bin"), "bytes");
    const QString partName = file(QStringLiteral("download.part"), "closed and settled like any file");
    const QStringList left = {file(QStringLiteral("keep.meo"), "protected"),
        file(QStringLiteral("sub/inner.bin"), "below"), file(QStringLiteral(".staging"), "hidden")};
    QProcess watch;
    // --once makes the watcher do one pass and exit by itself; the same Low level is passed to
    // restore below.
    start(watch,
        {QStringLiteral("watch"), folder(), QStringLiteral("--once"), QStringLiteral("--level"),
            QStringLiteral("Low")});
    ASSERT_TRUE(watch.waitForFinished(60000));
    const QString out = QString::fromUtf8(watch.readAllStandardOutput());
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().constData();
    // The output must begin with kMonitoring directly followed by the watched folder's path.
    EXPECT_TRUE(out.startsWith(orvin::text::kMonitoring + folder())) << out.toStdString();
    // Exactly one saved-as line for each of the three taken files.
    EXPECT_EQ(out.count(orvin::text::kFileSavedAs), 3);
    EXPECT_TRUE(out.contains(orvin::text::monitorDeleted(plain)));
    EXPECT_FALSE(out.contains(orvin::text::kMonitoringAborted));
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_FALSE(QFile::exists(partName));
    for (const QString& path : left)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // ASSERT rather than EXPECT, so the restore loop never runs over the wrong number of copies.
    ASSERT_EQ(dataFolder().size(), 3);

    // Protected as `protect` would: `restore` gives the bytes back.
    for (const QString& name : dataFolder()) {
        QProcess restore;
        // Restored output goes into the temporary dir itself, outside both home and the watched
        // folder, so it cannot be picked up or counted in Data.
        const QString back = dir.path() + u'/' + name + QStringLiteral(".back");
        start(restore,
            {QStringLiteral("restore"), QStringLiteral("--level"), QStringLiteral("Low"),
                QStringLiteral("--out"), back, home() + QStringLiteral("/Data/") + name});
        ASSERT_TRUE(restore.waitForFinished(60000));
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().constData();
        QFile restored(back);
        ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
        const QByteArray content = restored.readAll();
        EXPECT_TRUE(
            content == "plain text" || content == "bytes" || content == "closed and settled like any file")
            << content.constData();
    }
}

TEST_F(WatchCli, RunsUntilTerminatedAndTakesWhatArrives)
{
    QProcess watch;
    start(watch, {QStringLiteral("watch"), folder()});
    QString out;
    // Waiting for the monitoring line first ensures the file arrives while the watcher is already
    // running rather than being found at start.
    ASSERT_TRUE(waitForOutput(watch, out, orvin::text::kMonitoring));
    const QString arrived = file(QStringLiteral("arrived.bin"), QByteArray(100000, 'a'));
    EXPECT_TRUE(waitUntilGone(arrived));
    // On Unix terminate() sends SIGTERM; the watcher is expected to treat it as a normal stop,
    // exiting with code 0 and ending its output with the aborted line.
    watch.terminate();
    ASSERT_TRUE(watch.waitForFinished(30000));
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watch.exitCode(), 0);
    EXPECT_EQ(dataFolder().size(), 1);
    // Output printed after the last poll is read once the process has ended and appended to what
    // was already collected.
    out += QString::fromUtf8(watch.readAllStandardOutput());
    EXPECT_TRUE(out.endsWith(orvin::text::kMonitoringAborted + u'\n')) << out.toStdString();
}

// The file in hand is abandoned whole: no protected copy, no staging file, the plain file kept.
TEST_F(WatchCli, TerminatedDuringAFileKeepsIt)
{
    // 256 << 20 is 268435456 bytes (256 MiB), large enough that protecting it takes long enough
    // for the signal to arrive mid-file. The file is written with one byte and then resized, which
    // fills the rest with zeros.
    constexpr qint64 kSize = qint64(256) << 20;
    const QString big = file(QStringLiteral("big.bin"), "x");
    ASSERT_TRUE(QFile::resize(big, kSize));
    QProcess watch;
    start(watch, {QStringLiteral("watch"), folder()});
    QString out;
    // kMonitorProtecting marks that work on a file has begun, so the signal falls during that
    // file.
    ASSERT_TRUE(waitForOutput(watch, out, orvin::text::kMonitorProtecting));
    watch.terminate();
    ASSERT_TRUE(watch.waitForFinished(60000));
    EXPECT_EQ(watch.exitCode(), 0);
    out += QString::fromUtf8(watch.readAllStandardOutput());
    // If the copy finished first, there is nothing abandoned to check.
    if (out.contains(orvin::text::kFileSavedAs))
        GTEST_SKIP() << "the file was done before the signal came";
    // An unchanged size shows the plain file was neither truncated nor replaced.
    EXPECT_EQ(QFileInfo(big).size(), kSize);
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_TRUE(tempFolder().isEmpty());
}

// One refused invocation: its arguments after "watch", the password given to the environment, the
// expected exit code and a text that standard error must contain.
struct RefusedCase {
    const char* name;
    // The placeholders FOLDER, DATA and KEY are replaced with real paths by the test body.
    QStringList arguments; // after "watch"
    QString password;
    int exitCode;
    QString message; // on standard error
};

class WatchRefused : public WatchCli, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(WatchRefused, EndsAtOnceWithoutTouchingTheFolder)
{
    const RefusedCase& row = GetParam();
    const QString plain = file(QStringLiteral("a.bin"), "aaa");
    const QString key = file(QStringLiteral("key.bin"), QByteArray(64, 'k'));
    // The paths exist only once the fixture's temporary dir is made, so placeholders are
    // substituted here. For example, {"FOLDER", "--once"} becomes {"watch", <tmp>/watch,
    // "--once"}.
    QStringList arguments = {QStringLiteral("watch")};
    for (const QString& argument : row.arguments)
        arguments << (argument == QLatin1String("FOLDER") ? folder()
                : argument == QLatin1String("DATA")       ? home() + QStringLiteral("/Data")
                : argument == QLatin1String("KEY")        ? key
                                                          : argument);
    QProcess watch;
    start(watch, arguments, row.password);
    ASSERT_TRUE(watch.waitForFinished(30000));
    EXPECT_EQ(watch.exitCode(), row.exitCode);
    const QString err = QString::fromUtf8(watch.readAllStandardError());
    EXPECT_TRUE(err.contains(row.message)) << err.toStdString();
    // Nothing was touched: the plain file is still there, the key file keeps its 64 bytes and Data
    // holds no copy.
    EXPECT_TRUE(QFile::exists(plain));
    EXPECT_EQ(QFileInfo(key).size(), 64);
    EXPECT_TRUE(dataFolder().isEmpty());
}

// Rows that misuse the command line exit with 2 and print usage; the others exit with 1 and their
// own message. MissingFolder uses a literal path that is not substituted, and KeyFileInTheFolder
// runs with an empty password and a key file placed inside the watched folder.
INSTANTIATE_TEST_SUITE_P(Watch, WatchRefused,
    ::testing::Values(RefusedCase{"NoFolder", {}, QStringLiteral("pw"), 2, QStringLiteral("usage:")},
        RefusedCase{"TwoFolders", {QStringLiteral("FOLDER"), QStringLiteral("FOLDER")}, QStringLiteral("pw"),
            2, QStringLiteral("usage:")},
        RefusedCase{"UnknownLevel",
            {QStringLiteral("FOLDER"), QStringLiteral("--level"), QStringLiteral("Top")},
            QStringLiteral("pw"), 2, QStringLiteral("usage:")},
        RefusedCase{"NoPassword", {QStringLiteral("FOLDER"), QStringLiteral("--once")}, QString(), 1,
            orvin::text::kMonitorEnterPassword},
        RefusedCase{"ProgramsOwnFolder", {QStringLiteral("DATA"), QStringLiteral("--once")},
            QStringLiteral("pw"), 1, orvin::text::ownFolderNotWatched(QString())},
        RefusedCase{"MissingFolder", {QStringLiteral("/nonexistent/folder")}, QStringLiteral("pw"), 1,
            orvin::text::watchedFolderLost(QStringLiteral("/nonexistent/folder"))},
        // Protected with itself, it could never be used again: nothing of the session could
        // be restored.
        RefusedCase{"KeyFileInTheFolder",
            {QStringLiteral("FOLDER"), QStringLiteral("--key-file"), QStringLiteral("KEY"),
                QStringLiteral("--once")},
            QString(), 1, orvin::text::keyFileInWatchedFolder(QString())}),
    ::testing::PrintToStringParamName());

// orvin-cli watch run by another account over a shared folder this process (root) writes
// into: the watcher is not the files' owner, so it cannot ask the system whether a writer
// still has one open.
class WatchAsAnotherAccount : public WatchCli {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; if it skipped, nothing more is prepared.
        WatchCli::SetUp();
        if (IsSkipped())
            return;
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to run the watcher as another account";
        // Opens the temporary dir and the watched folder to every account, so nobody can create
        // home there and remove files from the folder.
        for (const QString& path : {dir.path(), folder()})
            ::chmod(QFile::encodeName(path).constData(), 0777);
        QProcess probe;
        // asNobody puts ORVIN_CLI after setpriv's options, so this runs the binary's --help as
        // nobody and proves that account can execute it.
        probe.start(QStringLiteral("setpriv"), asNobody({QStringLiteral("--help")}));
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            GTEST_SKIP() << "the account nobody cannot run "
                         << qEnvironmentVariable("ORVIN_CLI").toStdString();
    }
    QStringList asNobody(const QStringList& arguments) const
    {
        // Runs as uid and gid 65534 with supplementary groups cleared, so the watcher gains
        // nothing from root's groups.
        return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), qEnvironmentVariable("ORVIN_CLI")}
        + arguments;
    }
    // Like start(), but through setpriv as nobody, always with "pw"; restore later runs through
    // start() as root.
    void startWatching(QProcess& process)
    {
        process.setProcessEnvironment(orvin::test::cliEnvironment(QStringLiteral("pw")));
        process.start(QStringLiteral("setpriv"),
            asNobody({QStringLiteral("--home"), home(), QStringLiteral("watch"), folder()}));
        process.closeWriteChannel();
    }
};

TEST_F(WatchAsAnotherAccount, AWriterThatPausesKeepsItsFileUntilItClosesIt)
{
    QProcess watch;
    startWatching(watch);
    QString out;
    ASSERT_TRUE(waitForOutput(watch, out, orvin::text::kMonitoring));
    const QString path = folder() + QStringLiteral("/f.bin");
    QFile writer(path);
    // This process keeps the file open while pausing twice, each pause longer than the time after
    // which an unchanged file would be taken, so only the open handle keeps it from being taken.
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    QByteArray written;
    for (const char part : {'a', 'b'}) {
        const QByteArray chunk(100000, part);
        writer.write(chunk);
        writer.flush();
        written += chunk;
        QThread::msleep(2000); // twice the time a file must stay the same before it is taken
        ASSERT_TRUE(QFile::exists(path)) << "taken while its writer still had it open";
    }
    // Closing after a last write is what lets the watcher take the file.
    writer.write("end");
    written += "end";
    writer.close();
    EXPECT_TRUE(waitUntilGone(path));
    watch.terminate();
    ASSERT_TRUE(watch.waitForFinished(30000));
    out += QString::fromUtf8(watch.readAllStandardOutput());
    // Two pauses, but the waiting-for-writer message must appear only once for the path.
    EXPECT_EQ(out.count(orvin::text::waitingForWriter(path)), 1) << out.toStdString();

    ASSERT_EQ(dataFolder().size(), 1);
    QProcess restore;
    // Restore runs as root with the default level, since the watch was started without --level.
    const QString back = dir.path() + QStringLiteral("/back.bin");
    start(restore,
        {QStringLiteral("restore"), QStringLiteral("--out"), back,
            home() + QStringLiteral("/Data/") + dataFolder().first()});
    ASSERT_TRUE(restore.waitForFinished(60000));
    QFile restored(back);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    // Compares all 200003 bytes: two chunks of 100000 plus "end".
    EXPECT_TRUE(restored.readAll() == written) << "every byte its writer wrote";
}

// Monitoring ends with the reason, not as if the operator had stopped it.
TEST_F(WatchAsAnotherAccount, AFolderThatBecomesUnreadableEndsWithItsOwnMessage)
{
    QProcess watch;
    startWatching(watch);
    QString out;
    ASSERT_TRUE(waitForOutput(watch, out, orvin::text::kMonitoring));
    // Mode 0 removes the nobody account's access to the folder; the watcher must notice this and
    // exit by itself within the wait.
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0), 0);
    ASSERT_TRUE(watch.waitForFinished(45000));
    out += QString::fromUtf8(watch.readAllStandardOutput());
    EXPECT_EQ(watch.exitCode(), 1);
    EXPECT_TRUE(out.contains(orvin::text::watchedFolderLost(folder()))) << out.toStdString();
    // The lost-folder message replaces the aborted line that a terminate() would print.
    EXPECT_FALSE(out.contains(orvin::text::kMonitoringAborted)) << out.toStdString();
}

} // namespace
