/*
 * Checks appendToFile from the caller's side. Two appends land one after the other in a file that
 * group and others cannot read. A link, a dangling link, a FIFO or a folder planted at the name
 * makes the call fail with an error text and writes nowhere. On a nearly full small tmpfs, a
 * record that does not fit is refused whole. Each test works in a folder of its own, and all
 * results are judged by the bytes test::readAll finds.
 */
#include "platform/AppendFile.h"
#include "support/TestContext.h"
#include "support/TinyDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvin {
namespace {

TEST(AppendFile, CreatesTheFileForItsOwnerAndAppendsToIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(appendToFile(path, "one\r\n"));
    ASSERT_TRUE(appendToFile(path, "two\r\n"));
    EXPECT_EQ(test::readAll(path), "one\r\ntwo\r\n");
    // Only the group and other read bits are masked out and compared with no permissions, so the
    // owner's bits may be anything.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// What someone else may have put at the name: the entry goes nowhere and the call does not
// hang on a FIFO nobody reads.
TEST(AppendFile, RefusesALinkAFifoAndAFolderAtTheName)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("victim"));
    // The target holds "kept" before any case runs, so the check after the loop shows that neither
    // link case wrote through to it.
    ASSERT_TRUE(appendToFile(target, "kept"));
    const struct {
        const char* name;
        std::function<bool(const QString& path)> plant;
    } cases[] = {
        {"link to a file", [&](const QString& path) { return QFile::link(target, path); }},
        {"dangling link",
            [&](const QString& path) { return QFile::link(dir.filePath(QStringLiteral("none")), path); }},
        {"fifo",
            [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plants at a name made from its label, for example "dangling link" becomes
        // "dangling_link", so the four entries never collide.
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'_'));
        ASSERT_TRUE(c.plant(path));
        QString error;
        EXPECT_FALSE(appendToFile(path, "record", &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(test::readAll(target), "kept");
    // The dangling link points at "none", so appending through the link would have created that
    // file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

TEST(AppendFile, AFullDiskLeavesNoHalfEntry)
{
    test::TinyDisk disk;
    if (!disk.valid())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString path = disk.path() + QStringLiteral("/log.txt");
    ASSERT_TRUE(appendToFile(path, "first\r\n"));
    disk.fill(100);
    QString error;
    // The 8192-byte record cannot fit once the disk is filled, and the read below shows that not
    // even a prefix of it stayed behind.
    EXPECT_FALSE(appendToFile(path, QByteArray(8192, 'x'), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readAll(path), "first\r\n");
}

} // namespace
} // namespace orvin
