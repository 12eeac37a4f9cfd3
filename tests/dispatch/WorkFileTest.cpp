/*
 * Tests the work-file helpers. classify finds a path's extension and whether it marks a protected
 * file, joinWorkPath joins a folder and an entry, and loadWorkFile records the file's length. Each
 * Classify row sets settings.defExt and engine.work.workFilePath on a fresh TestContext, calls
 * classify, and then reads back workExt, isProtectedFile, the user messages and engine.isfEnabled.
 */
#include "dispatch/WorkFile.h"
#include "support/RowNames.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

struct ClassifyCase {
    const char* name;
    const char* path;
    // The default extension in force, so a row can show what it does and does not change, as "xyz"
    // in the share-format row.
    const char* defExt;
    // The expected extension, lower-cased ("MEO" gives "meo") and empty when the file name has no
    // ".".
    const char* workExt;
    bool isProtected;
};

class Classify : public ::testing::TestWithParam<ClassifyCase> { };

TEST_P(Classify, ProtectedFilesAreKnownByTheirExtensionAlone)
{
    const ClassifyCase& row = GetParam();
    TestContext t;
    t.context.settings.defExt = QString::fromLatin1(row.defExt);
    t.context.engine.work.workFilePath = QString::fromLatin1(row.path);
    // classify works from the two fields set above and writes its result into engine.work.
    classify(t.context);
    EXPECT_EQ(t.context.engine.work.workExt, QString::fromLatin1(row.workExt));
    EXPECT_EQ(t.context.engine.work.isProtectedFile, row.isProtected);
    EXPECT_TRUE(t.port.messageTexts().isEmpty());
    // The share-format flag follows the extension alone: true for "aes", false for every other
    // row, including "meo".
    EXPECT_EQ(t.context.engine.isfEnabled, QString::fromLatin1(row.workExt) == QLatin1String("aes"));
}

INSTANTIATE_TEST_SUITE_P(WorkFile, Classify,
    ::testing::Values(ClassifyCase{"UpperCaseProtected", "/d/Notes.MEO", "meo", "meo", true},
        ClassifyCase{"ShareFormatWhateverDefExt", "/d/notes.AES", "xyz", "aes", true},
        ClassifyCase{"PlainFile", "/d/report.txt", "meo", "txt", false},
        // A file name without "." has no extension, whatever its folder is called.
        ClassifyCase{"DotInFolderOnly", "/d/v1.2/README", "meo", "", false},
        ClassifyCase{"NoDotAtAll", "/d/README", "meo", "", false}),
    ::testing::PrintToStringParamName());

// The root folder must not double the slash: "/" and "a.txt" give "/a.txt", not "//a.txt".
TEST(WorkPath, FolderAndEntryAreJoinedByOneSlash)
{
    EXPECT_EQ(joinWorkPath(QStringLiteral("/"), QStringLiteral("a.txt")), QStringLiteral("/a.txt"));
    EXPECT_EQ(
        joinWorkPath(QStringLiteral("/home/me"), QStringLiteral("a.txt")), QStringLiteral("/home/me/a.txt"));
}

// The same context loads twice, so the length 0 shows that the second load replaces the 1 from the
// first.
TEST(WorkFile, OneByteFilesAreLoadedLikeAnyOther)
{
    TestContext t;
    t.context.settings.defExt = QStringLiteral("meo");
    t.context.engine.work.workFilePath = t.writeFile(QStringLiteral("/one.txt"), "1");
    loadWorkFile(t.context);
    EXPECT_EQ(t.context.engine.work.workFileLength, 1);
    t.context.engine.work.workFilePath = t.writeFile(QStringLiteral("/empty.txt"), {});
    loadWorkFile(t.context);
    EXPECT_EQ(t.context.engine.work.workFileLength, 0);
}

} // namespace
} // namespace orvin::test
