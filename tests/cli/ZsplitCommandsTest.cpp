/*
 * Drives the split and rebuild commands through runCli on files from ZsplitFixture, comparing exit
 * codes and the exact standard output and error with the texts from app/Messages.h. Split turns a
 * file into a .src and a .chl piece, and rebuild joins them back at the --out path. Each test
 * checks which names the commands create, refuse or remove in the fixture's work folder. One test
 * starts the binary directly and kills it mid-write, then checks that the next split or rebuild
 * into that folder clears the staged files left behind.
 */
#include "support/CliRun.h"

#include "app/Messages.h"
#include "zsplit/PieceLayout.h"

#include "../zsplit/ZsplitFixture.h"

#include <QProcess>
#include <QThread>

#include <csignal>

namespace orvin::test {
namespace {

class ZsplitCli : public ZsplitFixture {
protected:
    CliRun run(QStringList arguments) const
    {
        // Prepends --home with the fixture's home to every run, so no run touches a real home; the
        // result carries exit code, output and error.
        return runCli(QStringList{QStringLiteral("--home"), t.home()} + arguments);
    }
};

TEST_F(ZsplitCli, SplitIntoADottedFolderAndRebuildToAPathWithoutExtension)
{
    // The dot is in the folder's name, so the piece names must come from the last path component:
    // --out …/my.docs/copy gives copy.chl and copy.src inside my.docs.
    const QString dotted = work() + QStringLiteral("/my.docs");
    QDir().mkpath(dotted);
    const QByteArray content = pattern(100001);
    const QString file = write(QStringLiteral("report.tar.gz"), content);

    const CliRun split
        = run({QStringLiteral("split"), file, QStringLiteral("--out"), dotted + QStringLiteral("/copy")});
    EXPECT_EQ(split.code, 0) << split.err.toStdString();
    const QString chain = dotted + QStringLiteral("/copy.chl");
    const QString source = dotted + QStringLiteral("/copy.src");
    // The whole standard output is fixed: the load line, the saved-as line and the done line, then
    // one "input -> piece" line for each piece, .src first and .chl second.
    EXPECT_EQ(split.out,
        text::kDataFileLoaded + u'\n' + text::piecesSavedAs(source, chain) + u'\n'
            + text::kDoneProcessingZsplit + u'\n' + file + QStringLiteral(" -> ") + source + u'\n' + file
            + QStringLiteral(" -> ") + chain + u'\n');
    EXPECT_TRUE(split.err.isEmpty());

    // The path given is the path written: no ".dat" is added, as the window adds it.
    const QString back = dotted + QStringLiteral("/back");
    const CliRun rebuild = run({QStringLiteral("rebuild"), source, QStringLiteral("--out"), back});
    EXPECT_EQ(rebuild.code, 0) << rebuild.err.toStdString();
    EXPECT_EQ(rebuild.out,
        text::kSourceFileLoaded + u'\n' + text::kFinishedRebuilding + u'\n' + source + QStringLiteral(" -> ")
            + back + u'\n');
    EXPECT_TRUE(readAll(back) == content);
    EXPECT_FALSE(QFileInfo::exists(back + QStringLiteral(".dat")));
}

TEST_F(ZsplitCli, SplitNamesThePiecesAfterTheFileByDefault)
{
    // A 9-byte input whose name is cut at its first dot: archive.tar.gz gives archive.src and
    // archive.chl. The .src piece holds the middle three bytes "DEF", and the .chl piece is 26
    // bytes long.
    const QString file = write(QStringLiteral("archive.tar.gz"), "ABCDEFGHI");
    EXPECT_EQ(run({QStringLiteral("split"), file}).code, 0);
    EXPECT_EQ(readAll(at(QStringLiteral("archive.src"))), QByteArray("DEF"));
    EXPECT_EQ(readAll(at(QStringLiteral("archive.chl"))).size(), 26);
}

TEST_F(ZsplitCli, ATakenNameFailsWithItsTextAndWritesNothing)
{
    const QString file = write(QStringLiteral("data.bin"), "0123456789");
    write(QStringLiteral("data.chl"), "mine");
    const CliRun split = run({QStringLiteral("split"), file});
    // The taken .chl name fails the split with exit 1 and one error line; the folder still holds
    // only the two files written by the test.
    EXPECT_EQ(split.code, 1);
    EXPECT_EQ(split.err, text::fileExists(at(QStringLiteral("data.chl"))) + u'\n');
    EXPECT_EQ(entries(), QStringList({QStringLiteral("data.bin"), QStringLiteral("data.chl")}));

    // --out p names the pieces p.src and p.chl; rebuilding onto the existing "taken" must fail and
    // leave its content "keep".
    ASSERT_EQ(run({QStringLiteral("split"), file, QStringLiteral("--out"), at(QStringLiteral("p"))}).code, 0);
    write(QStringLiteral("taken"), "keep");
    const CliRun rebuild = run({QStringLiteral("rebuild"), at(QStringLiteral("p.src")),
        QStringLiteral("--out"), at(QStringLiteral("taken"))});
    EXPECT_EQ(rebuild.code, 1);
    EXPECT_EQ(rebuild.err, text::fileExists(at(QStringLiteral("taken"))) + u'\n');
    EXPECT_EQ(readAll(at(QStringLiteral("taken"))), QByteArray("keep"));
}

// A split killed while it writes leaves its staged pieces under names of their own, which the
// next split or rebuild that writes into that folder removes.
TEST_F(ZsplitCli, WhatAKilledSplitLeftIsRemovedByTheNextRunInTheFolder)
{
    // The split is started with QProcess directly so it can be killed, and that needs the binary's
    // path.
    if (qEnvironmentVariableIsEmpty("ORVIN_CLI"))
        GTEST_SKIP() << "ORVIN_CLI is not set";
    QDir().mkpath(at(QStringLiteral("small")));
    // Split first, so small/notes.src and its .chl exist for the rebuild round.
    const QString small = write(QStringLiteral("small/notes.txt"), "0123456789");
    ASSERT_EQ(run({QStringLiteral("split"), small}).code, 0);
    const QString big = at(QStringLiteral("big.bin"));
    {
        QFile out(big);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(qint64(2) << 30)); // sparse: read at once, written slowly enough
    }
    // Leftover staged pieces are hidden files named .zsplit-*.part in the work folder;
    // QDir::Hidden is needed for names that start with a dot.
    const auto staged = [this] {
        return QDir(work()).entryInfoList({QStringLiteral(".zsplit-*.part")}, QDir::Files | QDir::Hidden);
    };
    // Two rounds, each killing a split of big.bin into "cut". The first round is followed by a
    // split and the second by a rebuild. The again.* pieces from round one are still there in
    // round two.
    for (const bool nextIsSplit : {true, false}) {
        SCOPED_TRACE(nextIsSplit ? "split" : "rebuild");
        QProcess process;
        process.start(qEnvironmentVariable("ORVIN_CLI"),
            {QStringLiteral("--home"), t.home(), QStringLiteral("split"), big, QStringLiteral("--out"),
                at(QStringLiteral("cut"))});
        ASSERT_TRUE(process.waitForStarted());
        // True once any staged file has bytes, so the kill lands while pieces are being written
        // rather than before they exist.
        const auto writing = [&] {
            for (const QFileInfo& file : staged()) {
                if (file.size() > 0)
                    return true;
            }
            return false;
        };
        // Up to 1000 checks of 10 ms, about ten seconds.
        for (int i = 0; i < 1000 && !writing(); ++i)
            QThread::msleep(10);
        ASSERT_TRUE(writing()) << "the split never started writing";
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(staged().size(), 2) << "one staged file for each piece";
        EXPECT_FALSE(QFile::exists(at(QStringLiteral("cut.chl"))));
        EXPECT_FALSE(QFile::exists(at(QStringLiteral("cut.src"))));

        // Both follow-up runs write into the work folder: the split's --out "again" and the
        // rebuild's --out back.dat, although the rebuild reads its source from small/.
        const CliRun next = nextIsSplit
            ? run({QStringLiteral("split"), small, QStringLiteral("--out"), at(QStringLiteral("again"))})
            : run({QStringLiteral("rebuild"), at(QStringLiteral("small/notes.src")), QStringLiteral("--out"),
                at(QStringLiteral("back.dat"))});
        EXPECT_EQ(next.code, 0) << next.err.toStdString();
        EXPECT_TRUE(staged().isEmpty());
        // big.bin survives, and no cut.* piece ever appears.
        EXPECT_EQ(entries(),
            nextIsSplit ? QStringList(
                {QStringLiteral("again.chl"), QStringLiteral("again.src"), QStringLiteral("big.bin")})
                        : QStringList({QStringLiteral("again.chl"), QStringLiteral("again.src"),
                            QStringLiteral("back.dat"), QStringLiteral("big.bin")}));
    }
}

TEST_F(ZsplitCli, FailuresExitWithOneAndTheirTexts)
{
    const QString empty = write(QStringLiteral("empty.bin"), {});
    // An empty input is refused with exit 1, and its text goes to standard output, not standard
    // error.
    const CliRun invalid = run({QStringLiteral("split"), empty});
    EXPECT_EQ(invalid.code, 1);
    EXPECT_EQ(invalid.out, text::kInvalidFileAborted + u'\n');

    write(QStringLiteral("lone.src"), "DEF");
    // A .src without its .chl fails with the missing-piece text naming CHL.
    const CliRun missing = run({QStringLiteral("rebuild"), at(QStringLiteral("lone.src")),
        QStringLiteral("--out"), at(QStringLiteral("x"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, text::pieceMissing(QStringLiteral("CHL")) + u'\n');
}

TEST_F(ZsplitCli, UsageErrorsExitWithTwo)
{
    // Missing input, a second input, --out without a value, an unknown option, rebuild without
    // --out, rebuild from a .chl and a dotted .src name must each exit with 2 and print usage.
    const QStringList cases[] = {
        {QStringLiteral("split")},
        {QStringLiteral("split"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("split"), QStringLiteral("a"), QStringLiteral("--out")},
        {QStringLiteral("split"), QStringLiteral("a"), QStringLiteral("--force")},
        {QStringLiteral("rebuild"), QStringLiteral("a.src")},
        {QStringLiteral("rebuild"), QStringLiteral("a.chl"), QStringLiteral("--out"), QStringLiteral("b")},
        // "b.src" after the first ".": the window's "D&o" splits such a file, it is no piece.
        {QStringLiteral("rebuild"), QStringLiteral("a.b.src"), QStringLiteral("--out"), QStringLiteral("b")},
    };
    for (const QStringList& arguments : cases) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.code, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage"))) << result.err.toStdString();
    }
}

} // namespace
} // namespace orvin::test
