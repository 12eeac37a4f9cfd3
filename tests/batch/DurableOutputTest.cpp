/*
 * Checks that, with Delete when Done on, a source disappears only after its output is durable, for
 * each kind of work and group size, and that a failed sync fails the save. The DurableOutput
 * fixture turns each Case into real sources with prepare, drives the work with run, and lists what
 * landed in the output folder with outputs. A CommitRecorder watches the sources and logs every
 * sync, rename and folder sync, so EveryOutput can check their order. FailedSync uses the
 * recorder's fault hook to return EIO, then checks the sources, status lines and output folder.
 * Both suites share the kEveryWork table and the caseName naming.
 */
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

#include <algorithm>
#include <cerrno>

// A source is deleted (Delete when Done, the memo-log's plain file) only once its output would
// survive a power cut: the output synced before it takes its name, its folder synced after.
// A sync that fails must fail the save and keep the source. This holds for an output named by
// itself and for one that waits to be made durable with the rest of its group.
namespace orvin::test {
namespace {

using Event = CommitRecorder::Event;

// Each value picks which sources prepare builds and where outputFolder looks: Data for protecting,
// UData for restoring, the home folder for the memo-log.
enum class Work { ProtectAtALevel, ProtectStrong, RestoreALevelFile, RestoreAStrongFile, ProtectTheMemoLog };
// Which sync the recorder's fault hook fails: OutputSync hits file and file-system syncs outside
// Config, FolderSync hits only the sync of the output folder.
enum class Fault { OutputSync, FolderSync };
// One source, or several whose outputs are made durable together.
enum class Batch { OneFile, ThreeFiles };

struct Case {
    Work work;
    Batch batch;
};

const QByteArray kContent = "What must not be lost when the power goes.\n";

class DurableOutput : public EngineFixture {
protected:
    // Prepares the sources of the work and returns them.
    QStringList prepare(const Case& row)
    {
        // Set first for every case, the memo-log included, so each source is one the run should
        // delete.
        context().options.deleteWhenDone = true;
        if (row.work == Work::ProtectTheMemoLog) {
            // The memo-log source is a single file holding the header and the start of one record;
            // the batch size is ignored, so only OneFile rows use this work.
            return {t.writeFile(QStringLiteral("/memolog.txt"),
                memoLogHeader().toLatin1() + "\r\n ----- New Record Begin \r\n")};
        }
        const Work work = row.work;
        // Set before the loads below, so the files protected to serve as restore sources come out
        // strong when the work asks for that.
        context().options.strong = work == Work::ProtectStrong || work == Work::RestoreAStrongFile;
        QStringList sources;
        for (int i = 0; i < (row.batch == Batch::OneFile ? 1 : 3); ++i) {
            const QString plain
                = source(QStringLiteral("%1.txt").arg(QChar(u'a' + i)), kContent + char('0' + i));
            if (work == Work::ProtectAtALevel || work == Work::ProtectStrong) {
                sources << plain;
                continue;
            }
            // For restoring, the plain file is first protected, and the output is moved back into
            // src under the plain file's base name with the output's suffix. The plain file is
            // then removed, so the protected file is the only source.
            const EngineRun made = load(plain);
            const QString protectedPath = QFileInfo(plain).path() + u'/' + QFileInfo(plain).completeBaseName()
                + u'.' + QFileInfo(made.outputPath).suffix();
            EXPECT_TRUE(QFile::rename(made.outputPath, protectedPath));
            QFile::remove(plain);
            sources << protectedPath;
        }
        if (work == Work::RestoreALevelFile || work == Work::RestoreAStrongFile) {
            context().options.strong = false; // the file says what it is
            context().options.restore = true;
            context().settings.prsrvName = true;
            // Shown at once, a file is named by itself; otherwise nobody is asked for its
            // name, and it joins the group.
            context().options.autoShow = row.batch == Batch::OneFile;
            if (!context().options.autoShow)
                t.port.answers << Answer::No; // to view what is restored
        }
        // Cleared so that status lines from the preparing loads do not show up in later
        // assertions.
        t.port.status.clear();
        return sources;
    }

    void run(Work work, const QStringList& sources)
    {
        if (work == Work::ProtectTheMemoLog) {
            // The memo-log path uses no browser clicks; its tag is set before runMemoLogProtection
            // reads it.
            context().memoLog.tag = kAutomaticTag;
            runMemoLogProtection(context());
            return;
        }
        // Shows the src folder and clicks each source's row by file name, so the batch holds
        // exactly the sources before runBatch.
        changeFolder(context(), t.home() + QStringLiteral("/src"));
        for (const QString& path : sources)
            clickEntry(context(), context().batch.list.rowOfName(QFileInfo(path).fileName()), true, true);
        runBatch(context());
    }

    // The folder the output lands in.
    QString outputFolder(Work work) const
    {
        const bool restoring = work == Work::RestoreALevelFile || work == Work::RestoreAStrongFile;
        const QString folder = work == Work::ProtectTheMemoLog ? t.home()
            : restoring                                        ? t.home() + QStringLiteral("/UData")
                                                               : t.home() + QStringLiteral("/Data");
        // Canonical so it compares equal to the paths the recorder logs; Qt returns an empty
        // string if the folder does not exist.
        return QFileInfo(folder).canonicalFilePath();
    }

    QStringList outputs(Work work) const
    {
        const QString folder = outputFolder(work);
        if (work == Work::ProtectTheMemoLog) {
            // Only memolog.pdb counts here, because the home folder also holds the fixture's other
            // files and folders.
            const QString pdb = folder + QStringLiteral("/memolog.pdb");
            return QFile::exists(pdb) ? QStringList{pdb} : QStringList();
        }
        QStringList paths;
        // Hidden files are listed too, so a leftover temporary file would break the size check
        // against the sources.
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            paths << folder + u'/' + name;
        return paths;
    }

    // Watched paths are set just before run, so each logged folder sync can record whether those
    // sources still existed at that moment.
    CommitRecorder recorder;
};

class EveryOutput : public DurableOutput, public ::testing::WithParamInterface<Case> { };

TEST_P(EveryOutput, IsSyncedBeforeItsRenameAndItsFolderAfterAndOnlyThenIsTheSourceDeleted)
{
    const Case row = GetParam();
    const QStringList sources = prepare(row);
    // Drops the events of prepare's loads; a restore case protects its sources first, and those
    // renames and syncs would otherwise count.
    recorder.events.clear();
    recorder.watched = sources;
    run(row.work, sources);

    const QStringList made = outputs(row.work);
    // One output per source; the status log is printed if the counts differ.
    ASSERT_EQ(made.size(), sources.size()) << t.port.status.join(u'\n').toStdString();
    for (const QString& path : sources)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(recorder.brokenPromises(), QStringList());
    for (const QString& output : made) {
        EXPECT_TRUE(recorder.renamedTo().contains(output)) << recorder.renamedTo().join(u' ').toStdString();
        // Null when no folder sync follows the rename to this output.
        const Event* durable = recorder.folderSyncAfterRenameTo(output);
        ASSERT_NE(durable, nullptr) << output.toStdString();
        EXPECT_TRUE(durable->watchedExist) << "a source was deleted before its output was durable";
    }
    // Several small outputs wait for one sync of their file system.
    const auto groupSyncs = std::count_if(recorder.events.cbegin(), recorder.events.cend(),
        [](const Event& event) { return event.kind == Event::Kind::SyncFileSystem; });
    // A single output is made durable by itself and never waits on a file-system sync, so the
    // count is 0 for OneFile rows.
    EXPECT_EQ(groupSyncs, row.batch == Batch::ThreeFiles ? 1 : 0);
}

// Nine rows: every work once alone, and every work except the memo-log in a group of three, since
// prepare makes a single memo-log whatever the batch.
const Case kEveryWork[] = {{Work::ProtectAtALevel, Batch::OneFile}, {Work::ProtectStrong, Batch::OneFile},
    {Work::RestoreALevelFile, Batch::OneFile}, {Work::RestoreAStrongFile, Batch::OneFile},
    {Work::ProtectTheMemoLog, Batch::OneFile}, {Work::ProtectAtALevel, Batch::ThreeFiles},
    {Work::ProtectStrong, Batch::ThreeFiles}, {Work::RestoreALevelFile, Batch::ThreeFiles},
    {Work::RestoreAStrongFile, Batch::ThreeFiles}};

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
    // Reached only for a value outside the listed enumerators.
    return {};
}

std::string caseName(const Case& row)
{
    // For example, {RestoreAStrongFile, ThreeFiles} gives "RestoreAStrongFile_InAGroupOfThree".
    return workName(row.work) + (row.batch == Batch::ThreeFiles ? "_InAGroupOfThree" : "");
}

// Lets googletest print a Case by name in failure messages; FileOperationsTest brings it in with a
// using-declaration.
void PrintTo(const Case& row, std::ostream* os)
{
    *os << caseName(row);
}

INSTANTIATE_TEST_SUITE_P(DeleteWhenDone, EveryOutput, ::testing::ValuesIn(kEveryWork),
    [](const auto& row) { return caseName(row.param); });

class FailedSync : public DurableOutput, public ::testing::WithParamInterface<std::tuple<Case, Fault>> { };

TEST_P(FailedSync, FailsTheSaveAndKeepsTheSource)
{
    const auto [row, fault] = GetParam();
    const QStringList sources = prepare(row);
    // The bytes are read before the run, so each source can be shown byte for byte unchanged
    // afterwards.
    QList<QByteArray> sourceBytes;
    for (const QString& path : sources)
        sourceBytes << readAll(path);
    const QString folder = outputFolder(row.work);
    // Syncs under Config are spared, so only the output's own sync fails and the settings can
    // still be saved.
    const QString config = QFileInfo(t.home() + QStringLiteral("/Config")).canonicalFilePath();
    // Returns the errno to inject, or 0 to let the sync go on. For {ProtectStrong, OneFile} with
    // FolderSync, only a SyncFolder event on the canonical Data folder gets EIO.
    recorder.fault = [&, fault = fault](const Event& event) {
        const bool outputSync
            = event.kind == Event::Kind::SyncFile || event.kind == Event::Kind::SyncFileSystem;
        const bool output
            = fault == Fault::OutputSync && outputSync && QFileInfo(event.path).absolutePath() != config;
        const bool outputFolder
            = fault == Fault::FolderSync && event.kind == Event::Kind::SyncFolder && event.path == folder;
        return output || outputFolder ? EIO : 0;
    };
    run(row.work, sources);

    for (qsizetype i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(readAll(sources[i]), sourceBytes[i]);
        // The memo-log failure names home/memolog.pdb; every other work reports its source as
        // kept.
        const QString failure = row.work == Work::ProtectTheMemoLog
            ? text::kMemoLogNotWritten + t.home() + QStringLiteral("/memolog.pdb")
            : text::sourceKept(sources[i]);
        EXPECT_TRUE(t.port.status.contains(failure)) << t.port.status.join(u'\n').toStdString();
    }
    // No "saved as" line may appear for any source once a sync has failed.
    EXPECT_TRUE(t.port.status.filter(text::kFileSavedAs).isEmpty());
    // A file that never reached the disk never takes its name, nor is it left behind.
    if (fault == Fault::OutputSync) {
        EXPECT_EQ(outputs(row.work), QStringList());
    }
}

// Eighteen cases, each row of kEveryWork with each fault, named like
// "ProtectStrong_InAGroupOfThree_FolderSyncFails".
INSTANTIATE_TEST_SUITE_P(WithEio, FailedSync,
    ::testing::Combine(
        ::testing::ValuesIn(kEveryWork), ::testing::Values(Fault::OutputSync, Fault::FolderSync)),
    [](const auto& row) {
        return caseName(std::get<0>(row.param))
            + (std::get<1>(row.param) == Fault::OutputSync ? "_OutputSyncFails" : "_FolderSyncFails");
    });

} // namespace
} // namespace orvin::test
