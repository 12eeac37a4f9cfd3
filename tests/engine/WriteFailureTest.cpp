#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "support/ImmutableFolder.h"

namespace orvin::test {
namespace {

// The protected file is staged in the Data folder itself, so a Data folder that refuses new
// entries fails the run before any name is taken.
TEST_F(EngineFixture, FailedWriteIsReportedAndAdvancesNothing)
{
    const QString path = source(QStringLiteral("f.txt"), QByteArray(3 * 1024 * 1024, 'f'));
    ImmutableFolder folder(t.home() + QStringLiteral("/Data"));
    if (!folder.active())
        GTEST_SKIP() << "needs root and chattr";
    const EngineRun run = load(path);
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_TRUE(run.outputPath.isEmpty());
    EXPECT_TRUE(t.port.status.filter(QStringLiteral("File Saved as: ")).isEmpty());
    EXPECT_EQ(t.port.status.filter(QStringLiteral("The file could not be saved: ")).size(), 1);
    EXPECT_EQ(t.port.messages.size(), 1);
    EXPECT_TRUE(context().store.getAppValue(names::FileCount).isEmpty());
    EXPECT_TRUE(context().engine.lastFilesProcessed.isEmpty());
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace orvin::test
