/*
 * Tests how names that Qt has decoded, where odd bytes may have been lost, are traced back to the
 * names really on disk. realNameFor lists the folder and reports Found, Missing or Ambiguous,
 * giving back the Qt path unchanged when it did not find the name. qtFormOf gives the form Qt
 * shows, nearestQtFolder walks up to the nearest folder whose name is UTF-8, and fileUrl and
 * localPathOf carry raw name bytes through file URLs.
 */
#include "platform/QtNames.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"

#include "support/OddNames.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin::platform {
namespace {

using test::PrintTo;

struct RealNameRow {
    const char* name;
    QList<QByteArray> files; // made below the test's folder, parents included
    QByteArray shown; // the name Qt showed, as the bytes it came from
    RealName::Match match;
};

class RealNames : public ::testing::TestWithParam<RealNameRow> {
protected:
    // Cleanup goes through raw byte paths, because the tree holds names that are not UTF-8.
    ~RealNames() override { test::removeRawTree(QFile::encodeName(dir.path())); }
    QTemporaryDir dir;
};

TEST_P(RealNames, AreFoundByTheFormQtShowsThemIn)
{
    const RealNameRow& row = GetParam();
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    for (const QByteArray& file : row.files) {
        const QByteArray path = root + '/' + file;
        // The parent folder is decoded with nameFromNative, so odd bytes in a folder name survive
        // while it is created.
        ASSERT_TRUE(makeFolderPath(nameFromNative(path.left(path.lastIndexOf('/')))));
        // Each file holds its own relative name, so reading it shows which file was actually
        // found.
        test::writeRawFile(path, file);
        ASSERT_TRUE(test::rawExists(path)) << file.constData();
    }
    // qtPath is the form Qt shows, decoded from the bytes in its own lossy way.
    const QString qtPath = QFile::decodeName(root + '/' + row.shown);

    const RealName real = realNameFor(qtPath);

    EXPECT_EQ(real.match, row.match);
    if (row.match == RealName::Match::Found) {
        // The found path encodes to the exact bytes of the name on disk.
        EXPECT_EQ(nativePath(real.path), root + '/' + row.shown);
        EXPECT_EQ(test::readRawFile(nativePath(real.path)), row.shown);
        EXPECT_EQ(qtFormOf(real.path), qtPath);
    } else {
        // On Missing or Ambiguous, the Qt path is given back as it came in.
        EXPECT_EQ(real.path, qtPath);
    }
}

// In "Latin1", the plain "cafe.txt" beside the odd name must not be taken for it. In
// "OtherOddByte", two names that differ only in one odd byte both fit the shown form, so the
// result is Ambiguous.
INSTANTIATE_TEST_SUITE_P(Names, RealNames,
    ::testing::Values(RealNameRow{"Utf8", {"caf\xc3\xa9.txt"}, "caf\xc3\xa9.txt", RealName::Match::Found},
        RealNameRow{"Latin1", {"caf\xe9.txt", "cafe.txt"}, "caf\xe9.txt", RealName::Match::Found},
        RealNameRow{"LoneContinuation", {"a\x80z.txt"}, "a\x80z.txt", RealName::Match::Found},
        RealNameRow{"ShiftJis", {"\x93\xfa\x96\x7b.txt"}, "\x93\xfa\x96\x7b.txt", RealName::Match::Found},
        RealNameRow{"HiddenFile", {".caf\xe9"}, ".caf\xe9", RealName::Match::Found},
        RealNameRow{"OddFolderAndFile", {"d\xe9/caf\xe9.txt", "d\xe9/x.txt"}, "d\xe9/caf\xe9.txt",
            RealName::Match::Found},
        RealNameRow{"OddFolderOnly", {"d\xe9/plain.txt"}, "d\xe9/plain.txt", RealName::Match::Found},
        RealNameRow{"GoneSince", {"cafe.txt"}, "caf\xe9.txt", RealName::Match::Missing},
        RealNameRow{
            "OtherOddByte", {"caf\xe9.txt", "caf\xe8.txt"}, "caf\xe9.txt", RealName::Match::Ambiguous},
        // A name holding U+FFFD itself is what Qt shows, though an odd name looks the same.
        RealNameRow{"ReplacementCharacterItself", {"caf\xe9.txt", "caf\xef\xbf\xbd.txt"},
            "caf\xef\xbf\xbd.txt", RealName::Match::Found},
        RealNameRow{
            "AmbiguousFolder", {"d\xe9/a.txt", "d\xe8/a.txt"}, "d\xe9/a.txt", RealName::Match::Ambiguous}),
    ::testing::PrintToStringParamName());

TEST(RealName, OfARelativePathListsTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::writeRawFile(QFile::encodeName(dir.path()) + "/caf\xe9.txt", "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // A relative name is looked up in the current folder.
    const RealName real = realNameFor(QFile::decodeName("caf\xe9.txt"));
    // The old folder is restored before the tree is removed, so the process is not left in a
    // deleted folder.
    QDir::setCurrent(before);
    test::removeRawTree(QFile::encodeName(dir.path()));
    EXPECT_EQ(real.match, RealName::Match::Found);
    // The found path stays relative.
    EXPECT_EQ(nativePath(real.path), QByteArray("caf\xe9.txt"));
}

TEST(NearestQtFolder, IsThePathOrTheNearestFolderAboveWhoseNameIsUtf8)
{
    const struct {
        const char* name;
        QByteArray path;
        QByteArray nearest;
    } cases[] = {
        {"utf-8", "/a/caf\xc3\xa9", "/a/caf\xc3\xa9"},
        {"odd folder inside", "/a/d\xe9/b", "/a"},
        {"odd folder at the root", "/d\xe9", "/"},
        {"empty", "", ""},
    };
    // "/a/d\xe9/b" gives "/a": everything from the odd folder down is dropped. At the root the
    // answer is "/", and an empty path stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nativePath(nearestQtFolder(nameFromNative(c.path))), c.nearest);
    }
}

class FileUrls : public ::testing::TestWithParam<test::OddName> { };

TEST_P(FileUrls, CarryTheNamesBytes)
{
    // The folder part also holds a space and an odd byte, so both must survive in the URL next to
    // each odd file name.
    const QByteArray bytes = "/tmp/dir \xe9/" + GetParam().bytes;
    const QString path = nameFromNative(bytes);
    const QUrl url = fileUrl(path);
    EXPECT_TRUE(url.isValid());
    EXPECT_TRUE(url.isLocalFile());
    // Through text as a drop's uri-list or a command line carries it.
    const QUrl read(QString::fromLatin1(url.toEncoded()));
    const std::optional<QString> back = localPathOf(read);
    ASSERT_TRUE(back);
    EXPECT_EQ(nativePath(*back), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileUrls, ::testing::ValuesIn(test::oddFileNames()), ::testing::PrintToStringParamName());

TEST(FileUrl, OfAUtf8NameIsQtsOwnAndOtherAddressesAreNoLocalPath)
{
    const QString path = QStringLiteral("/tmp/caf\u00e9 #1.txt");
    // For a UTF-8 path, fileUrl gives the same URL as QUrl::fromLocalFile.
    EXPECT_EQ(fileUrl(path), QUrl::fromLocalFile(path));
    EXPECT_EQ(localPathOf(QUrl(QStringLiteral("file:///tmp/caf%C3%A9%20%231.txt"))), path);
    // A percent escape that is not UTF-8 still gives back its raw byte.
    EXPECT_EQ(nativePath(*localPathOf(QUrl(QStringLiteral("file:///tmp/caf%E9.txt")))),
        QByteArray("/tmp/caf\xe9.txt"));
    // A URL that is not a file address has no local path.
    EXPECT_EQ(localPathOf(QUrl(QStringLiteral("https://example.org/a.txt"))), std::nullopt);
}

} // namespace
} // namespace orvin::platform
