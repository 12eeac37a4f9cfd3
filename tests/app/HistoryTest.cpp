/*
 * Checks RecentFiles and PathHistory as stored lists. It covers how entries are added, capped and
 * de-duplicated, and how they are saved with CRLF line ends and an "Empty" placeholder. It also
 * covers how they load back, including folder names whose bytes are not UTF-8, files in
 * Windows-1252 and oversized path files cut at kLoadLimit.
 */
#include "app/History.h"
#include "platform/NativeName.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvin {
namespace {

// Both ends are included; for example files(2, 11) gives the ten names /f/2.txt to /f/11.txt.
QStringList files(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("/f/%1.txt").arg(i);
    return list;
}

TEST(RecentFiles, KeepsTheTenNewestWithoutDuplicates)
{
    test::TestContext t;
    const QString file = t.context.recentFilesPath();
    RecentFiles recent;
    // A new list shows the placeholder entry rather than being empty.
    EXPECT_EQ(recent.entries(), QStringList{kEmptyEntry});
    // Eleven adds into a ten-entry list push out /f/1.txt, leaving files(2, 11).
    for (const QString& f : files(1, 11))
        recent.add(f, file, false);
    EXPECT_EQ(recent.entries(), files(2, 11)) << "the oldest drops, file 2 at the top";

    // The list is full, so its oldest entry /f/2.txt drops even though /f/5.txt is not added
    // again, leaving nine entries.
    recent.add(QStringLiteral("/f/5.txt"), file, false);
    EXPECT_EQ(recent.entries(), files(3, 11)) << "a full list drops its oldest even for a duplicate";

    recent.add(QStringLiteral("/f/7.txt"), file, false);
    EXPECT_EQ(recent.entries(), files(3, 11)) << "a duplicate in a short list changes nothing";

    // The case differs, so this is a new entry; true also saves, which makes the file exist.
    recent.add(QStringLiteral("/F/7.TXT"), file, true);
    EXPECT_EQ(recent.entries().last(), QStringLiteral("/F/7.TXT")) << "case-sensitive";
    EXPECT_TRUE(QFile::exists(file));
}

TEST(RecentFiles, SaveAndLoadRoundTripAndEmptyLoadsEmpty)
{
    test::TestContext t;
    const QString file = t.context.recentFilesPath();
    RecentFiles empty;
    // An empty list is written as the placeholder, and loading that placeholder yields an empty
    // list, not an entry.
    ASSERT_TRUE(empty.save(file));
    EXPECT_EQ(test::readAll(file), "Empty\r\n");
    RecentFiles loadedEmpty;
    loadedEmpty.load(file);
    EXPECT_TRUE(loadedEmpty.isEmpty());

    RecentFiles recent;
    for (const QString& f : files(1, 3))
        recent.add(f, file, false);
    ASSERT_TRUE(recent.save(file));
    RecentFiles loaded;
    loaded.load(file);
    EXPECT_EQ(loaded.entries(), files(1, 3));

    RecentFiles missing;
    missing.load(t.home() + QStringLiteral("/nothing.dat"));
    EXPECT_TRUE(missing.isEmpty());
}

TEST(PathHistory, AddsFoldersOnceIgnoringCaseAndAppendsToItsFile)
{
    test::TestContext t;
    const QString file = t.context.pathHistoryPath();
    PathHistory history;
    // PathHistory compares without case, so the second add is dropped, and each accepted add
    // appends one line to the file.
    history.add(QStringLiteral("/Media/Data"), file);
    history.add(QStringLiteral("/media/data"), file);
    history.add(QStringLiteral("/srv/a,b"), file);
    EXPECT_EQ(history.entries(), (QStringList{QStringLiteral("/Media/Data"), QStringLiteral("/srv/a,b")}));
    EXPECT_EQ(test::readAll(file), "/Media/Data\r\n/srv/a,b\r\n");

    PathHistory next;
    ASSERT_TRUE(next.load(file));
    // Loading splits at commas, so the saved "/srv/a,b" comes back as two entries.
    EXPECT_EQ(next.entries(),
        (QStringList{QStringLiteral("/Media/Data"), QStringLiteral("/srv/a"), QStringLiteral("b")}))
        << "a comma splits a folder name at the next start";

    PathHistory cleared;
    cleared.clear();
    ASSERT_TRUE(cleared.save(file));
    EXPECT_EQ(test::readAll(file), "Empty\r\n");
}

using test::PrintTo;

struct FolderRow {
    const char* name;
    QByteArray bytes; // the folder's name as the file system holds it
};

class HistoryNames : public ::testing::TestWithParam<FolderRow> { };

// Both lists are written in UTF-8 (a name that is not UTF-8 as its own bytes) and read back
// after a restart as the same folders, never as menu entries that lead nowhere.
TEST_P(HistoryNames, ComeBackAfterARestartAsTheSameFolders)
{
    test::TestContext t;
    const QByteArray folder = QFile::encodeName(t.home()) + '/' + GetParam().bytes;
    // The folder is made from the raw bytes, so it really exists under the name the file system
    // holds.
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // nameFromNative turns the bytes into a QString; nativePath must turn that back into the same
    // bytes.
    const QString path = platform::nameFromNative(folder);

    PathHistory paths;
    paths.add(path, t.context.pathHistoryPath());
    RecentFiles recent;
    recent.add(path, t.context.recentFilesPath(), true);
    // Each file holds the folder's exact bytes and a CRLF.
    EXPECT_EQ(test::readAll(t.context.pathHistoryPath()), folder + "\r\n");
    EXPECT_EQ(test::readAll(t.context.recentFilesPath()), folder + "\r\n");

    PathHistory nextPaths;
    ASSERT_TRUE(nextPaths.load(t.context.pathHistoryPath()));
    RecentFiles nextRecent;
    nextRecent.load(t.context.recentFilesPath());
    ASSERT_EQ(nextPaths.entries().size(), 1);
    ASSERT_EQ(nextRecent.entries().size(), 1);
    EXPECT_EQ(platform::nativePath(nextPaths.entries().first()), folder);
    EXPECT_EQ(platform::nativePath(nextRecent.entries().first()), folder);
}

// The row names describe the cases: valid UTF-8 in two scripts, a name with bytes that are not
// UTF-8, and a mix.
INSTANTIATE_TEST_SUITE_P(Folders, HistoryNames,
    ::testing::Values(FolderRow{"Japanese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e dir"},
        FolderRow{"Cyrillic", "\xd0\x9f\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0"},
        FolderRow{"Latin1NotUtf8",
            "Gr\xfc\xdf"
            "e"},
        FolderRow{"MixedWithOddBytes", "\xe6\x97\xa5 \xff"}),
    ::testing::PrintToStringParamName());

TEST(PathHistory, ReadsAWindows1252FileOfAnOlderVersion)
{
    test::TestContext t;
    const QString file
        = t.writeFile(QStringLiteral("/Config/Paths.dat"), "/home/ann/M\xfcller\r\n/srv/\x80\r\n");
    PathHistory history;
    ASSERT_TRUE(history.load(file));
    EXPECT_EQ(history.entries(), (QStringList{QStringLiteral("/home/ann/Müller"), QStringLiteral("/srv/€")}));
}

// A path history file that grew without end (or was made huge) gives the menu its first
// entries only.
TEST(PathHistory, LoadsNoMoreThanItsLimitFromAHugeFile)
{
    test::TestContext t;
    const QString file = t.context.pathHistoryPath();
    QByteArray content;
    // The file gets 500 lines beyond the limit.
    for (int i = 0; i < PathHistory::kLoadLimit + 500; ++i)
        content += "/folder/" + QByteArray::number(i) + "\r\n";
    t.writeFile(QStringLiteral("/Config/Paths.dat"), content);
    PathHistory history;
    ASSERT_TRUE(history.load(file));
    // Only the first kLoadLimit lines are kept, in file order, so the last kept entry is numbered
    // kLoadLimit - 1.
    ASSERT_EQ(history.entries().size(), PathHistory::kLoadLimit);
    EXPECT_EQ(history.entries().first(), QStringLiteral("/folder/0"));
    EXPECT_EQ(history.entries().last(), QStringLiteral("/folder/%1").arg(PathHistory::kLoadLimit - 1));
}

} // namespace
} // namespace orvin
