#include "platform/AtomicFile.h"
#include "support/TestContext.h"
#include "support/TinyDisk.h"

#include <QDir>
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(AtomicFile, FailsWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    QString error;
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
    disk.fill(2048);

    QString error;
    EXPECT_FALSE(saveFileAtomically(path, QByteArray(10000, 'n'), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readAll(path), old);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files).size(), 2) << "file.bin and the ballast only";
}

} // namespace
} // namespace orvin
