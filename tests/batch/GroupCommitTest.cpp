#include "app/Messages.h"
#include "app/Startup.h"
#include "batch/BatchRun.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "run/OutputGroup.h"
#include "support/CommitRecorder.h"
#include "support/DescriptorLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A batch of small files is made durable a group at a time: the group's outputs are synced
// together, named, their folder synced, and only then are their sources deleted (Delete when
// Done). A kill at any moment leaves whole outputs under their names, hidden staged files
// that the next start removes, and every source whose output is not durable.
namespace orvin::test {
namespace {

using Event = CommitRecorder::Event;

// Most of the files a test uses.
constexpr int kFiles = 120;

class GroupCommit : public EngineFixture {
protected:
    GroupCommit()
    {
        setLevel(QStringLiteral("Low"));
        context().options.deleteWhenDone = true;
    }

    static QByteArray contentOf(int i)
    {
        return "file " + QByteArray::number(i) + ' ' + QByteArray(i % 50, static_cast<char>('a' + i % 26));
    }
    QString src(int i) const
    {
        return t.home() + QStringLiteral("/src/f%1.bin").arg(i, 3, 10, QLatin1Char('0'));
    }

    void selectSources(int count)
    {
        for (int i = 0; i < count; ++i)
            source(QFileInfo(src(i)).fileName(), contentOf(i));
        changeFolder(context(), t.home() + QStringLiteral("/src"));
        for (int i = 0; i < count; ++i)
            clickEntry(context(), context().batch.list.rowOfName(QFileInfo(src(i)).fileName()), true, true);
    }

    QStringList visibleOutputs() const
    {
        QStringList paths;
        for (const QString& name : QDir(t.home() + QStringLiteral("/Data")).entryList(QDir::Files))
            paths << t.home() + QStringLiteral("/Data/") + name;
        return paths;
    }
    QStringList hiddenOutputs() const
    {
        return QDir(t.home() + QStringLiteral("/Data"))
            .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

    // The source a protected file restores to, by its content; -1 when it restores to none.
    int restoresTo(const QString& path)
    {
        const EngineRun run = load(path, true);
        for (int i = 0; i < kFiles; ++i) {
            if (run.outcome == RunOutcome::Done && run.data == contentOf(i))
                return i;
        }
        return -1;
    }

    CommitRecorder recorder;
};

enum class KillPoint { AtTheGroupsSync, BetweenItsRenames, AtItsFolderSync };

class KilledDuringTheSecondGroup : public GroupCommit, public ::testing::WithParamInterface<KillPoint> {
protected:
    // Whether the call about to be made is where the process dies: in the commit of the
    // second group, the first one being durable and its sources deleted by then.
    bool killHere(const Event& event)
    {
        const QString data = QFileInfo(t.home() + QStringLiteral("/Data")).canonicalFilePath();
        if (event.kind == Event::Kind::SyncFileSystem)
            ++groupSyncs_;
        if (groupSyncs_ < 2)
            return false;
        if (event.kind == Event::Kind::Rename && QFileInfo(event.path).absolutePath() == data)
            ++renames_;
        switch (GetParam()) {
        case KillPoint::AtTheGroupsSync:
            return event.kind == Event::Kind::SyncFileSystem;
        case KillPoint::BetweenItsRenames:
            return renames_ == 3;
        case KillPoint::AtItsFolderSync:
            return event.kind == Event::Kind::SyncFolder && event.path == data;
        }
        return false;
    }

private:
    int groupSyncs_ = 0;
    int renames_ = 0;
};

TEST_P(KilledDuringTheSecondGroup, LeavesWholeOutputsAndTheSourcesOfTheUnfinishedGroup)
{
    // One group and a part of the next.
    const DescriptorLimit limit(256);
    const int groupSize = OutputGroup().maxFiles();
    ASSERT_LT(groupSize + 20, kFiles);
    selectSources(groupSize + 20);
    recorder.fault = [this](const Event& event) {
        if (killHere(event))
            ::kill(::getpid(), SIGKILL);
        return 0;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        runBatch(context());
        ::_exit(0); // the kill point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed where meant";
    recorder.fault = {};

    // Every name in Data is a whole protected file of a different source.
    QSet<int> stored;
    for (const QString& output : visibleOutputs()) {
        const int restored = restoresTo(output);
        ASSERT_GE(restored, 0) << output.toStdString() << " is not a whole protected file";
        EXPECT_FALSE(stored.contains(restored)) << "two outputs of one source";
        stored.insert(restored);
    }
    // The first group is durable and its sources are gone; the second group's sources stay.
    for (int i = 0; i < groupSize + 20; ++i) {
        if (i < groupSize) {
            EXPECT_TRUE(stored.contains(i)) << i;
            EXPECT_FALSE(QFile::exists(src(i))) << i;
        } else {
            EXPECT_TRUE(QFile::exists(src(i))) << i << ": a source deleted before its output was durable";
            EXPECT_EQ(readAll(src(i)), contentOf(i));
        }
    }
    // What the killed run was writing never got a name; the next start removes it.
    if (GetParam() == KillPoint::AtTheGroupsSync) {
        EXPECT_FALSE(hiddenOutputs().isEmpty());
    }
    prepareCommandLineStart(context());
    EXPECT_EQ(hiddenOutputs(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Batch, KilledDuringTheSecondGroup,
    ::testing::Values(KillPoint::AtTheGroupsSync, KillPoint::BetweenItsRenames, KillPoint::AtItsFolderSync),
    [](const auto& row) {
        switch (row.param) {
        case KillPoint::AtTheGroupsSync:
            return std::string("AtTheGroupsSync");
        case KillPoint::BetweenItsRenames:
            return std::string("BetweenItsRenames");
        case KillPoint::AtItsFolderSync:
            return std::string("AtItsFolderSync");
        }
        return std::string();
    });

TEST_F(GroupCommit, OneSyncMakesTheGroupDurableBeforeAnyRenameAndTheSourcesGoAfterTheFolderSync)
{
    selectSources(5);
    recorder.watched = {src(4)};
    runBatch(context());

    EXPECT_EQ(recorder.brokenPromises(), QStringList());
    const QString data = QFileInfo(t.home() + QStringLiteral("/Data")).canonicalFilePath();
    qsizetype groupSyncs = 0;
    bool renamed = false;
    for (const Event& event : recorder.events) {
        if (event.kind == Event::Kind::SyncFileSystem) {
            ++groupSyncs;
            EXPECT_FALSE(renamed) << "an output was named before the group was synced";
        }
        renamed
            = renamed || (event.kind == Event::Kind::Rename && QFileInfo(event.path).absolutePath() == data);
    }
    EXPECT_EQ(groupSyncs, 1);
    // The names follow the counter in the order of the batch.
    QStringList names;
    for (const QString& output : visibleOutputs())
        names << QFileInfo(output).fileName();
    names.sort();
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("0.meo"), QStringLiteral("1.meo"), QStringLiteral("2.meo"),
            QStringLiteral("3.meo"), QStringLiteral("4.meo")}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(restoresTo(t.home() + QStringLiteral("/Data/%1.meo").arg(i)), i);
    const Event* durable = recorder.folderSyncAfterRenameTo(data + QStringLiteral("/4.meo"));
    ASSERT_NE(durable, nullptr);
    EXPECT_TRUE(durable->watchedExist) << "a source was deleted before its output was durable";
    EXPECT_FALSE(QFile::exists(src(4)));
    EXPECT_EQ(readAll(t.home() + QStringLiteral("/Config/cnt.cfg")), "5\r\n");
}

// A writer comes back to a source while its output waits for the group: the output is kept,
// but the source that is no longer what was read is not deleted.
TEST_F(GroupCommit, ASourceChangedWhileItsOutputWaitsIsKept)
{
    selectSources(3);
    recorder.fault = [this](const Event& event) {
        if (event.kind == Event::Kind::SyncFileSystem) {
            QFile writer(src(1));
            EXPECT_TRUE(writer.open(QIODevice::Append));
            writer.write(" and a line written later");
        }
        return 0;
    };
    runBatch(context());

    EXPECT_FALSE(QFile::exists(src(0)));
    EXPECT_TRUE(QFile::exists(src(1)));
    EXPECT_FALSE(QFile::exists(src(2)));
    EXPECT_TRUE(t.port.status.contains(text::notDeletedChanged(src(1))))
        << t.port.status.join(u'\n').toStdString();
    ASSERT_EQ(visibleOutputs().size(), 3);
    EXPECT_EQ(restoresTo(visibleOutputs()[1]), 1);
}

// The group's sync fails: each file is synced by itself, so that the failure falls on the
// file it belongs to. That file fails and keeps its source; the others are saved.
TEST_F(GroupCommit, AFailedSyncFailsOnlyTheFileItBelongsTo)
{
    selectSources(3);
    const QString config = QFileInfo(t.home() + QStringLiteral("/Config")).canonicalFilePath();
    int outputSyncs = 0;
    recorder.fault = [&](const Event& event) {
        if (event.kind == Event::Kind::SyncFileSystem)
            return EIO;
        const bool output
            = event.kind == Event::Kind::SyncFile && QFileInfo(event.path).absolutePath() != config;
        return output && ++outputSyncs == 2 ? EIO : 0;
    };
    runBatch(context());

    EXPECT_FALSE(QFile::exists(src(0)));
    EXPECT_TRUE(QFile::exists(src(1)));
    EXPECT_FALSE(QFile::exists(src(2)));
    EXPECT_TRUE(t.port.status.contains(text::sourceKept(src(1)))) << t.port.status.join(u'\n').toStdString();
    EXPECT_EQ(t.port.status.filter(text::kFileSavedAs).size(), 2);
    ASSERT_EQ(visibleOutputs().size(), 2);
    EXPECT_EQ(restoresTo(visibleOutputs()[0]) + restoresTo(visibleOutputs()[1]), 0 + 2);
    EXPECT_EQ(hiddenOutputs(), QStringList()) << "the failed file's staged output stays behind";
    EXPECT_EQ(recorder.brokenPromises(), QStringList());
}

} // namespace
} // namespace orvin::test
