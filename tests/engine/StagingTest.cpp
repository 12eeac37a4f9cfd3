/*
 * Checks where the engine stages its output and how it behaves when storage misbehaves. The cases
 * are a Data folder on another file system, another file already at temp/TMP.txt, symbolic links
 * planted at the paths the engine writes, a plain file in place of temp, and a full disk. Staged
 * files are expected to use hidden names and leave none behind. Write failures must show up as one
 * "The file could not be saved: " message with the system's reason, never as a wrong password.
 * Cases that need a mounted disk are skipped when TinyDisk cannot provide one.
 */
#include "EngineFixture.h"

#include "app/StoreNames.h"
#include "engine/EngineRunParts.h"
#include "platform/AtomicFile.h"
#include "platform/FileTimes.h"
#include "support/RowNames.h"
#include "support/TinyDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// The content of report.txt, the file the helpers protect and the tests restore.
const QByteArray kContent = "Quarterly figures: nothing to see here, move along.";
// The source's modification time. The protected file has to carry its date.
const QDateTime k2020(QDate(2020, 2, 14), QTime(9, 0));

class Staging : public EngineFixture {
protected:
    // report.meo, protected from report.txt (dated 2020) with the password "abc".
    QString protectReport()
    {
        // prsrvName is on only for this protect, so the output is named report.meo.
        context().settings.prsrvName = true;
        const EngineRun run = load(source(QStringLiteral("report.txt"), kContent, k2020));
        context().settings.prsrvName = false;
        EXPECT_EQ(run.outcome, RunOutcome::Done);
        // Status lines and messages from the protect are cleared, so the assertions count only the
        // run under test.
        t.port.status.clear();
        t.port.messages.clear();
        return run.outputPath;
    }

    EngineRun restoreToUData(const QString& protectedPath)
    {
        // The file is restored into UData under its preserved name.
        context().options.restore = true;
        context().settings.prsrvName = true;
        return load(protectedPath);
    }

    // Replaces a storage folder by a link to `target`, as a person keeping Data elsewhere does.
    void moveFolderTo(const QString& relative, const QString& target)
    {
        // The real folder goes away, and the path then points through a link at `target`.
        ASSERT_TRUE(QDir(t.home() + relative).removeRecursively());
        ASSERT_TRUE(QFile::link(target, t.home() + relative));
    }

    QStringList hiddenLeftovers(const QString& relative) const
    {
        // Hidden files are what staging leaves behind when it does not clean up, so this list must
        // be empty after each run.
        return QDir(t.home() + relative)
            .entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(Staging, DataFolderOnAnotherFileSystemKeepsTheDateThatIsPartOfTheKey)
{
    TinyDisk disk(1024);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a second file system; scripts/test runs it as root, as CI does";
    // Data now lives on the mounted disk, so the protected file crosses file systems on its way
    // there.
    moveFolderTo(QStringLiteral("/Data"), disk.path());
    const QString protectedPath = protectReport();
    ASSERT_FALSE(protectedPath.isEmpty());
    const auto modified = platform::modifiedAt(protectedPath);
    ASSERT_TRUE(modified);
    // The output must keep the source's date even on the other file system.
    EXPECT_EQ(platform::localDateTime(*modified).date(), k2020.date());

    // An in-data restore of that file must still give back the original content.
    const EngineRun restored = load(protectedPath, true);
    ASSERT_EQ(restored.outcome, RunOutcome::Done);
    EXPECT_EQ(restored.data, kContent);
    EXPECT_TRUE(hiddenLeftovers(QStringLiteral("/Data")).isEmpty());
}

// Another run's file at the name today's restore used for every run stays as it is.
TEST_F(Staging, RestoreNeverUsesAFixedTemporaryName)
{
    const QString protectedPath = protectReport();
    // This file belongs to no run. The restore must neither overwrite it nor take it as its own.
    const QString otherRun = t.writeFile(QStringLiteral("/temp/TMP.txt"), "another run's content");
    const EngineRun run = restoreToUData(protectedPath);
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(readAll(run.savedPath), kContent);
    EXPECT_EQ(readAll(otherRun), "another run's content");
    EXPECT_TRUE(hiddenLeftovers(QStringLiteral("/temp")).isEmpty());
}

struct PlantedLinkCase {
    const char* name;
    QString relative; // where the link is planted
    bool restore; // the run that meets it: a restore, else a protect
};

class PlantedLinks : public Staging, public ::testing::WithParamInterface<PlantedLinkCase> { };

TEST_P(PlantedLinks, AreNeverWrittenThrough)
{
    const PlantedLinkCase& row = GetParam();
    // Only the restore rows need a protected file before the link is planted.
    const QString protectedPath = row.restore ? protectReport() : QString();
    const QString victim = t.writeFile(QStringLiteral("/outside/victim"), "must stay");
    // Whatever is at the path is removed, and a link to the victim takes its place.
    QFile::remove(t.home() + row.relative);
    ASSERT_TRUE(QFile::link(victim, t.home() + row.relative));

    const EngineRun run
        = row.restore ? restoreToUData(protectedPath) : load(source(QStringLiteral("plain.txt"), kContent));
    EXPECT_EQ(run.outcome, RunOutcome::Done);
    // The run still succeeds, but the file the link points to keeps its content.
    EXPECT_EQ(readAll(victim), "must stay");
}

// The rows cover the restore's old fixed name, a protect staging name built from this process's
// id, and the two files under Config.
INSTANTIATE_TEST_SUITE_P(Engine, PlantedLinks,
    ::testing::Values(PlantedLinkCase{"RestoreTemporary", QStringLiteral("/temp/TMP.txt"), true},
        PlantedLinkCase{"ProtectStaging",
            QStringLiteral("/temp/protect-%1.part").arg(QCoreApplication::applicationPid()), false},
        PlantedLinkCase{"Store", QStringLiteral("/Config/store.json"), false},
        PlantedLinkCase{"Counter", QStringLiteral("/Config/cnt.cfg"), false}),
    ::testing::PrintToStringParamName());

// A restore that cannot write says so, once, and never blames the password.
TEST_F(Staging, TemporaryFileThatCannotBeMadeIsNotAWrongPassword)
{
    const QString protectedPath = protectReport();
    ASSERT_TRUE(QDir(t.home() + QStringLiteral("/temp")).removeRecursively());
    // A plain file stands where temp should be, so making the staged file fails with "Not a
    // directory".
    t.writeFile(QStringLiteral("/temp"), "a file where the folder should be");
    const EngineRun run = restoreToUData(protectedPath);
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    ASSERT_EQ(t.port.messageTexts().size(), 1);
    EXPECT_TRUE(t.port.messageTexts().first().startsWith(QStringLiteral("The file could not be saved: ")));
    EXPECT_TRUE(t.port.messageTexts().first().contains(QStringLiteral("Not a directory")));
    // Nothing partial reaches UData.
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/UData")).isEmpty());
}

TEST_F(Staging, RestoreOnAFullDiskIsOneWriteFailure)
{
    TinyDisk disk(256);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString protectedPath
        = load(source(QStringLiteral("big.txt"), QByteArray(512 * 1024, 'b'))).outputPath;
    ASSERT_FALSE(protectedPath.isEmpty());
    t.port.messages.clear();
    // Only the restore's staging is on the small disk.
    moveFolderTo(QStringLiteral("/temp"), disk.path());
    const EngineRun run = restoreToUData(protectedPath);
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    ASSERT_EQ(t.port.messageTexts().size(), 1);
    EXPECT_TRUE(t.port.messageTexts().first().startsWith(QStringLiteral("The file could not be saved: ")));
    // The system's reason is passed on in the message.
    EXPECT_TRUE(t.port.messageTexts().first().contains(QStringLiteral("No space left on device")));
    // The failed write removes its partial file, hidden ones included.
    EXPECT_TRUE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ReadFailure, FileThatEndedEarlyIsNamedAsSuch)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/shrunk");
    // saveFileAtomically writes three bytes, so the file exists with a known length.
    ASSERT_TRUE(saveFileAtomically(path, "abc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read to its end first, so readFailure sees a read that stopped at the end of the
    // file rather than a device error.
    file.readAll();
    // That case is reported as the file having changed while being read.
    EXPECT_EQ(readFailure(file),
        QStringLiteral("the file ended before its expected length; it changed while being read"));
}

} // namespace
} // namespace orvin::test
