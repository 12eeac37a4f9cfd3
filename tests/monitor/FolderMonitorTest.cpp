#include "monitor/FolderMonitor.h"

#include "app/Messages.h"
#include "engine/EngineFixture.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "memolog/MemoLogState.h"
#include "strong/StrongFormat.h"
#include "support/ImmutableFolder.h"
#include "support/RowNames.h"
#include "support/TinyDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvin {
namespace {

using test::PrintTo;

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
    // Small files are made durable together at the end of the tick, and only then deleted.
    const QStringList expected = {text::kMonitorProtecting + src(QStringLiteral("A.bin")),
        text::kMonitorProtecting + src(QStringLiteral("b.bin")),
        text::kMonitorProtecting + src(QStringLiteral("c.bin")),
        text::monitorDeleted(src(QStringLiteral("A.bin"))),
        text::monitorDeleted(src(QStringLiteral("b.bin"))),
        text::monitorDeleted(src(QStringLiteral("c.bin"))), text::kMonitorReady};
    EXPECT_EQ(secondLabels, expected);
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(3)));
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(2)));
    EXPECT_TRUE(firstLabels.contains(text::filesToGo(1)));
    // The folder is empty: no count is left standing.
    EXPECT_EQ(monitor.firstLabel(), text::kMonitoring + watched());
    EXPECT_EQ(statusWith(text::kFileSavedAs).size(), 3);
    EXPECT_TRUE(monitor.timerRunning());
    now += FolderMonitor::kTickMs;
    monitor.tick();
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

// Names that only look unfinished are taken once closed and settled like any other; hidden
// names (other programs' staging and lock files), subfolders and links stay untouched.
TEST_F(FolderMonitorTest, HiddenNamesSubfoldersAndLinksAreLeftAndEveryOtherNameIsTaken)
{
    const QStringList taken = {QStringLiteral("a.part"), QStringLiteral("b.crdownload"),
        QStringLiteral("c.TMP"), QStringLiteral("notes.txt~")};
    for (const QString& name : taken)
        source(name, "finished");
    source(QStringLiteral(".hidden"), "a staging file");
    source(QStringLiteral("sub/inner.bin"), "below");
    const QString outside = t.writeFile(QStringLiteral("/outside.bin"), "not in the folder");
    ASSERT_TRUE(QFile::link(outside, src(QStringLiteral("link.bin"))));
    monitor.open();
    settleAndTick();
    EXPECT_EQ(plainFiles(), (QStringList{QStringLiteral(".hidden"), QStringLiteral("link.bin")}));
    EXPECT_EQ(dataFolder().size(), taken.size());
    EXPECT_TRUE(QFile::exists(src(QStringLiteral("sub/inner.bin"))));
    EXPECT_TRUE(QFileInfo(src(QStringLiteral("link.bin"))).isSymLink());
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
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dataFolder().isEmpty());
    writer.close();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
}

// How a file comes into the folder, where the system cannot say whether a writer still has
// it open (another account's file, a file system without leases): what each step does to the
// folder, and whether the file may be taken after it.
struct ArrivalCase {
    const char* name;
    std::function<void(class FolderMonitorBlind&)> before; // before monitoring starts
    std::function<void(class FolderMonitorBlind&)> arrive;
    bool takenOnArrival;
    std::function<void(class FolderMonitorBlind&)> finish; // none: nothing ever proves it
    qint64 size; // of the file when taken
};

class FolderMonitorBlind : public FolderMonitorTest, public ::testing::WithParamInterface<ArrivalCase> {
public:
    using FolderMonitorTest::src;
    using test::EngineFixture::source;
    using test::EngineFixture::t;

    FolderMonitorBlind()
    {
        monitor.setWriterProbe([](const QString&) { return std::nullopt; });
    }
    QString path() const { return src(QStringLiteral("f.bin")); }
    void write(QFile& file, qint64 bytes)
    {
        ASSERT_EQ(file.write(QByteArray(bytes, 'w')), bytes);
        file.flush();
    }
    QFile writer;
};

// Taken once a writer was seen closing it or it was renamed in finished; never while a writer
// may still have it, however long that writer pauses.
TEST_P(FolderMonitorBlind, AFileIsTakenOnlyOnceItsWriterIsSeenDone)
{
    const ArrivalCase& row = GetParam();
    if (row.before)
        row.before(*this);
    monitor.open();
    monitor.tick();
    row.arrive(*this);
    for (int tick = 0; tick < 25; ++tick) {
        now += FolderMonitor::kTickMs;
        monitor.tick();
    }
    if (row.takenOnArrival) {
        EXPECT_FALSE(QFile::exists(path()));
    } else {
        EXPECT_TRUE(QFile::exists(path())) << "five seconds without a close";
        EXPECT_TRUE(dataFolder().isEmpty());
        EXPECT_EQ(statusWith(text::waitingForWriter(path())).size(), 1) << "said once";
        EXPECT_TRUE(monitor.nothingWaiting()) << "watch --once ends";
        EXPECT_TRUE(monitor.anyLeft());
        if (!row.finish)
            return;
        row.finish(*this);
        now += FolderMonitor::kTickMs;
        monitor.tick();
        now += SettleTracker::kSettleMs;
        monitor.tick();
        EXPECT_FALSE(QFile::exists(path()));
    }
    ASSERT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(QFileInfo(dataFile(dataFolder().first())).size(), row.size + 3);
}

INSTANTIATE_TEST_SUITE_P(Monitor, FolderMonitorBlind,
    ::testing::Values(ArrivalCase{"CopiedInAndClosed", {},
                          [](FolderMonitorBlind& f) {
                              f.writer.setFileName(f.path());
                              ASSERT_TRUE(f.writer.open(QIODevice::WriteOnly));
                              f.write(f.writer, 5000);
                              f.writer.close();
                          },
                          true, {}, 5000},
        ArrivalCase{"WriterPausesWithTheFileOpen", {},
            [](FolderMonitorBlind& f) {
                f.writer.setFileName(f.path());
                ASSERT_TRUE(f.writer.open(QIODevice::WriteOnly));
                f.write(f.writer, 100000);
            },
            false,
            [](FolderMonitorBlind& f) {
                f.write(f.writer, 100000);
                f.writer.close();
            },
            200000},
        ArrivalCase{"MovedInFromOutside", {},
            [](FolderMonitorBlind& f) {
                const QString outside = f.t.writeFile(QStringLiteral("/f.bin"), QByteArray(700, 'm'));
                ASSERT_TRUE(QFile::rename(outside, f.path()));
            },
            true, {}, 700},
        ArrivalCase{"RenamedFromAStagingNameStillOpen", {},
            [](FolderMonitorBlind& f) {
                f.writer.setFileName(f.src(QStringLiteral(".f.bin.part")));
                ASSERT_TRUE(f.writer.open(QIODevice::WriteOnly));
                f.write(f.writer, 3000);
                ASSERT_TRUE(QFile::rename(f.writer.fileName(), f.path()));
            },
            false,
            [](FolderMonitorBlind& f) {
                f.write(f.writer, 3000);
                f.writer.close();
            },
            6000},
        ArrivalCase{"HeldOpenFromBeforeMonitoring",
            [](FolderMonitorBlind& f) {
                f.writer.setFileName(f.path());
                ASSERT_TRUE(f.writer.open(QIODevice::WriteOnly));
                f.write(f.writer, 4000);
            },
            [](FolderMonitorBlind&) {}, false, [](FolderMonitorBlind& f) { f.writer.close(); }, 4000},
        ArrivalCase{"ThereBeforeMonitoring",
            [](FolderMonitorBlind& f) { f.source(QStringLiteral("f.bin"), "old"); },
            [](FolderMonitorBlind&) {}, false, {}, 0},
        // Another program opened it after its writer closed it: for all the system says, to
        // write again.
        ArrivalCase{"OpenedAgainAfterItsClose", {},
            [](FolderMonitorBlind& f) {
                f.writer.setFileName(f.path());
                ASSERT_TRUE(f.writer.open(QIODevice::WriteOnly));
                f.write(f.writer, 900);
                f.writer.close();
                ASSERT_TRUE(f.writer.open(QIODevice::ReadOnly));
            },
            false,
            [](FolderMonitorBlind& f) {
                f.writer.close();
                ASSERT_TRUE(f.writer.open(QIODevice::Append));
                f.writer.close();
            },
            900}),
    ::testing::PrintToStringParamName());

// Reports the system lost (its queue overflowed) may have held any open: after that, no file
// counts as finished until a writer is seen closing it again.
TEST_F(FolderMonitorTest, AfterLostReportsNoFileIsTakenOnOldEvidence)
{
    monitor.setWriterProbe([](const QString&) { return std::nullopt; });
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    const qint64 queued = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toLongLong() : 0;
    if (queued <= 0 || queued > 1'000'000)
        GTEST_SKIP() << "the system's report queue is too long to fill here";
    monitor.open();
    monitor.tick();
    const QString path = source(QStringLiteral("f.bin"), "closed before the flood");
    // Writes to two files in turn: no two reports alike, so none are merged.
    QFile first(src(QStringLiteral(".flood1")));
    QFile second(src(QStringLiteral(".flood2")));
    ASSERT_TRUE(first.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (qint64 i = 0; i <= queued / 2 + 1; ++i) {
        first.write("x", 1);
        second.write("x", 1);
    }
    for (int tick = 0; tick < 10; ++tick) {
        now += FolderMonitor::kTickMs;
        monitor.tick();
    }
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(statusWith(text::waitingForWriter(path)).size(), 1);

    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::Append));
    again.close();
    now += FolderMonitor::kTickMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path)) << "seen closed after writing again";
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

// Tried again at every tick, but said once, not at every tick.
TEST_F(FolderMonitorTest, AnEmptyFileIsReportedOnceAndTakenWhenItGetsContent)
{
    const QString path = source(QStringLiteral("empty.bin"), "");
    monitor.open();
    settleAndTick();
    for (int tick = 0; tick < 10; ++tick) {
        now += FolderMonitor::kTickMs;
        monitor.tick();
    }
    EXPECT_EQ(t.port.status, QStringList{text::kMonitorFailedToOpen + path});
    EXPECT_TRUE(monitor.anyLeft());

    append(path, "now with content");
    now += FolderMonitor::kTickMs;
    monitor.tick();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(statusWith(text::kMonitorFailedToOpen).size(), 1);
}

struct LostCase {
    const char* name;
    std::function<void(const QString& folder)> lose;
};

class FolderMonitorLost : public FolderMonitorTest, public ::testing::WithParamInterface<LostCase> { };

// The end is the folder's doing, not the operator's: the status log says which, once, and
// no box waits for someone to close it.
TEST_P(FolderMonitorLost, EndsMonitoringWithItsOwnMessage)
{
    monitor.open();
    monitor.tick();
    GetParam().lose(watched());
    now += FolderMonitor::kTickMs;
    monitor.tick();
    EXPECT_EQ(t.port.status, QStringList{text::watchedFolderLost(watched())});
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_EQ(endRequests, 1);
    EXPECT_TRUE(monitor.folderLost());
    EXPECT_FALSE(monitor.timerRunning());
    monitor.close();
    EXPECT_EQ(t.port.status, QStringList{text::watchedFolderLost(watched())}) << "not aborted by operator";
}

INSTANTIATE_TEST_SUITE_P(Monitor, FolderMonitorLost,
    ::testing::Values(LostCase{"Removed", [](const QString& folder) { QDir(folder).removeRecursively(); }},
        LostCase{"ReplacedByAFile",
            [](const QString& folder) {
                QDir(folder).removeRecursively();
                QFile file(folder);
                file.open(QIODevice::WriteOnly);
            }},
        LostCase{"RenamedAway",
            [](const QString& folder) { QDir().rename(folder, folder + QStringLiteral(".old")); }},
        // Another folder now sits at the path: not the one being watched.
        LostCase{"RenamedAwayAndMadeAgain",
            [](const QString& folder) {
                QDir().rename(folder, folder + QStringLiteral(".old"));
                QDir().mkpath(folder);
            }}),
    ::testing::PrintToStringParamName());

// The system's reports are read at each tick: a file that arrives is seen at once, without
// waiting for the half-minute listing.
TEST_F(FolderMonitorTest, AFileThatArrivesIsSeenAtTheNextTick)
{
    monitor.open();
    monitor.tick();
    EXPECT_TRUE(monitor.files().isEmpty());
    source(QStringLiteral("new.bin"), "arrived");
    now += FolderMonitor::kTickMs;
    monitor.tick();
    EXPECT_EQ(monitor.files(), QStringList{QStringLiteral("new.bin")});
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_TRUE(plainFiles().isEmpty());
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

// A memo-log protected under another password: said once for the session, in the status
// log; no box stops the monitor, the files are still protected, the memo-log stays as it was
// and no plain one is started beside it.
TEST_F(FolderMonitorTest, AMemoLogOfAnotherPasswordIsReportedOnceAndLeftAlone)
{
    const QString txt = memoLogPath(context().folders, QStringLiteral("txt"));
    const QString pdb = memoLogPath(context().folders, QStringLiteral("pdb"));
    t.writeFile(QStringLiteral("/memolog.txt"), (memoLogHeader() + QStringLiteral("\r\n")).toLatin1());
    context().engine.password = QStringLiteral("another");
    context().memoLog.tag = kAutomaticTag;
    runMemoLogProtection(context());
    ASSERT_TRUE(QFile::exists(pdb));
    const QByteArray sealed = test::readAll(pdb);
    t.port.status.clear();
    context().engine.password = QStringLiteral("abc");
    context().options.autoDesc = true;

    for (const char* name : {"a.bin", "b.bin"})
        source(QString::fromLatin1(name), name);
    monitor.open();
    settleAndTick();
    source(QStringLiteral("c.bin"), "later");
    now += FolderMonitor::kTickMs;
    settleAndTick();
    EXPECT_TRUE(plainFiles().isEmpty());
    EXPECT_EQ(dataFolder().size(), 3);
    EXPECT_TRUE(t.port.messages.isEmpty()) << t.port.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(statusWith(text::kMemoLogBadPassword).size(), 1) << t.port.status.join(u'|').toStdString();
    EXPECT_EQ(test::readAll(pdb), sealed);
    EXPECT_FALSE(QFile::exists(txt));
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

// Tried again at every tick by deleting it again: its protected copy is made once.
TEST_F(FolderMonitorTest, AFileThatCannotBeDeletedIsProtectedOnceAndDeletedWhenItCanBe)
{
    const QString path = source(QStringLiteral("stuck.bin"), "stuck");
    monitor.open();
    monitor.tick();
    {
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
        EXPECT_EQ(statusWith(text::kFileSavedAs).size(), 1);
    }
    now += FolderMonitor::kTickMs;
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_EQ(statusWith(text::kNotDeleted).size(), 1);
}

// The memo-log, the settings and the work files are never protected away, nor the key file
// in use, which could never be used again.
TEST_F(FolderMonitorTest, TheProgramsOwnFoldersAndTheKeyFilesFolderAreRefused)
{
    for (const char* own : {"", "/Data", "/UData", "/temp", "/Config", "/Config/../Data"}) {
        const QString folder = t.home() + QString::fromLatin1(own);
        EXPECT_EQ(watchRefusal(context(), folder), text::ownFolderNotWatched(folder)) << own;
    }
    EXPECT_EQ(watchRefusal(context(), watched()), std::nullopt);
    const QString gone = t.home() + QStringLiteral("/gone");
    EXPECT_EQ(watchRefusal(context(), gone), text::watchedFolderLost(gone));

    const QString key = source(QStringLiteral("key.bin"), QByteArray(64, 'k'));
    const QString link = t.home() + QStringLiteral("/key-link");
    ASSERT_TRUE(QFile::link(key, link));
    for (const QString& named : {key, link}) {
        useKeyFile(named, 64);
        EXPECT_EQ(watchRefusal(context(), watched()), text::keyFileInWatchedFolder(named));
    }
    context().options.keyFile = false;
    EXPECT_EQ(watchRefusal(context(), watched()), std::nullopt) << "a key file not in use is a file";
    useKeyFile(t.writeFile(QStringLiteral("/src/keys/key.bin"), QByteArray(64, 'k')), 64);
    EXPECT_EQ(watchRefusal(context(), watched()), std::nullopt) << "nothing below the folder is taken";
}

// Put into the folder while monitoring runs, the key file in use stays where it is.
TEST_F(FolderMonitorTest, TheKeyFileInUseIsNeverTaken)
{
    const QString elsewhere = t.writeFile(QStringLiteral("/key.bin"), QByteArray(64, 'k'));
    useKeyFile(elsewhere, 64);
    source(QStringLiteral("a.bin"), "aaa");
    monitor.open();
    monitor.tick();
    const QString moved = src(QStringLiteral("key.bin"));
    ASSERT_TRUE(QFile::rename(elsewhere, moved));
    useKeyFile(moved, 64);
    now += SettleTracker::kSettleMs;
    monitor.tick();
    now += SettleTracker::kSettleMs;
    monitor.tick();
    EXPECT_EQ(plainFiles(), QStringList{QStringLiteral("key.bin")});
    EXPECT_EQ(dataFolder().size(), 1);
}

// The program folder on a disk with no room left: nothing is saved, so nothing is deleted;
// said once, in the status log (no box stops the monitor), and tried again at every tick,
// so the file is taken as soon as there is room.
TEST(FolderMonitorFullDisk, AFailedWriteKeepsThePlainFileAndIsTriedAgain)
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
    for (int tick = 0; tick < 8; ++tick) {
        monitor.tick();
        now += SettleTracker::kSettleMs / 2;
    }
    EXPECT_EQ(test::readAll(path), QByteArray(200 * 1024, 'x'));
    EXPECT_TRUE(port.status.filter(text::kFileSavedAs).isEmpty());
    EXPECT_EQ(port.status.filter(text::sourceKept(path)).size(), 1) << "reported once, not at every tick";
    EXPECT_EQ(port.status.filter(QStringLiteral("No space left on device")).size(), 1)
        << port.status.join(u'\n').toStdString();
    EXPECT_TRUE(port.messages.isEmpty());
    EXPECT_TRUE(QDir(context.folders.data()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(QFile::remove(disk.path() + QStringLiteral("/ballast")));
    monitor.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(port.status.filter(text::kFileSavedAs).size(), 1);
    EXPECT_FALSE(monitor.anyLeft());
    monitor.close();
}

} // namespace
} // namespace orvin
