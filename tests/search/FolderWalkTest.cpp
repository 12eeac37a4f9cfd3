/*
 * Tests FolderWalk, which walks one or more root folders in steps and returns matching files with
 * the root each came from. Tables check which names each MatchMode finds. Fixtures check the order
 * of visits, that a step with no time left resumes where it stopped, and that large folders, trees
 * deeper than the path limit and more waiting folders than kHeldFolders are walked fully. Other
 * tests check raw byte names and that a walk stays on its root's volume.
 */
#include "search/FolderWalk.h"

#include "support/QtPrinters.h"
#include "support/RowNames.h"
#include "support/SearchTree.h"

#include "platform/NativeName.h"
#include "support/OddNames.h"

#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// Just the paths, for comparing against lists that carry no roots.
QStringList pathsOf(const QList<FoundFile>& found)
{
    QStringList paths;
    for (const FoundFile& file : found)
        paths << file.path;
    return paths;
}

// A keyword, a mode and the tree-relative files they must find in the SearchTree, plus one extra
// file whose name has a non-ASCII capital.
struct MatchCase {
    const char* name;
    const char* keyword;
    MatchMode mode;
    QStringList expected; // relative to the tree, in any order
};

class FolderWalkMatching : public ::testing::TestWithParam<MatchCase> { };

TEST_P(FolderWalkMatching, FindsExactlyTheExpectedFiles)
{
    const MatchCase& c = GetParam();
    test::SearchTree tree;
    // The extra name used by the NonAsciiIgnoresCase row.
    test::writeFiles(tree.root(), {QStringLiteral("docs/Ärger.TXT")});
    FolderWalk walk(KeywordMatcher(QString::fromUtf8(c.keyword), c.mode), {tree.root()});
    QStringList found = tree.relative(pathsOf(walk.runToEnd()));
    QStringList expected = c.expected;
    // Both sides are sorted, since order is tested by the fixture below.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

const QString kReport = QStringLiteral("Report.DOC");
const QString kReport1 = QStringLiteral("report1.doc");
const QString kDeepReport = QStringLiteral("docs/deeper/REPORT.doc");
const QString kReadme = QStringLiteral("README");
const QString kReadmeMd = QStringLiteral("readme.md");
const QString kDockerfile = QStringLiteral("Dockerfile");
const QString kArchive = QStringLiteral("archive.tar.gz");

// Worked rows: in Exact, report.doc finds Report.DOC and REPORT.doc but not report1.doc, while
// MatchExtension also takes report1.doc. With a dotless keyword such as doc, MatchExtension finds
// only dotless names containing it, here Dockerfile. The extension is everything after the first
// dot, so .tar.gz finds archive.tar.gz and a.gz does not.
INSTANTIATE_TEST_SUITE_P(KeywordsAndModes, FolderWalkMatching,
    ::testing::Values(MatchCase{"ExactIgnoresCaseAndNotLongerNames", "report.doc", MatchMode::Exact,
                          {kReport, kDeepReport}},
        MatchCase{"ExtensionAndNamePart", "report.doc", MatchMode::MatchExtension,
            {kReport, kReport1, kDeepReport}},
        MatchCase{"ContainsWholeKeyword", "report.doc", MatchMode::Contains, {kReport, kDeepReport}},
        MatchCase{"ContainsAnywhereInTheName", "doc", MatchMode::Contains,
            {kReport, kReport1, kDockerfile, QStringLiteral("docs/manual.doc"),
                QStringLiteral("docs/Doctor.txt"), kDeepReport}},
        MatchCase{"ExactWithoutExtensionNeedsDotlessName", "doc", MatchMode::Exact, {}},
        MatchCase{"EmptyExtensionMatchesDotlessNames", "doc", MatchMode::MatchExtension, {kDockerfile}},
        MatchCase{"ExactFindsDotlessName", "readme", MatchMode::Exact, {kReadme}},
        MatchCase{"ContainsFindsBoth", "readme", MatchMode::Contains, {kReadme, kReadmeMd}},
        MatchCase{"ExtensionOfDotlessName", "readme", MatchMode::MatchExtension, {kReadme}},
        MatchCase{"ExactDoubleExtension", "archive.tar.gz", MatchMode::Exact, {kArchive}},
        MatchCase{"ExtensionIsAllAfterTheFirstDot", ".tar.gz", MatchMode::MatchExtension, {kArchive}},
        MatchCase{"LastExtensionAloneIsNotTheExtension", "a.gz", MatchMode::MatchExtension, {}},
        MatchCase{"ContainsIgnoresCase", "TAR", MatchMode::Contains, {kArchive}},
        MatchCase{"NonAsciiIgnoresCase", "ärger.txt", MatchMode::Exact, {QStringLiteral("docs/Ärger.TXT")}}),
    ::testing::PrintToStringParamName());

// Each folder holds a file named after it, so the results show the order of the visits.
class FolderWalkOrder : public ::testing::Test {
protected:
    FolderWalkOrder()
    {
        // Numbers sort by value where the locale's collation knows them; the C locale sorts
        // plain text, in the tree and here alike.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Files are written out of order so the walk's own order shows; eight folders in all, the
        // root included.
        test::writeFiles(dir.path(),
            {QStringLiteral("top.txt"), QStringLiteral("c/c.txt"), QStringLiteral("b/b10/b10.txt"),
                QStringLiteral("b/b10/x/x.txt"), QStringLiteral("b/b2/b2.txt"), QStringLiteral("b/b.txt"),
                QStringLiteral("A/deep/deep.txt"), QStringLiteral("A/A.txt")});
    }
    ~FolderWalkOrder() override { QLocale::setDefault(previous); }
    QStringList relative(const QList<FoundFile>& found) const
    {
        QStringList names;
        for (const QString& path : pathsOf(found))
            names << path.mid(dir.path().size() + 1);
        return names;
    }

    // Initialised before the constructor body sets a new default, so it holds the locale the
    // destructor restores.
    const QLocale previous;
    QTemporaryDir dir;
    // A folder's own file comes before its subfolders, and siblings go A, b, c, with b2 before b10
    // under the English collation.
    const QStringList expected = {QStringLiteral("top.txt"), QStringLiteral("A/A.txt"),
        QStringLiteral("A/deep/deep.txt"), QStringLiteral("b/b.txt"), QStringLiteral("b/b2/b2.txt"),
        QStringLiteral("b/b10/b10.txt"), QStringLiteral("b/b10/x/x.txt"), QStringLiteral("c/c.txt")};
};

TEST_F(FolderWalkOrder, VisitsParentsFirstSiblingsInTreeOrderEachOnce)
{
    FolderWalk walk(KeywordMatcher(QStringLiteral(".txt"), MatchMode::MatchExtension), {dir.path()});
    EXPECT_EQ(relative(walk.runToEnd()), expected);
    EXPECT_TRUE(walk.done());
}

TEST_F(FolderWalkOrder, StepsWithNoTimeLeftResumeWhereTheyStopped)
{
    FolderWalk walk(KeywordMatcher(QStringLiteral("txt"), MatchMode::Contains), {dir.path()});
    QList<FoundFile> found;
    int steps = 0;
    // A deadline of now gives each step no time; the step that ends the walk returns false and is
    // not counted, so eight folders give at least seven.
    while (walk.step(FolderWalk::Clock::now(), found))
        ++steps;
    EXPECT_EQ(relative(found), expected);
    EXPECT_GE(steps, 7); // at least a step per folder
}

TEST_F(FolderWalkOrder, WalksEachRootInTurnAndTellsWhichFound)
{
    const QString a = dir.path() + QStringLiteral("/A");
    const QString c = dir.path() + QStringLiteral("/c");
    // Roots are walked in the order given, the missing one adds nothing, and each found file names
    // the root it came from.
    FolderWalk walk(KeywordMatcher(QStringLiteral("txt"), MatchMode::Contains),
        {c, dir.path() + QStringLiteral("/missing"), a});
    const QList<FoundFile> found = walk.runToEnd();
    const QList<FoundFile> expectedFound = {{c + QStringLiteral("/c.txt"), c},
        {a + QStringLiteral("/A.txt"), a}, {a + QStringLiteral("/deep/deep.txt"), a}};
    EXPECT_EQ(found, expectedFound);
}

TEST(FolderWalkLimits, StopsPartWayThroughALargeFolderAndGoesOn)
{
    QTemporaryDir dir;
    QStringList names;
    // 3,000 files in a single folder.
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("f%1.dat").arg(i);
    test::writeFiles(dir.path(), names);
    FolderWalk walk(KeywordMatcher(QStringLiteral("dat"), MatchMode::Contains), {dir.path()});
    QList<FoundFile> found;
    EXPECT_TRUE(walk.step(FolderWalk::Clock::now(), found));
    EXPECT_TRUE(found.isEmpty()); // a folder's matches come when it has been read whole
    // After one step with no time the walk is still inside the root and has reported nothing.
    EXPECT_EQ(walk.currentFolder(), dir.path());
    while (walk.step(FolderWalk::Clock::now(), found)) { }
    EXPECT_EQ(found.size(), 3000);
}

// A tree made folder by folder relative to the one above, as no path could name its deepest
// parts, and removed the same way (rm walks relative to open folders too).
class DeepTree : public ::testing::Test {
protected:
    ~DeepTree() override { QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()}); }

    // Below `fd`: a chain of `depth` folders named `name`, each holding "f<depth>.txt" when
    // depth is in `files`, and a leaf folder "zz<depth>" holding a file when `leaves` is true.
    static void chain(int fd, const QByteArray& name, int depth, const QList<int>& files, bool leaves)
    {
        // The caller's descriptor is duplicated, so the loop can close each folder on its way down
        // without closing the caller's.
        fd = ::dup(fd);
        for (int level = 1; level <= depth; ++level) {
            ASSERT_EQ(::mkdirat(fd, name.constData(), 0700), 0);
            // Each level is opened relative to the one above, never by full path, since the full
            // path outgrows the limit.
            const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
            ASSERT_GE(fd, 0);
            if (files.contains(level))
                ::close(::openat(fd, QByteArray("f" + QByteArray::number(level) + ".txt").constData(),
                    O_WRONLY | O_CREAT, 0600));
            if (leaves) {
                // The leaf sits beside the next chain folder, and its file is created through the
                // relative path leaf/f<level>.txt.
                const QByteArray leaf = "zz" + QByteArray::number(level);
                ASSERT_EQ(::mkdirat(fd, leaf.constData(), 0700), 0);
                ::close(::openat(fd, QByteArray(leaf + "/f" + QByteArray::number(level) + ".txt").constData(),
                    O_WRONLY | O_CREAT, 0600));
            }
        }
        ::close(fd);
    }

    // Only the last path part, so order can be checked against short names.
    QStringList names(const QList<FoundFile>& found) const
    {
        QStringList names;
        for (const FoundFile& file : found)
            names << file.path.mid(file.path.lastIndexOf(u'/') + 1);
        return names;
    }

    QTemporaryDir dir;
};

// Deeper than the system's 4,096-byte path limit: every file is found, none passed over.
TEST_F(DeepTree, WalksPastThePathLimit)
{
    const int root = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    // Each level is 200 bytes of name plus a slash, 201 bytes, so 60 levels make 12,060 bytes,
    // about three times the 4,096 limit; files sit at levels 1, 20, 59 and 60.
    chain(root, QByteArray(200, 'd'), 60, {1, 20, 59, 60}, false);
    ::close(root);
    FolderWalk walk(KeywordMatcher(QStringLiteral(".txt"), MatchMode::MatchExtension), {dir.path()});
    const QList<FoundFile> found = walk.runToEnd();
    // In depth order: a folder's file comes before anything below it.
    EXPECT_EQ(names(found),
        (QStringList{QStringLiteral("f1.txt"), QStringLiteral("f20.txt"), QStringLiteral("f59.txt"),
            QStringLiteral("f60.txt")}));
    ASSERT_EQ(found.size(), 4);
    EXPECT_GT(platform::nativePath(found.last().path).size(), 201 * 60);
    // No folder was reported as unreadable.
    EXPECT_TRUE(walk.takeUnreadable().isEmpty());
}

// More folders waiting at once than the walk keeps open: those it let go are opened again.
TEST_F(DeepTree, OpensFoldersAgainWhenMoreWaitThanItKeepsOpen)
{
    // Twice the held count, so more folders wait than the walk keeps open.
    const int depth = FolderWalk::kHeldFolders * 2;
    const int root = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    chain(root, "dd", depth, {}, true);
    ::close(root);
    FolderWalk walk(KeywordMatcher(QStringLiteral(".txt"), MatchMode::MatchExtension), {dir.path()});
    // Only the leaves hold files. Each dd is walked before its zz, so the chain is gone down first
    // and the zz leaves come back from the deepest up, f<depth> first.
    QStringList expected;
    for (int level = depth; level >= 1; --level) // each "dd" before its sibling "zz"
        expected << QStringLiteral("f%1.txt").arg(level);
    EXPECT_EQ(names(walk.runToEnd()), expected);
    EXPECT_TRUE(walk.takeUnreadable().isEmpty());
}

TEST(FolderWalkNames, FindsAndNamesFilesByTheirBytes)
{
    QTemporaryDir dir;
    QList<QByteArray> expected;
    // Each OddName gives a folder, named from its name field plus a fixed extra character, holding
    // a file named by its raw bytes.
    for (const test::OddName& name : test::oddFileNames()) {
        const QByteArray folder = test::bytesOf(dir.path()) + '/' + name.name + "ÿ";
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        test::writeRawFile(folder + '/' + name.bytes, "x");
        expected << folder + '/' + name.bytes;
    }
    FolderWalk walk(KeywordMatcher(QStringLiteral("txt"), MatchMode::Contains), {dir.path()});
    QList<QByteArray> found;
    // Found paths are turned back into native bytes and must equal the bytes written, so no name
    // is altered on the way.
    for (const FoundFile& file : walk.runToEnd())
        found << platform::nativePath(file.path);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// Each root's walk stays on its volume, as find's -xdev does: a volume mounted inside it is
// not entered. /dev/shm, where it is a volume of its own inside /dev, shows it.
TEST(FolderWalkLimits, StaysOnTheVolumeOfItsRoot)
{
    struct stat dev { };
    struct stat shm { };
    QTemporaryDir dir(QStringLiteral("/dev/shm/orvin-walk-XXXXXX"));
    // Runs only where /dev/shm has a device id different from /dev's and a folder can be made in
    // it.
    if (::stat("/dev", &dev) != 0 || ::stat("/dev/shm", &shm) != 0 || dev.st_dev == shm.st_dev
        || !dir.isValid())
        GTEST_SKIP() << "no writable /dev/shm volume inside /dev";
    test::writeFiles(dir.path(), {QStringLiteral("orvin-volume-mark.txt")});
    const KeywordMatcher mark(QStringLiteral("orvin-volume-mark.txt"), MatchMode::Exact);
    // From /dev the mark is not found, since the walk does not cross into /dev/shm; from /dev/shm
    // itself it is.
    EXPECT_TRUE(FolderWalk(mark, {QStringLiteral("/dev")}).runToEnd().isEmpty());
    EXPECT_EQ(FolderWalk(mark, {QStringLiteral("/dev/shm")}).runToEnd().size(), 1);
}

} // namespace
} // namespace orvin
