#include "monitor/FolderMonitor.h"

#include "app/Messages.h"
#include "engine/EngineFixture.h"
#include "memolog/MemoLog.h"
#include "strong/StrongFormat.h"
#include "support/ImmutableFolder.h"
#include "support/TinyDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace orvin {
namespace {

// A monitor over "/src" of a test program folder, with a clock the test moves: a tick sees
// the files, and one second later they have settled.
class FolderMonitorTest : public test::EngineFixture {
protected:
    FolderMonitorTest()
    {
        QDir().mkpath(watched());
        monitor.setSteadyClock([this] { return now; });
        QObject::connect(&monitor, &FolderMonitor::changed, [this] {
            firstLabels << monitor.firstLabel();
            secondLabels << monitor.secondLabel();
        });
        QObject::connect(&monitor, &FolderMonitor::endRequested, [this] { ++endRequests; });
    }
    ~FolderMonitorTest() override { monitor.close(); }

    QString watched() const { return t.home() + QStringLiteral("/src"); }
    QString src(const QString& name) const { return watched() + u'/' + name; }
    // A tick that sees the folder as it is now, then the tick a second later that takes what
    // has settled.
    void settleAndTick()
    {
        monitor.folderChanged();
        monitor.tick();
        now += SettleTracker::kSettleMs;
        monitor.tick();
    }
    void append(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }
    QStringList plainFiles() const
    {
        return QDir(watched()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList statusWith(const QString& start) const { return t.port.status.filter(start); }

    FolderMonitor monitor{context(), watched()};
    qint64 now = 100000;
    QStringList firstLabels;
    QStringList secondLabels;
    int endRequests = 0;
};

TEST_F(FolderMonitorTest, ThreeFilesAreProtectedAndDeletedInListOrderInOneTick)
{
    source(QStringLiteral("c.bin"), "third");
    source(QStringLiteral("A.bin"), "first");
    source(QStringLiteral("b.bin"), "second");
    monitor.open();
    EXPECT_EQ(monitor.firstLabel(), text::kMonitoring + watched());
    EXPECT_EQ(monitor.secondLabel(), text::kMonitorOpened);
    monitor.tick();
    EXPECT_TRUE(dataFolder().isEmpty()) << "seen, not yet settled";

    secondLabels.clear();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_TRUE(plainFiles().isEmpty());
    EXPECT_EQ(dataFolder().size(), 3);
    const QStringList expected = {text::kMonitorProtecting + src(QStringLiteral("A.bin")),
        text::monitorDeleted(src(QStringLiteral("A.bin"))),
        text::kMonitorProtecting + src(QStringLiteral("b.bin")),
        text::monitorDeleted(src(QStringLiteral("b.bin"))),
        text::kMonitorProtecting + src(QStringLiteral("c.bin")),
        text::monitorDeleted(src(QStringLiteral("c.bin"))), text::kMonitorReady};
    EXPECT_EQ(secondLabels, expected);
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(3)));
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(2)));
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(1)));
    // The folder is empty: no count is left standing.
    EXPECT_EQ(monitor.firstLabel(), text::kMonitoring + watched());
    EXPECT_EQ(statusWith(text::kFileSavedAs).size(), 3);
    EXPECT_TRUE(monitor.timerRunning());
    EXPECT_TRUE(monitor.nothingWaiting());

    // Each protected file is what the batch makes: it restores to its source.
    context().options.restore = true;
    context().settings.prsrvName = true;
    const QStringList stored = dataFolder();
    for (const QString& name : stored)
        load(dataFile(name));
    QStringList restored;
    for (const QString& name : QDir(t.home() + QStringLiteral("/UData")).entryList(QDir::Files, QDir::Name))
        restored << QString::fromLatin1(test::readAll(udataFile(name)));
    restored.sort();
    EXPECT_EQ(
        restored, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

TEST_F(FolderMonitorTest, ProtectedFilesAreLeftAloneAndTheTickEndsReady)
{
    t.writeFile(QStringLiteral("/src/x.meo"), "already protected");
    t.writeFile(QStringLiteral("/src/y.AES"), "shared");
    monitor.open();
    settleAndTick();
    EXPECT_EQ(plainFiles(), (QStringList{QStringLiteral("x.meo"), QStringLiteral("y.AES")}));
    EXPECT_EQ(monitor.files(), plainFiles());
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_EQ(monitor.secondLabel(), text::kMonitorReady);
    EXPECT_TRUE(monitor.timerRunning());
    EXPECT_TRUE(t.port.status.isEmpty());
}

// Names still being written by a browser or an editor, subfolders and links stay untouched.
TEST_F(FolderMonitorTest, FilesInProgressSubfoldersAndLinksAreNotTaken)
{
    const QStringList untouched = {QStringLiteral(".hidden"), QStringLiteral("a.part"),
        QStringLiteral("b.crdownload"), QStringLiteral("c.TMP"), QStringLiteral("notes.txt~")};
    for (const QString& name : untouched)
        source(name, "in progress");
    source(QStringLiteral("sub/inner.bin"), "below");
    const QString outside = t.writeFile(QStringLiteral("/outside.bin"), "not in the folder");
    ASSERT_TRUE(QFile::link(outside, src(QStringLiteral("link.bin"))));
    monitor.open();
    settleAndTick();
    EXPECT_TRUE(monitor.files().isEmpty());
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_EQ(plainFiles().size(), untouched.size() + 1);
    EXPECT_TRUE(QFile::exists(src(QStringLiteral("sub/inner.bin"))));
    EXPECT_EQ(test::readAll(outside), QByteArray("not in the folder"));
}

TEST_F(FolderMonitorTest, AFileStillGrowingIsTakenOnlyOnceItHasSettled)
{
    const QString path = source(QStringLiteral("grow.bin"), "part one");
    monitor.open();
    monitor.tick();
    for (int step = 0; step < 3; ++step) {
        now += 600;
        append(path, " and more");
        monitor.tick();
        EXPECT_TRUE(QFile::exists(path)) << "step " << step;
    }
    now += 600;
    monitor.tick();
    EXPECT_TRUE(QFile::exists(path)) << "600 ms after the last write";
    now += 400;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
}

TEST_F(FolderMonitorTest, AFileHeldOpenForWritingWaits)
{
    const QString path = source(QStringLiteral("open.bin"), "being written");
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    monitor.open();
    settleAndTick();
    if (QFile::exists(path) == false)
        GTEST_SKIP() << "this file system cannot tell open writers";
    EXPECT_TRUE(dataFolder().isEmpty());
    writer.close();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
}

// Its protected copy may mix old and new bytes: it goes, and the file is taken again later.
TEST_F(FolderMonitorTest, AFileThatChangesWhileProtectedIsKeptAndTakenAgain)
{
    const QString path = source(QStringLiteral("big.bin"), QByteArray(3 * 1024 * 1024, 'b'));
    monitor.open();
    monitor.tick();
    now += SettleTracker::kSettleMs;
    bool appended = false;
    t.port.onYield = [&] {
        if (!appended && monitor.working()) {
            appended = true;
            append(path, "late bytes");
        }
    };
    monitor.tick();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_EQ(statusWith(text::changedWhileProtected(path)).size(), 1);

    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(QFileInfo(dataFile(dataFolder().first())).size(), 3 * 1024 * 1024 + 10 + 3);
}

TEST_F(FolderMonitorTest, AbortDuringAFileKeepsItAndEndsMonitoring)
{
    const QString path = source(QStringLiteral("big.bin"), QByteArray(3 * 1024 * 1024, 'b'));
    source(QStringLiteral("next.bin"), "never reached");
    context().settings.disguiseTimer = 30;
    monitor.open();
    EXPECT_EQ(context().settings.disguiseTimer, 0);
    EXPECT_EQ(context().settings.monitorActive, 1);
    monitor.tick();
    now += SettleTracker::kSettleMs;
    t.port.onYield = [&] {
        if (monitor.working() && context().settings.monitorActive == 1)
            monitor.abort();
    };
    monitor.tick();
    EXPECT_EQ(endRequests, 1) << "once the file is left, not before";
    EXPECT_EQ(context().settings.monitorActive, 2);
    EXPECT_EQ(context().settings.disguiseTimer, 30);
    EXPECT_FALSE(monitor.timerRunning());
    EXPECT_EQ(test::readAll(path).size(), 3 * 1024 * 1024);
    EXPECT_TRUE(QFile::exists(src(QStringLiteral("next.bin"))));
    EXPECT_TRUE(dataFolder().isEmpty());
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/temp")).entryList(QDir::Files).isEmpty());

    monitor.close();
    EXPECT_EQ(context().settings.monitorActive, 0);
    EXPECT_EQ(t.port.status.last(), text::kMonitoringAborted);
}

// The idle disguise is held off while monitoring runs, and every way out gives it back.
TEST_F(FolderMonitorTest, TheIdleTimeIsPutBackHoweverMonitoringEnds)
{
    for (const bool byAbort : {true, false}) {
        SCOPED_TRACE(byAbort ? "abort" : "close");
        FolderMonitor other(context(), watched());
        context().settings.disguiseTimer = 45;
        other.open();
        EXPECT_EQ(other.savedDisguiseTimer(), 45);
        EXPECT_EQ(context().settings.disguiseTimer, 0);
        if (byAbort)
            other.abort();
        other.close();
        EXPECT_EQ(context().settings.disguiseTimer, 45);
        EXPECT_EQ(other.savedDisguiseTimer(), 0);
        EXPECT_EQ(context().settings.monitorActive, 0);
    }
}

TEST_F(FolderMonitorTest, AnEmptiedPasswordEndsMonitoringWithoutTouchingFiles)
{
    source(QStringLiteral("a.bin"), "aaa");
    monitor.open();
    monitor.tick();
    context().engine.password.clear();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kNoPasswordFound});
    EXPECT_EQ(endRequests, 1);
    EXPECT_FALSE(monitor.timerRunning());
    EXPECT_TRUE(QFile::exists(src(QStringLiteral("a.bin"))));
    EXPECT_TRUE(dataFolder().isEmpty());
}

// Tried again, but said once per state of the file, not at every tick.
TEST_F(FolderMonitorTest, AnEmptyFileIsReportedOnceAndTakenWhenItGetsContent)
{
    const QString path = source(QStringLiteral("empty.bin"), "");
    monitor.open();
    settleAndTick();
    for (int tick = 0; tick < 10; ++tick) {
        now += 500;
        monitor.tick();
    }
    EXPECT_EQ(t.port.status, QStringList{text::kMonitorFailedToOpen + path});
    EXPECT_TRUE(monitor.anyLeft());

    append(path, "now with content");
    now += FolderMonitor::kHeldRecheckMs;
    monitor.tick();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(statusWith(text::kMonitorFailedToOpen).size(), 1);
}

TEST_F(FolderMonitorTest, AFolderThatDisappearsEndsMonitoringWithAMessage)
{
    monitor.open();
    monitor.tick();
    ASSERT_TRUE(QDir(watched()).removeRecursively());
    monitor.folderChanged();
    monitor.tick();
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::watchedFolderLost(watched())});
    EXPECT_EQ(statusWith(text::watchedFolderLost(watched())).size(), 1);
    EXPECT_EQ(endRequests, 1);
    EXPECT_FALSE(monitor.timerRunning());
}

// No change reported, no listing: an idle monitor does not read the folder at every tick.
TEST_F(FolderMonitorTest, TheFolderIsListedAgainOnlyWhenTheSystemReportsAChange)
{
    monitor.open();
    monitor.tick();
    source(QStringLiteral("new.bin"), "arrived");
    now += 200;
    monitor.tick();
    EXPECT_TRUE(monitor.files().isEmpty()) << "listed without a notification";

    for (int wait = 0; wait < 50 && monitor.files().isEmpty(); ++wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        now += 200;
        monitor.tick();
    }
    EXPECT_EQ(monitor.files(), QStringList{QStringLiteral("new.bin")});
}

TEST_F(FolderMonitorTest, AnAutomaticMemoLogGetsARecordForEachFile)
{
    context().options.autoDesc = true;
    source(QStringLiteral("a.bin"), "aaa");
    monitor.open();
    settleAndTick();
    ASSERT_EQ(dataFolder().size(), 1);
    const QByteArray log = test::readAll(memoLogPath(context().folders, QStringLiteral("txt")));
    EXPECT_TRUE(log.contains(dataFile(dataFolder().first()).toUtf8())) << log.constData();
    EXPECT_TRUE(log.contains(QByteArray("Source path: " + watched().toUtf8() + "\r\nFilename: /a.bin")));
}

// Strong protection: the files go out as strong files, one key derivation serves them all,
// records name the level, and the key is forgotten when monitoring ends.
TEST_F(FolderMonitorTest, StrongFilesAreMadeWithOneKeyForgottenAtTheEnd)
{
    context().options.strong = true;
    context().options.autoDesc = true;
    source(QStringLiteral("a.txt"), "aaa");
    source(QStringLiteral("b.txt"), "bbb");
    monitor.open();
    settleAndTick();
    EXPECT_TRUE(plainFiles().isEmpty());
    const QStringList stored = dataFolder();
    ASSERT_EQ(stored.size(), 2);
    for (const QString& name : stored)
        EXPECT_TRUE(name.endsWith(QStringLiteral(".orv"))) << name.toStdString();
    const auto saltOf = [this](const QString& name) {
        const auto header = strong::decodeHeader(test::readAll(dataFile(name)).left(strong::kHeaderSize));
        return header ? header->salt : strong::Salt{};
    };
    EXPECT_EQ(saltOf(stored[0]), saltOf(stored[1]));
    ASSERT_TRUE(context().engine.strongKeys);
    const QByteArray log = test::readAll(memoLogPath(context().folders, QStringLiteral("txt")));
    EXPECT_EQ(log.count("SQ Level: Strong"), 2) << log.constData();

    monitor.close();
    EXPECT_FALSE(context().engine.strongKeys);
    context().options.restore = true;
    for (const QString& name : stored)
        load(dataFile(name));
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("a.txt"))), QByteArray("aaa"));
    EXPECT_EQ(test::readAll(udataFile(QStringLiteral("b.txt"))), QByteArray("bbb"));
}

// A file that cannot be deleted is not protected again and again.
TEST_F(FolderMonitorTest, AFileThatCannotBeDeletedIsProtectedOnce)
{
    const QString path = source(QStringLiteral("stuck.bin"), "stuck");
    monitor.open();
    monitor.tick();
    test::ImmutableFolder frozen(watched());
    if (!frozen.active())
        GTEST_SKIP() << "needs root and chattr";
    for (int tick = 0; tick < 6; ++tick) {
        now += SettleTracker::kSettleMs;
        monitor.tick();
    }
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(statusWith(text::kNotDeleted + path).size(), 1);
}

// The memo-log, the settings and the work files are never protected away.
TEST_F(FolderMonitorTest, TheProgramsOwnFoldersAreRefused)
{
    for (const char* own : {"", "/Data", "/UData", "/temp", "/Config", "/Config/../Data"}) {
        const QString folder = t.home() + QString::fromLatin1(own);
        EXPECT_EQ(watchRefusal(context().folders, folder), text::ownFolderNotWatched(folder)) << own;
    }
    EXPECT_EQ(watchRefusal(context().folders, watched()), std::nullopt);
    const QString gone = t.home() + QStringLiteral("/gone");
    EXPECT_EQ(watchRefusal(context().folders, gone), text::watchedFolderLost(gone));
}

// The program folder on a disk with no room left: nothing is saved, so nothing is deleted.
TEST(FolderMonitorFullDisk, AFailedWriteKeepsThePlainFile)
{
    test::TinyDisk disk(256);
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    QTemporaryDir watched;
    test::ScriptedUserPort port;
    test::FakeClock clock;
    AppContext context(ProgramFolders(disk.path(), test::assetRoot()), port, clock);
    context.folders.createStorageFolders();
    context.settings.defExt = QStringLiteral("meo");
    context.engine.password = QStringLiteral("abc");
    const QString path = watched.path() + QStringLiteral("/big.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200 * 1024, 'x'));
    file.close();
    disk.fill(16 * 1024);

    qint64 now = 0;
    FolderMonitor monitor(context, watched.path());
    monitor.setSteadyClock([&now] { return now; });
    monitor.open();
    for (int tick = 0; tick < 5; ++tick) {
        monitor.tick();
        now += SettleTracker::kSettleMs;
    }
    EXPECT_EQ(test::readAll(path), QByteArray(200 * 1024, 'x'));
    EXPECT_TRUE(port.status.filter(text::kFileSavedAs).isEmpty());
    EXPECT_EQ(port.status.filter(text::sourceKept(path)).size(), 1) << "reported once, not at every tick";
    EXPECT_EQ(port.messages.size(), 1);
    EXPECT_TRUE(QDir(context.folders.data()).entryList(QDir::Files).isEmpty());
    monitor.close();
}

} // namespace
} // namespace orvin
