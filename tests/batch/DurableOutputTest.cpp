#include "app/Messages.h"
#include "batch/BatchRun.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "memolog/MemoLogState.h"
#include "support/CommitRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

// A source is deleted (Delete when Done, the memo-log's plain file) only once its output would
// survive a power cut: the output synced before it takes its name, its folder synced after.
// A sync that fails must fail the save and keep the source.
namespace orvin::test {
namespace {

using Event = CommitRecorder::Event;

enum class Work { ProtectAtALevel, ProtectStrong, RestoreALevelFile, RestoreAStrongFile, ProtectTheMemoLog };
enum class Fault { OutputSync, FolderSync };

const QByteArray kContent = "What must not be lost when the power goes.\n";

class DurableOutput : public EngineFixture {
protected:
    // Prepares the source of the work and returns it.
    QString prepare(Work work)
    {
        context().options.deleteWhenDone = true;
        if (work == Work::ProtectTheMemoLog) {
            return t.writeFile(QStringLiteral("/memolog.txt"),
                memoLogHeader().toLatin1() + "\r\n ----- New Record Begin \r\n");
        }
        const QString plain = source(QStringLiteral("a.txt"), kContent);
        context().options.strong = work == Work::ProtectStrong || work == Work::RestoreAStrongFile;
        if (work == Work::ProtectAtALevel || work == Work::ProtectStrong)
            return plain;
        const EngineRun made = load(plain);
        const QString protectedPath
            = t.home() + QStringLiteral("/src/a.") + QFileInfo(made.outputPath).suffix();
        EXPECT_TRUE(QFile::rename(made.outputPath, protectedPath));
        QFile::remove(plain);
        context().options.strong = false; // the file says what it is
        context().options.restore = true;
        context().options.autoShow = true; // shown at once, so nobody is asked whether to view it
        context().settings.prsrvName = true;
        t.port.status.clear();
        return protectedPath;
    }

    void run(Work work, const QString& sourcePath)
    {
        if (work == Work::ProtectTheMemoLog) {
            context().memoLog.tag = kAutomaticTag;
            runMemoLogProtection(context());
            return;
        }
        changeFolder(context(), t.home() + QStringLiteral("/src"));
        clickEntry(context(), context().batch.list.rowOfName(QFileInfo(sourcePath).fileName()), true, true);
        runBatch(context());
    }

    // The folder the output lands in.
    QString outputFolder(Work work) const
    {
        const bool restoring = work == Work::RestoreALevelFile || work == Work::RestoreAStrongFile;
        const QString folder = work == Work::ProtectTheMemoLog ? t.home()
            : restoring                                        ? t.home() + QStringLiteral("/UData")
                                                               : t.home() + QStringLiteral("/Data");
        return QFileInfo(folder).canonicalFilePath();
    }

    QStringList outputs(Work work) const
    {
        const QString folder = outputFolder(work);
        if (work == Work::ProtectTheMemoLog) {
            const QString pdb = folder + QStringLiteral("/memolog.pdb");
            return QFile::exists(pdb) ? QStringList{pdb} : QStringList();
        }
        QStringList paths;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            paths << folder + u'/' + name;
        return paths;
    }

    CommitRecorder recorder;
};

class EveryOutput : public DurableOutput, public ::testing::WithParamInterface<Work> { };

TEST_P(EveryOutput, IsSyncedBeforeItsRenameAndItsFolderAfterAndOnlyThenIsTheSourceDeleted)
{
    const Work work = GetParam();
    const QString sourcePath = prepare(work);
    recorder.events.clear();
    recorder.watched = {sourcePath};
    run(work, sourcePath);

    const QStringList made = outputs(work);
    ASSERT_EQ(made.size(), 1) << t.port.status.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(sourcePath));
    EXPECT_TRUE(recorder.renamedTo().contains(made.first())) << recorder.renamedTo().join(u' ').toStdString();
    EXPECT_EQ(recorder.brokenPromises(), QStringList());
    const Event* durable = recorder.folderSyncAfterRenameTo(made.first());
    ASSERT_NE(durable, nullptr);
    EXPECT_TRUE(durable->watchedExist) << "the source was deleted before its output was durable";
}

const Work kEveryWork[] = {Work::ProtectAtALevel, Work::ProtectStrong, Work::RestoreALevelFile,
    Work::RestoreAStrongFile, Work::ProtectTheMemoLog};

std::string workName(Work work)
{
    switch (work) {
    case Work::ProtectAtALevel:
        return "ProtectAtALevel";
    case Work::ProtectStrong:
        return "ProtectStrong";
    case Work::RestoreALevelFile:
        return "RestoreALevelFile";
    case Work::RestoreAStrongFile:
        return "RestoreAStrongFile";
    case Work::ProtectTheMemoLog:
        return "ProtectTheMemoLog";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(DeleteWhenDone, EveryOutput, ::testing::ValuesIn(kEveryWork),
    [](const auto& row) { return workName(row.param); });

class FailedSync : public DurableOutput, public ::testing::WithParamInterface<std::tuple<Work, Fault>> { };

TEST_P(FailedSync, FailsTheSaveAndKeepsTheSource)
{
    const auto [work, fault] = GetParam();
    const QString sourcePath = prepare(work);
    const QByteArray sourceBytes = readAll(sourcePath);
    const QString folder = outputFolder(work);
    const QString config = QFileInfo(t.home() + QStringLiteral("/Config")).canonicalFilePath();
    recorder.fault = [&, fault = fault](const Event& event) {
        const bool output = fault == Fault::OutputSync && event.kind == Event::Kind::SyncFile
            && QFileInfo(event.path).absolutePath() != config;
        const bool outputFolder
            = fault == Fault::FolderSync && event.kind == Event::Kind::SyncFolder && event.path == folder;
        return output || outputFolder ? EIO : 0;
    };
    run(work, sourcePath);

    EXPECT_EQ(readAll(sourcePath), sourceBytes);
    const QString failure = work == Work::ProtectTheMemoLog
        ? text::kMemoLogNotWritten + t.home() + QStringLiteral("/memolog.pdb")
        : text::sourceKept(sourcePath);
    EXPECT_TRUE(t.port.status.contains(failure)) << t.port.status.join(u'\n').toStdString();
    EXPECT_TRUE(t.port.status.filter(text::kFileSavedAs).isEmpty());
    // A file that never reached the disk never takes its name, nor is it left behind.
    if (fault == Fault::OutputSync) {
        EXPECT_EQ(outputs(work), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(WithEio, FailedSync,
    ::testing::Combine(
        ::testing::ValuesIn(kEveryWork), ::testing::Values(Fault::OutputSync, Fault::FolderSync)),
    [](const auto& row) {
        return workName(std::get<0>(row.param))
            + (std::get<1>(row.param) == Fault::OutputSync ? "_OutputSyncFails" : "_FolderSyncFails");
    });

} // namespace
} // namespace orvin::test
