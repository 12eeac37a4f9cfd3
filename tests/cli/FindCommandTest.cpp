/*
 * Tests the find subcommand by running the command line and checking what it writes. Matched paths
 * go to stdout, and the line "Done. Found: N matches." goes to stderr. Exit code 0 means success,
 * 1 means a root or folder could not be read, and 2 means the arguments were wrong. Paths must
 * come out as their raw bytes, ended by a newline or by a NUL with --null. The last test starts
 * the real binary through /bin/sh only when ORVIN_CLI is set.
 */
#include "support/CliRun.h"
#include "support/OddNames.h"
#include "support/QtPrinters.h"
#include "support/RowNames.h"
#include "support/SearchTree.h"

#include "platform/NativeName.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

using test::CliRun;
using test::PrintTo;

// Puts the subcommand name in front, so each test passes only the words that follow it.
CliRun find(const QStringList& arguments)
{
    return test::runCli(QStringList{QStringLiteral("find")} + arguments);
}

TEST(CliFind, PrintsMatchesOnePerLineInWalkOrderAndTheCountApart)
{
    test::SearchTree tree;
    const QString root = QStringLiteral("--root");
    // The expected paths, Report.DOC and docs/deeper/REPORT.doc, show that --exact ignores case
    // when it compares names.
    const CliRun exact = find({QStringLiteral("report.doc"), QStringLiteral("--exact"), root, tree.root()});
    EXPECT_EQ(exact.code, 0);
    EXPECT_EQ(exact.out,
        tree.paths({QStringLiteral("Report.DOC"), QStringLiteral("docs/deeper/REPORT.doc")})
                .join(QLatin1Char('\n'))
            + QLatin1Char('\n'));
    EXPECT_EQ(exact.err, QStringLiteral("Done. Found: 2 matches.\n"));

    // The second root lies inside the first, yet the expected output holds README's path only
    // once.
    const CliRun twoRoots = find({QStringLiteral("README"), QStringLiteral("--match-ext"), root, tree.root(),
        root, tree.root() + QStringLiteral("/docs")});
    EXPECT_EQ(twoRoots.out, tree.paths({QStringLiteral("README")}).join(QString()) + QLatin1Char('\n'));

    const CliRun none = find({QStringLiteral("nothing-like-this"), root, tree.root()});
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err, QStringLiteral("Done. Found: 0 matches.\n"));

    // An empty keyword lists every file, hidden ones too, as find(1) would.
    test::writeFiles(tree.root(), {QStringLiteral(".hidden")});
    const CliRun everything = find({QString(), root, tree.root()});
    EXPECT_EQ(everything.code, 0);
    // Ten counts the .hidden file written just above, so the empty keyword must not skip dot
    // files.
    EXPECT_EQ(everything.err, QStringLiteral("Done. Found: 10 matches.\n"));
    EXPECT_TRUE(everything.out.split(QLatin1Char('\n')).contains(tree.root() + QStringLiteral("/.hidden")));

    const CliRun missing = find({QStringLiteral("x"), root, tree.root() + QStringLiteral("/missing")});
    // A root that does not exist gives exit code 1 and writes nothing to stdout.
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());

    // Each list must fail with exit code 2: no keyword, two keywords, or --root or --depth with no
    // value after it. The streamed words name the list that failed.
    for (const QStringList& wrong : {QStringList{}, QStringList{QStringLiteral("a"), QStringLiteral("b")},
             QStringList{QStringLiteral("a"), QStringLiteral("--root")},
             QStringList{QStringLiteral("a"), QStringLiteral("--depth")}})
        EXPECT_EQ(find(wrong).code, 2) << wrong.join(QLatin1Char(' ')).toStdString();
}

class CliFindNames : public ::testing::TestWithParam<test::OddName> { };

// What xargs and a shell loop get is the file's own name: a newline inside it does not make two
// lines out of one with --null, and bytes that are not UTF-8 are not turned into U+FFFD.
TEST_P(CliFindNames, PrintEachPathAsItsBytes)
{
    QTemporaryDir dir;
    // The folder name holds a valid multibyte sequence, a space and byte 0xff, so the whole path
    // is never valid UTF-8.
    const QByteArray folder = test::bytesOf(dir.path()) + "/\xe6\x97\xa5 \xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    test::writeRawFile(folder + '/' + GetParam().bytes, "x");
    const QStringList arguments{
        QStringLiteral(".txt"), QStringLiteral("--match-ext"), QStringLiteral("--root"), dir.path()};
    const QByteArray path = folder + '/' + GetParam().bytes;

    const CliRun lines = find(arguments);
    EXPECT_EQ(lines.code, 0);
    // outBytes is compared rather than decoded text, so a byte that was changed on the way out
    // would show.
    EXPECT_EQ(lines.outBytes, path + '\n');
    for (const QString& null : {QStringLiteral("--null"), QStringLiteral("-0")}) {
        const CliRun nulls = find(arguments + QStringList{null});
        EXPECT_EQ(nulls.outBytes, path + '\0') << null.toStdString();
        EXPECT_EQ(nulls.err, QStringLiteral("Done. Found: 1 matches.\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, CliFindNames, ::testing::ValuesIn(test::oddFileNames()), ::testing::PrintToStringParamName());

TEST(CliFind, TakesAKeywordThatIsNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray root = test::bytesOf(dir.path());
    // One name holds the lone byte 0xe9 and the other a valid two-byte UTF-8 sequence, and only
    // the first must match the keyword.
    test::writeRawFile(root + "/caf\xe9.txt", "x");
    test::writeRawFile(root + "/caf\xc3\xa9.txt", "x");
    const CliRun run = find({platform::nameFromNative("\xe9"), QStringLiteral("--root"), dir.path()});
    EXPECT_EQ(run.outBytes, root + "/caf\xe9.txt\n");
}

// A shell word that gives `bytes` to the command whatever they are.
QString shellWord(const QByteArray& bytes)
{
    QString word = QStringLiteral("\"$(printf '");
    for (const char c : bytes)
        word += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    return word + QStringLiteral("')\"");
}

// The command line's own words, as the system gives them, reach the walk byte for byte; a folder
// the walk cannot enter is named with its reason and makes the exit code 1.
TEST(CliFindProcess, TakesRootsByTheirBytesAndTellsWhatItCouldNotRead)
{
    if (qEnvironmentVariableIsEmpty("ORVIN_CLI"))
        GTEST_SKIP() << "ORVIN_CLI is not set";
    QTemporaryDir dir;
    // The temporary directory is opened to everyone, so the run can still reach it after setpriv
    // switches to nobody.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    const QByteArray root = test::bytesOf(dir.path())
        + "/Gr\xfc\xdf"
          "e";
    ASSERT_EQ(::mkdir(root.constData(), 0777), 0);
    // Mode 0 makes this folder one that a non-root walk cannot enter.
    ASSERT_EQ(::mkdir(QByteArray(root + "/locked").constData(), 0), 0);
    test::writeRawFile(root + "/a\xff.txt", "x");
    // Root could enter the locked folder, so when the test runs as root the command is dropped to
    // nobody first.
    const bool root_ = ::geteuid() == 0;
    const QString command
        = (root_ ? QStringLiteral("exec setpriv --reuid=nobody --regid=nogroup --clear-groups ")
                 : QStringLiteral("exec "))
        + QStringLiteral("\"$ORVIN_CLI\" --home \"$HOME_DIR\" find .txt --match-ext --root ")
        + shellWord(root);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME_DIR"), dir.path() + QStringLiteral("/home"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardOutput(), root + "/a\xff.txt\n");
    const QByteArray err = process.readAllStandardError();
    // The path in the error message shows bytes that are not UTF-8 as \x escapes, while stdout
    // keeps the raw bytes. The count is still printed after the failure.
    EXPECT_EQ(err,
        "Folder not read: " + test::bytesOf(dir.path())
            + "/Gr\\xfc\\xdf"
              "e/locked (Permission denied)\n"
              "Done. Found: 1 matches.\n");
    EXPECT_EQ(process.exitCode(), 1);
}

} // namespace
} // namespace orvin
