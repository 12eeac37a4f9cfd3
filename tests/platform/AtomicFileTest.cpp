/*
 * Exercises saveFileAtomically and AtomicFile, which write new content into a staged file beside
 * the target and only put it in place on commit. The calls go in order: open, then write, then
 * commit or commitNew. Destroying the object, or calling cancel, leaves the target as it was. The
 * tests cover a half-written or cancelled write, a full disk, a missing folder, links planted at
 * the target or at the staged name, and two writers of one target. They also cover commitNew
 * refusing a taken name, platform::moveNoReplace across file systems keeping the modification
 * time, and removeAbandonedStagedFiles clearing leftovers but not a live writer's file.
 */
#include "platform/AtomicFile.h"
#include "platform/FileTimes.h"
#include "support/TestContext.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(AtomicFile, ReplacesTheTargetWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.bin");
    ASSERT_TRUE(saveFileAtomically(path, "old"));
    ASSERT_TRUE(saveFileAtomically(path, "new content"));
    EXPECT_EQ(test::readAll(path), "new content");
    // The listing holds only file.bin, so the first save's content was not kept beside the new
    // one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file.bin")});
}

TEST(AtomicFile, CancelledOrUncommittedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.bin");
    ASSERT_TRUE(saveFileAtomically(path, "old"));
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("partial"));
    } // destroyed without commit
    EXPECT_EQ(test::readAll(path), "old");
    // One entry means the destroyed writer's partial data never became a second regular file next
    // to the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(AtomicFile, LongStreamWrittenInUnevenPiecesArrivesWhole)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/long.bin");
    // 21 MiB plus 13 bytes, which is 22020109 bytes, so the stream does not end on a round size.
    QByteArray content(21 * 1024 * 1024 + 13, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 4093);
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    // Piece sizes run 1, 4, 13, 40, 121, 364 and so on, tripling until the modulo wraps them.
    // std::min clips the last piece to what remains.
    for (qsizetype at = 0, piece = 1; at < content.size(); at += piece, piece = piece * 3 % 1000003 + 1)
        ASSERT_TRUE(file.write(content.constData() + at, std::min(piece, content.size() - at)));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(test::readAll(path), content);
}

TEST(AtomicFile, FailsWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    QString error;
    // Two folder levels are missing, so the staged file cannot even be created beside the target.
    EXPECT_FALSE(saveFileAtomically(dir.path() + QStringLiteral("/no/such/file"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, FullDiskFailsAndKeepsTheOldFileWhole)
{
    test::TinyDisk disk;
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString path = disk.path() + QStringLiteral("/file.bin");
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(saveFileAtomically(path, old));
    // The old 3000-byte file must survive the failed 10000-byte replacement, because the new
    // content only ever went to a staged file.
    disk.fill(2048);

    QString error;
    EXPECT_FALSE(saveFileAtomically(path, QByteArray(10000, 'n'), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readAll(path), old);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files).size(), 2) << "file.bin and the ballast only";
}

// Hidden and system entries are listed too, so a dot-prefixed staged file left behind would show
// up, unlike in a plain Files listing.
QStringList allEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(AtomicFile, LinkPlantedAtTheTargetIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir;
    const QString victim = dir.path() + QStringLiteral("/elsewhere.txt");
    ASSERT_TRUE(saveFileAtomically(victim, "precious"));
    QDir().mkpath(dir.path() + QStringLiteral("/Config"));
    const QString path = dir.path() + QStringLiteral("/Config/store.json");
    // The target name is a link to another file, and the save must not follow it.
    ASSERT_TRUE(QFile::link(victim, path));

    ASSERT_TRUE(saveFileAtomically(path, "settings"));
    EXPECT_EQ(test::readAll(victim), "precious");
    // The link itself was replaced by a regular file holding the new content.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(test::readAll(path), "settings");
}

TEST(AtomicFile, TwoWritersOfOneTargetEachStageAFileOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/TMP.txt");
    AtomicFile first(path);
    AtomicFile second(path);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    // Each writer creates its own staged file, so neither one overwrites the other's bytes.
    EXPECT_NE(first.stagedPath(), second.stagedPath());
    ASSERT_TRUE(first.write("first run"));
    ASSERT_TRUE(second.write("second run"));
    // finish completes the staged file without moving it, which is why its bytes can be read at
    // the staged path just below.
    ASSERT_TRUE(first.finish());
    EXPECT_EQ(test::readAll(first.stagedPath()), "first run");
    EXPECT_EQ(first.commitNew(dir.path() + QStringLiteral("/one.txt")), platform::MoveResult::Moved);
    EXPECT_EQ(second.commitNew(dir.path() + QStringLiteral("/two.txt")), platform::MoveResult::Moved);
    EXPECT_EQ(test::readAll(dir.path() + QStringLiteral("/one.txt")), "first run");
    EXPECT_EQ(test::readAll(dir.path() + QStringLiteral("/two.txt")), "second run");
    // Only the two committed names remain: both staged files were moved away, and TMP.txt itself
    // was never created.
    EXPECT_EQ(allEntries(dir.path()), QStringList({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
}

TEST(AtomicFile, StagedFileIsCreatedExclusivelyEvenWhereALinkWaits)
{
    QTemporaryDir dir;
    AtomicFile file(dir.path() + QStringLiteral("/out.bin"));
    ASSERT_TRUE(file.open());
    const QString staged = file.stagedPath();
    // The staged file is a dot name in the target's folder.
    EXPECT_TRUE(QFileInfo(staged).fileName().startsWith(u'.'));
    file.cancel();
    // Someone plants a link at the very name: opening again never writes through it.
    const QString victim = dir.path() + QStringLiteral("/victim");
    ASSERT_TRUE(saveFileAtomically(victim, "untouched"));
    // The link takes the exact name the cancelled writer staged to.
    ASSERT_TRUE(QFile::link(victim, staged));
    AtomicFile again(dir.path() + QStringLiteral("/out.bin"));
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.write("data"));
    ASSERT_TRUE(again.commit());
    // Writing and committing through a fresh writer left the link's target untouched.
    EXPECT_EQ(test::readAll(victim), "untouched");
}

TEST(AtomicFile, CommitNewRefusesATakenNameAndKeepsTheStagedFileForAnother)
{
    QTemporaryDir dir;
    const QString taken = dir.path() + QStringLiteral("/0.meo");
    ASSERT_TRUE(saveFileAtomically(taken, "someone else's"));
    AtomicFile file(dir.path() + QStringLiteral("/protect.part"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("mine"));
    // Taken reports that the destination already exists. The existing file is not overwritten, and
    // the staged data stays for another try.
    EXPECT_EQ(file.commitNew(taken), platform::MoveResult::Taken);
    EXPECT_EQ(test::readAll(taken), "someone else's");
    // The same staged file still commits under a free name, carrying "mine".
    EXPECT_EQ(file.commitNew(dir.path() + QStringLiteral("/1.meo")), platform::MoveResult::Moved);
    EXPECT_EQ(test::readAll(dir.path() + QStringLiteral("/1.meo")), "mine");
}

TEST(AtomicFile, MoveAcrossFileSystemsKeepsTheModificationTime)
{
    // The temporary folder and the tmpfs are two file systems, so moveNoReplace cannot simply
    // rename between them.
    test::TinyDisk disk(1024);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a second file system; scripts/test runs it as root, as CI does";
    QTemporaryDir dir;
    const QString from = dir.path() + QStringLiteral("/staged");
    ASSERT_TRUE(saveFileAtomically(from, "protected bytes"));
    const timespec dated{1577836800, 0}; // 1 January 2020
    ASSERT_TRUE(platform::setModifiedAt(from, dated));

    const QString to = disk.path() + QStringLiteral("/0.meo");
    ASSERT_EQ(platform::moveNoReplace(from, to), platform::MoveResult::Moved);
    const auto modified = platform::modifiedAt(to);
    ASSERT_TRUE(modified);
    // Only whole seconds are compared.
    EXPECT_EQ(modified->tv_sec, dated.tv_sec);
    EXPECT_EQ(test::readAll(to), "protected bytes");
    // The source is gone after the move, as after a rename.
    EXPECT_FALSE(QFile::exists(from));
}

TEST(AtomicFile, AbandonedStagedFilesAreRemovedButALiveWritersIsNot)
{
    QTemporaryDir dir;
    AtomicFile live(dir.path() + QStringLiteral("/protect.part"));
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(saveFileAtomically(dir.path() + QStringLiteral("/.protect-dead.part"), "left by kill -9"));
    ASSERT_TRUE(saveFileAtomically(dir.path() + QStringLiteral("/0.meo"), "a protected file"));

    // The pattern matches staged names of the "protect.part" target. Only the dead one is removed
    // and counted, and 0.meo does not match at all.
    EXPECT_EQ(removeAbandonedStagedFiles(dir.path(), QStringLiteral(".protect-*.part")), 1);
    EXPECT_TRUE(QFile::exists(live.stagedPath()));
    // The listing shows exactly the live writer's staged file and 0.meo.
    EXPECT_EQ(allEntries(dir.path()),
        QStringList({QFileInfo(live.stagedPath()).fileName(), QStringLiteral("0.meo")}));
}

} // namespace
} // namespace orvin
