/*
 * Checks the share-format batch run from the outside. The fixture selects files in "/src" by
 * clicking them and runs runShareFormat with a callback that counts changes. The tests then read
 * the Data folder, the status lines, the sounds, the messages and the settings the run leaves
 * behind. They cover an empty batch and share files that a second program folder restores with no
 * password. They also cover an empty file in the middle of a batch and the report of each file's
 * time, by clock line or by alert. After each run, the level and key-file options that were in
 * force before it must be back.
 */
#include "batch/ShareFormatRun.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "engine/SecurityLevel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orvin {
namespace {

// A batch of files in "/src", selected as clicks select them, at "Low" with a password.
class ShareFormatRunTest : public test::EngineFixture {
protected:
    // Low is the level each test starts from; the clock lines below still show "SL: High", so the
    // run works at its own level and puts this one back afterwards.
    ShareFormatRunTest() { setLevel(QStringLiteral("Low")); }

    // Builds the path of a file inside "/src" under the test's home.
    QString src(const QString& name) const { return t.home() + QStringLiteral("/src/") + name; }
    // The folder is changed first because rowOfName searches the list of the current folder; the
    // names are then clicked one at a time, in the order given.
    void select(const QString& folder, const QStringList& names)
    {
        changeFolder(context(), folder);
        for (const QString& name : names)
            clickEntry(context(), context().batch.list.rowOfName(name), true, true);
    }
    // Sorted by name, so that a test can count the matches or take the first one and get the same
    // file every time.
    QStringList dataFiles(const QString& pattern) const
    {
        return QDir(t.home() + QStringLiteral("/Data")).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // The callback only counts. An empty batch must leave the count at zero, which shows that
    // nothing was reported as changed.
    void run()
    {
        runShareFormat(context(), {[this] { ++changes; }});
    }

    int changes = 0;
};

TEST_F(ShareFormatRunTest, AnEmptyBatchDoesNothing)
{
    run();
    EXPECT_TRUE(t.port.status.isEmpty());
    EXPECT_TRUE(t.port.sounds.isEmpty());
    EXPECT_EQ(changes, 0);
}

// The share key needs nothing of the person: what one copy writes, any other restores.
TEST_F(ShareFormatRunTest, WritesShareFilesWithoutTheKeyFileAndPutsTheLevelBack)
{
    const QByteArray content = "to be sent to somebody else";
    source(QStringLiteral("a.bin"), content);
    select(t.home() + QStringLiteral("/src"), {QStringLiteral("a.bin")});
    // The person's own key file and a key-file level are set up before the run, so that the checks
    // below can show the share run neither uses them nor leaves them changed.
    useKeyFile(src(QStringLiteral("a.bin")), 5);
    setLevel(QStringLiteral("Vigh"));

    run();

    // Both options are off after the run, and the level reads "Vigh" again in both the settings
    // and the engine's label.
    EXPECT_FALSE(context().options.keyFile);
    EXPECT_FALSE(context().options.isf);
    EXPECT_EQ(context().settings.securityLevel, QStringLiteral("Vigh"));
    EXPECT_EQ(context().engine.levelLabel, QStringLiteral("Vigh"));
    const QStringList written = dataFiles(QStringLiteral("*.aes"));
    ASSERT_EQ(written.size(), 1);
    // A finished run empties the batch list and ends with the done sound and the batch-done status
    // line.
    EXPECT_TRUE(context().batch.list.paths().isEmpty());
    EXPECT_TRUE(t.port.sounds.last().endsWith(QStringLiteral("/sounds/s1.wav")));
    EXPECT_EQ(t.port.status.last(), text::kBatchDone);

    // Another program folder, with no password at all, restores it.
    test::TestContext other;
    // The second copy is set to restore, uses "meo" as its default extension and keeps names, as a
    // freshly set up program folder would.
    other.context.settings.defExt = QStringLiteral("meo");
    other.context.settings.prsrvName = true;
    other.context.options.restore = true;
    const QString received = other.writeFile(QStringLiteral("/in/") + written.first(),
        test::readAll(t.home() + QStringLiteral("/Data/") + written.first()));
    // The received copy is given the same modification time as the file that was written, so that
    // it matches the original in time as well as in bytes.
    QFile(received).setFileTime(
        QFileInfo(t.home() + QStringLiteral("/Data/") + written.first()).lastModified(),
        QFileDevice::FileModificationTime);
    changeFolder(other.context, other.home() + QStringLiteral("/in"));
    // A single row is clicked with false as the last argument, unlike select(), which passes true
    // twice.
    clickEntry(other.context, 0, true, false);
    runShareFormat(other.context);
    const QStringList restored = QDir(other.home() + QStringLiteral("/UData")).entryList(QDir::Files);
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(test::readAll(other.home() + QStringLiteral("/UData/") + restored.first()), content);
}

TEST_F(ShareFormatRunTest, AnEmptyMiddleFileIsReportedOnceAndTheOthersGo)
{
    source(QStringLiteral("a.bin"), "aaa");
    source(QStringLiteral("b.bin"), "");
    source(QStringLiteral("c.bin"), "ccc");
    select(t.home() + QStringLiteral("/src"),
        {QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin")});
    // Share files use the share key, so an empty password must not stop the run.
    context().engine.password.clear(); // not needed

    run();

    // The empty b.bin fails exactly once, but all three files get a processing line and the other
    // two still produce .aes files.
    EXPECT_EQ(t.port.status.filter(text::kFailedToOpen), QStringList{text::kFailedToOpen});
    QStringList processing = t.port.status.filter(text::kProcessing);
    EXPECT_EQ(processing.size(), 3);
    EXPECT_EQ(dataFiles(QStringLiteral("*.aes")).size(), 2);
    // The folder's own files, none selected.
    const QList<ListEntry>& rows = context().batch.list.entries();
    EXPECT_EQ(rows.size(), 3);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const ListEntry& row) { return row.selected; }));
    EXPECT_TRUE(t.port.messages.isEmpty());
}

TEST_F(ShareFormatRunTest, AFileDoneWithinItsRoundedSecondTookNoTime)
{
    source(QStringLiteral("a.bin"), "aaa");
    select(t.home() + QStringLiteral("/src"), {QStringLiteral("a.bin")});
    context().options.clockIt = true;
    // The clock starts at 100.6, and every yield sets it to 100.7. Both values round to 101, so
    // the elapsed time shown is 0:0:0.
    t.clock.now = 100.6; // taken as 101
    t.port.onYield = [this] { t.clock.now = 100.7; };
    run();
    EXPECT_EQ(t.port.status.filter(QStringLiteral(" Processed in: ")),
        QStringList{text::processedIn(
            src(QStringLiteral("a.bin")), QStringLiteral("0:0:0"), QStringLiteral("High"))});
}

TEST_F(ShareFormatRunTest, ReportsEachFileInWholeSecondsOrByAlert)
{
    struct Case {
        const char* name;
        bool clockIt;
        bool alert;
        int lines;
        int alerts;
    };
    // Each row sets clockIt and alertFinished. With two files, "Clock" expects two status lines
    // and no alerts, "Alert" expects two alerts and no lines, and "Neither" expects none of
    // either.
    for (const Case& row : {Case{"Clock", true, true, 2, 0}, Case{"Alert", false, true, 0, 2},
             Case{"Neither", false, false, 0, 0}}) {
        SCOPED_TRACE(row.name);
        source(QStringLiteral("a.bin"), QByteArray(3000, 'a'));
        source(QStringLiteral("b.bin"), QByteArray(3000, 'b'));
        select(t.home() + QStringLiteral("/src"), {QStringLiteral("a.bin"), QStringLiteral("b.bin")});
        context().options.clockIt = row.clockIt;
        context().options.alertFinished = row.alert;
        // The clock starts at 100.3, and each yield adds 0.7 seconds, so the elapsed times grow
        // while the run goes on.
        t.clock.now = 100.3;
        t.port.onYield = [this] { t.clock.now += 0.7; };
        t.port.status.clear();
        t.port.messages.clear();

        run();

        // A clock line is the file's full path in "/src", then " Processed in: " with
        // hours:minutes:seconds, then "sec. SL: High".
        const QRegularExpression clockLine(QStringLiteral("^") + QRegularExpression::escape(src(QString()))
            + QStringLiteral("[ab]\\.bin Processed in: 0:\\d+:\\d+sec\\. SL: High$"));
        EXPECT_EQ(t.port.status.filter(clockLine).size(), row.lines)
            << t.port.status.join(u'\n').toStdString();
        EXPECT_EQ(t.port.status.filter(QStringLiteral(" Processed in: ")).size(), row.lines);
        const QRegularExpression alert(
            QStringLiteral("^Done in: \\d\\d:\\d\\d:\\d\\d\\r\\nFile: .*\\.bin has been "
                           "saved to default folder$"));
        int alerts = 0;
        // Only Information messages whose text matches the alert pattern are counted, so a failure
        // message could not pass for an alert.
        for (const Message& message : t.port.messages)
            alerts += alert.match(message.text).hasMatch() && message.icon == Icon::Information ? 1 : 0;
        EXPECT_EQ(alerts, row.alerts);
        EXPECT_EQ(context().settings.securityLevel, QStringLiteral("Low"));
        // Data is removed and the storage folders are made again, so that the next row starts with
        // an empty Data folder.
        QDir(t.home() + QStringLiteral("/Data")).removeRecursively();
        context().folders.createStorageFolders();
    }
}

} // namespace
} // namespace orvin
