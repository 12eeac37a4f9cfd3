#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "support/ImmutableFolder.h"

namespace orvin::test {
namespace {

class FailedWrites : public EngineFixture, public ::testing::WithParamInterface<const char*> { };

TEST_P(FailedWrites, AreReportedAndAdvanceNothing)
{
    const QString path = source(QStringLiteral("f.txt"), QByteArray(3 * 1024 * 1024, 'f'));
    ImmutableFolder folder(t.home() + QString::fromLatin1(GetParam()));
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
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/temp")).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Protect, FailedWrites, ::testing::Values("/Data", "/temp"),
    [](const auto& row) { return std::string(row.param + 1); });

} // namespace
} // namespace orvin::test
