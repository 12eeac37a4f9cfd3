/*
 * Tests how protected files are named. A parameterised table drives ProtectedNameSequence
 * directly: it steps past taken candidates and checks the names, log lines and counter left
 * behind. Engine runs check that the counter is stored after a save, that stored values out of
 * range restart at 0, and that a repeated name gets a suffix. A second table renames a source to
 * raw native bytes, protects it with prsrvName set, and checks both the status warning and the
 * extension a restore gives back.
 */
#include "engine/EngineFixture.h"

#include "app/Messages.h"
#include "app/StoreNames.h"
#include "engine/Extensions.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "run/ProtectedNames.h"
#include "support/RowNames.h"

#include <QFileInfo>

#include <limits>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// One row of the name table: the sequence is built from prsrvName, sep and counter and stepped
// taken times. It must yield expectedNames in order (the first candidate plus one per step), log
// exactly expectedLog and leave expectedCounter.
struct NameCase {
    const char* name;
    bool prsrvName;
    const char* sep;
    qint64 counter;
    int taken; // how many candidates are taken before a free one
    QStringList expectedNames;
    QStringList expectedLog;
    qint64 expectedCounter;
};

class NameSequence : public ::testing::TestWithParam<NameCase> { };

TEST_P(NameSequence, StepsOverTakenNames)
{
    const NameCase& row = GetParam();
    // The sequence gets the data folder, the source path, the row's prsrvName, separator and
    // counter, and the meo extension; the source's base name appears in a candidate only in the
    // prsrvName row.
    ProtectedNameSequence names({QStringLiteral("/p/Data"), QStringLiteral("/home/me/letter.txt"),
        row.prsrvName, QString::fromLatin1(row.sep), QStringLiteral("meo"), row.counter});
    QStringList seen{names.candidate()};
    QStringList log;
    // Each pass stands for a candidate found taken: stepOverTaken may hand back a log line, and
    // the candidate after it is recorded.
    for (int i = 0; i < row.taken; ++i) {
        if (const auto line = names.stepOverTaken())
            log << *line;
        seen << names.candidate();
    }
    EXPECT_EQ(seen, row.expectedNames);
    EXPECT_EQ(log, row.expectedLog);
    EXPECT_EQ(names.counter(), row.expectedCounter);
}

// Worked rows: counter 7 stepped twice gives doc7, doc9 and doc11 and leaves 12, one past the last
// candidate. With prsrvName the base name gets -1 and then -2, with a log line each, while the
// counter goes from 4 to 6. At the top of the qint64 range the first candidate restarts at 0, the
// step gives 2 and the counter ends at 3.
INSTANTIATE_TEST_SUITE_P(Names, NameSequence,
    ::testing::Values(
        NameCase{"CounterFree", false, "doc", 7, 0, {QStringLiteral("/p/Data/doc7.meo")}, {}, 8},
        NameCase{"CounterStepsTwoAtATime", false, "doc", 7, 2,
            {QStringLiteral("/p/Data/doc7.meo"), QStringLiteral("/p/Data/doc9.meo"),
                QStringLiteral("/p/Data/doc11.meo")},
            {}, 12},
        NameCase{"PrsrvNameAddsSuffixes", true, "", 4, 2,
            {QStringLiteral("/p/Data/letter.meo"), QStringLiteral("/p/Data/letter-1.meo"),
                QStringLiteral("/p/Data/letter-2.meo")},
            {QStringLiteral("File exists. Adding -1"), QStringLiteral("File exists. Adding -2")}, 6},
        // A stored counter that is negative or beyond the range starts again from 0.
        NameCase{"NegativeCounter", false, "", std::numeric_limits<qint64>::min(), 0,
            {QStringLiteral("/p/Data/0.meo")}, {}, 1},
        NameCase{"CounterAtTheTopOfTheRange", false, "", std::numeric_limits<qint64>::max(), 1,
            {QStringLiteral("/p/Data/0.meo"), QStringLiteral("/p/Data/2.meo")}, {}, 3}),
    ::testing::PrintToStringParamName());

TEST_F(EngineFixture, CounterIsStoredAfterEverySave)
{
    context().settings.prsrvSep = QStringLiteral("doc");
    // Stored count 7 while doc7.meo already sits in Data, so the run must pass over it.
    context().store.setAppValue(names::FileCount, QStringLiteral("7"));
    t.writeFile(QStringLiteral("/Data/doc7.meo"), "taken");
    const EngineRun run = load(source(QStringLiteral("a.txt"), "abc"));
    // The same two-at-a-time stepping as the table: from 7, past the taken doc7, to doc9.
    EXPECT_EQ(run.outputPath, dataFile(QStringLiteral("doc9.meo")));
    // After the save the store holds 10, one past the name used, and cnt.cfg on disk holds the
    // same with a CRLF ending.
    EXPECT_EQ(context().store.getAppValue(names::FileCount), QStringLiteral("10"));
    EXPECT_EQ(readAll(t.home() + QStringLiteral("/Config/cnt.cfg")), "10\r\n");
    // The taken file must keep its bytes.
    EXPECT_EQ(readAll(dataFile(QStringLiteral("doc7.meo"))), "taken");
    EXPECT_EQ(context().engine.lastFilesProcessed, QStringList{t.home() + QStringLiteral("/src/a.txt")});
}

TEST_F(EngineFixture, StoredCounterOutOfRangeNeverGivesANegativeName)
{
    // Stored texts at qint64's maximum, beyond its range and below zero all give 0.meo; an
    // ordinary 41 is used as it stands.
    const struct {
        const char* stored;
        const char* expectedName;
    } cases[] = {{"9223372036854775807", "0.meo"}, {"15000000000000000000", "0.meo"}, {"-12", "0.meo"},
        {"41", "41.meo"}};
    for (const auto& c : cases) {
        context().store.setAppValue(names::FileCount, QString::fromLatin1(c.stored));
        const EngineRun run = load(source(QStringLiteral("a.txt"), "abc"));
        EXPECT_EQ(run.outputPath, dataFile(QString::fromLatin1(c.expectedName))) << c.stored;
        // Each output is removed so the next case's name is not already taken.
        QFile::remove(run.outputPath);
    }
}

TEST_F(EngineFixture, SecondProtectOfTheSameNameAddsASuffix)
{
    // With prsrvName the output is named after the source, so protecting the same letter twice
    // collides on letter.meo.
    context().settings.prsrvName = true;
    const QString letter = source(QStringLiteral("letter.txt"), "Dear all");
    EXPECT_EQ(load(letter).outputPath, dataFile(QStringLiteral("letter.meo")));
    // The second run steps to letter-1.meo and logs the suffix it added; both files stay in Data.
    EXPECT_EQ(load(letter).outputPath, dataFile(QStringLiteral("letter-1.meo")));
    EXPECT_TRUE(t.port.status.contains(QStringLiteral("File exists. Adding -1")));
    EXPECT_EQ(dataFolder(), QStringList({QStringLiteral("letter-1.meo"), QStringLiteral("letter.meo")}));
}

// One extension row: file holds the source's raw native name bytes, and restoredExtension is what
// a restore must give back, empty for no extension.
struct ExtensionRow {
    const char* name;
    QByteArray file; // the source's name as the file system holds it
    QString restoredExtension;
};

class KeptExtensions : public EngineFixture, public ::testing::WithParamInterface<ExtensionRow> { };

// The levels keep three Western European characters of an extension: the status log says so
// when the file is protected, and the restore gives back exactly that, no guess at the rest.
TEST_P(KeptExtensions, AreToldWhenProtectedAndComeBackAsKept)
{
    const ExtensionRow& row = GetParam();
    context().settings.prsrvName = true;
    // The bytes become a path; the source is written under a plain name and renamed to it, so the
    // file on disk carries the row's name.
    const QString path = t.home() + QStringLiteral("/src/") + platform::nameFromNative(row.file);
    source(QStringLiteral("made"), "content");
    ASSERT_TRUE(platform::renameFile(t.home() + QStringLiteral("/src/made"), path));
    const EngineRun made = load(path);
    ASSERT_EQ(made.outcome, RunOutcome::Done);
    // The extension read from the path is compared with the kept one: when they are equal no
    // warning may appear, otherwise exactly the one built by text::extensionNotKept.
    const QString extension = extensionOf(path);
    const QStringList warnings
        = t.port.status.filter(QStringLiteral("Strong Protection keeps the whole name"));
    if (row.restoredExtension == extension) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    } else {
        EXPECT_EQ(warnings, QStringList{text::extensionNotKept(path, extension, row.restoredExtension)});
    }

    // The restore reads the protected output and must save into UData under the output's complete
    // base name plus the kept extension, or with no dot at all when nothing is kept.
    context().options.restore = true;
    const EngineRun restored = load(made.outputPath);
    ASSERT_EQ(restored.outcome, RunOutcome::Done);
    const QString base = QFileInfo(made.outputPath).completeBaseName();
    EXPECT_EQ(restored.savedPath,
        udataFile(base + (row.restoredExtension.isEmpty() ? QString() : u'.' + row.restoredExtension)));
}

// Rows show what is kept: docx gives doc, jpeg gives jpe and json gives jso, the first three
// characters, and PHOTO.JPG comes back as jpg, in lower case.
INSTANTIATE_TEST_SUITE_P(Extensions, KeptExtensions,
    ::testing::Values(ExtensionRow{"ThreeLetters", "letter.txt", QStringLiteral("txt")},
        ExtensionRow{"UpperCase", "PHOTO.JPG", QStringLiteral("jpg")},
        ExtensionRow{"None", "README", QString()},
        ExtensionRow{"WesternEuropean", "r\xc3\xa9sum\xc3\xa9.\xc3\xa9t\xc3\xa9", QStringLiteral("été")},
        ExtensionRow{"Docx", "report.docx", QStringLiteral("doc")},
        ExtensionRow{"Jpeg", "photo.jpeg", QStringLiteral("jpe")},
        ExtensionRow{"Json", "data.json", QStringLiteral("jso")},
        ExtensionRow{"Japanese", "memo.\xe6\x97\xa5\xe6\x9c\xac", QStringLiteral("å,")},
        ExtensionRow{"ByteNotUtf8", "notes.t\xe9x", QStringLiteral("téx")}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin::test
