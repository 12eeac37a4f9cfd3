/*
 * Covers the plain-file side of the memo-log: probing which of memolog.txt and memolog.pdb hold
 * content, the text of one record, appending records under the given AppendConditions, and the
 * commands that toggle automatic or manual logging and delete the log. Records are compared byte
 * for byte, with CRLF line ends and a single header line at the start of the file. Every test
 * builds a fresh TestContext, so no file carries over between tests.
 */
#include "memolog/MemoLog.h"
#include "app/StoreNames.h"
#include "memolog/MemoLogCommands.h"
#include "platform/NativeName.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// The two extensions, passed to probeMemoLog and memoLogPath to pick the plain or the protected
// file.
const QString kTxt = QStringLiteral("txt");
const QString kPdb = QStringLiteral("pdb");

// The probe answers for the asked extension in first and for memolog.txt in plain, and a file
// counts only if it has content.
TEST(MemoLog, ProbeCountsEmptyAndMissingFilesAsAbsent)
{
    test::TestContext t;
    const ProgramFolders& folders = t.context.folders;
    EXPECT_FALSE(probeMemoLog(folders, kPdb).first);
    EXPECT_FALSE(probeMemoLog(folders, kPdb).plain);
    t.writeFile(QStringLiteral("/memolog.pdb"), "");
    t.writeFile(QStringLiteral("/memolog.txt"), "x");
    EXPECT_FALSE(probeMemoLog(folders, kPdb).first) << "a 0-byte memolog.pdb is no protected memo-log";
    EXPECT_TRUE(probeMemoLog(folders, kPdb).plain);
    EXPECT_TRUE(probeMemoLog(folders, kTxt).first);
}

TEST(MemoLog, RecordLayoutAndFilePartForRootAndPlainFolders)
{
    // Filename is the file path with the source folder taken off, so "/home/ann" and
    // "/home/ann/letter.txt" give "/letter.txt"; the record has no CRLF after its last line.
    const QString record = buildRecord(
        {QStringLiteral("/home/ann"), QStringLiteral("/home/ann/letter.txt"), QStringLiteral("Med")},
        QStringLiteral("/opt/orvin/Data/12.meo"));
    EXPECT_EQ(record,
        QStringLiteral(" ----- New Record Begin \r\nSource path: /home/ann\r\n"
                       "Filename: /letter.txt\r\nStored at: /opt/orvin/Data/12.meo\r\n"
                       "SQ Level: Med\r\n ----- End of Record "));
    // For the root folder the separator is already part of the folder, so "/a.txt" gives "a.txt".
    EXPECT_TRUE(buildRecord({QStringLiteral("/"), QStringLiteral("/a.txt"), QStringLiteral("High")}, {})
                    .contains(QStringLiteral("\r\nFilename: a.txt\r\n")))
        << "a folder ending in a separator leaves none on the file part";
}

// Every other tool reads the memo-log as UTF-8: names in any script are written as they are,
// a name's bytes that are not UTF-8 and its control characters as they show in messages.
TEST(MemoLog, RecordsAreUtf8WithOddNameBytesShownAsEscapes)
{
    test::TestContext t;
    const QString folder = QStringLiteral("/home/ann/日本語 dir");
    // nameFromNative turns raw name bytes into a QString, including a byte that is not UTF-8 and a
    // newline.
    const QString file = folder + platform::nameFromNative("/caf\xe9\n.txt");
    ASSERT_TRUE(appendRecord(t.context.folders, t.context.status, {true, false, false},
        {folder, file, QStringLiteral("High")}, QStringLiteral("/d/Пароль.meo")));
    const QByteArray text = test::readAll(t.home() + QStringLiteral("/memolog.txt"));
    // The whole file must be valid UTF-8, even though the name held non-UTF-8 bytes.
    EXPECT_TRUE(platform::isUtf8(text));
    EXPECT_TRUE(text.startsWith("-- Orvin Plus --\r\n"));
    // Names in other scripts are written as they are, while the odd byte and the newline appear as
    // backslash escapes, so the Filename stays on one line.
    EXPECT_TRUE(text.contains("Source path: /home/ann/\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e dir\r\n"
                              "Filename: /caf\\xe9\\x0a.txt\r\n"
                              "Stored at: /d/\xd0\x9f\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c.meo\r\n"))
        << text.constData();
}

TEST(MemoLog, FirstRecordGetsOneHeaderLineAndLaterOnesNone)
{
    test::TestContext t;
    const RecordSource source{QStringLiteral("/src"), QStringLiteral("/src/a.txt"), QStringLiteral("High")};
    // The first flag on and the other two off is the plain automatic case, which always appends.
    const AppendConditions automatic{true, false, false};
    t.writeFile(QStringLiteral("/memolog.txt"), ""); // empty counts as absent
    ASSERT_TRUE(
        appendRecord(t.context.folders, t.context.status, automatic, source, QStringLiteral("/d/1.meo")));
    ASSERT_TRUE(
        appendRecord(t.context.folders, t.context.status, automatic, source, QStringLiteral("/d/2.meo")));
    const QByteArray text = test::readAll(t.home() + QStringLiteral("/memolog.txt"));
    EXPECT_TRUE(text.startsWith("-- Orvin Plus --\r\n ----- New Record Begin \r\n"));
    // The header comes once, before the first record, however many records follow.
    EXPECT_EQ(text.count("-- Orvin Plus --"), 1);
    EXPECT_EQ(text.count("New Record Begin"), 2);
    EXPECT_TRUE(text.endsWith("Stored at: /d/2.meo\r\nSQ Level: High\r\n ----- End of Record \r\n"));
    // Each automatic append adds the same warning to the status log.
    EXPECT_EQ(t.port.status, QStringList(2, QStringLiteral("WARNING Automatic Memo-log storage is ON")));
}

TEST(MemoLog, AppendsNothingWhenOffWhenOnlyViewingOrWhileProtected)
{
    // Appends happen only with the first flag on, not when the third is set without the second,
    // and not while a memolog.pdb exists; each row is checked both by the return value and by
    // whether memolog.txt was created.
    const struct {
        const char* name;
        AppendConditions conditions;
        bool protectedLog;
        bool appended;
    } cases[] = {
        {"automatic off", {false, false, false}, false, false},
        {"viewing a protected file", {true, false, true}, false, false},
        {"restoring a protected file", {true, true, true}, false, true},
        {"protected memo-log exists", {true, false, false}, true, false},
        {"plain file", {true, false, false}, false, true},
    };
    for (const auto& c : cases) {
        test::TestContext t;
        if (c.protectedLog)
            t.writeFile(QStringLiteral("/memolog.pdb"), "xx");
        const bool appended = appendRecord(t.context.folders, t.context.status, c.conditions,
            {QStringLiteral("/s"), QStringLiteral("/s/f.meo"), QStringLiteral("High")},
            QStringLiteral("/out"));
        EXPECT_EQ(appended, c.appended) << c.name;
        EXPECT_EQ(QFile::exists(t.home() + QStringLiteral("/memolog.txt")), c.appended) << c.name;
    }
}

TEST(MemoLogCommands, AutomaticAndManualAreRefusedWhileAProtectedMemoLogExists)
{
    test::TestContext t;
    // Each toggle flips the option and stores the mode by name: Auto when on, None when off.
    toggleAutomaticMemoLog(t.context);
    EXPECT_TRUE(t.context.options.autoDesc);
    EXPECT_EQ(t.context.store.getAppValue(names::memolog), QStringLiteral("Auto"));
    toggleAutomaticMemoLog(t.context);
    EXPECT_FALSE(t.context.options.autoDesc);
    EXPECT_EQ(t.context.store.getAppValue(names::memolog), QStringLiteral("None"));
    EXPECT_TRUE(startManualMemoLog(t.context));
    EXPECT_EQ(t.context.store.getAppValue(names::memolog), QStringLiteral("Manual"));
    EXPECT_TRUE(t.port.messages.isEmpty());

    t.writeFile(QStringLiteral("/memolog.pdb"), "protected");
    // With a memolog.pdb present, both the toggle and the manual start are refused with the same
    // message, and the stored mode stays Manual.
    toggleAutomaticMemoLog(t.context);
    EXPECT_FALSE(t.context.options.autoDesc);
    EXPECT_FALSE(startManualMemoLog(t.context));
    EXPECT_EQ(t.port.messageTexts(),
        QStringList(2,
            QStringLiteral("There is a protected Record file on your system. You must deprotect "
                           "it before this option can be enabled")));
    EXPECT_EQ(t.context.store.getAppValue(names::memolog), QStringLiteral("Manual"));
}

TEST(MemoLogCommands, DeleteRemovesTheProtectedFileFirst)
{
    test::TestContext t;
    const QString txt = t.writeFile(QStringLiteral("/memolog.txt"), "plain");
    const QString pdb = t.writeFile(QStringLiteral("/memolog.pdb"), "protected");
    // Each call removes one file, memolog.pdb before memolog.txt, and a third call finds nothing.
    deleteMemoLog(t.context);
    EXPECT_FALSE(QFile::exists(pdb));
    EXPECT_TRUE(QFile::exists(txt)) << "with both present only memolog.pdb goes";
    deleteMemoLog(t.context);
    EXPECT_FALSE(QFile::exists(txt));
    deleteMemoLog(t.context);
    EXPECT_EQ(t.port.status,
        (QStringList{QStringLiteral("Memo-log file removed"), QStringLiteral("Memo-log file removed"),
            QStringLiteral("No Memo-log file was found")}));
    // A sound plays only for the two removals, not when nothing was found.
    EXPECT_EQ(t.port.sounds.size(), 2);
    EXPECT_TRUE(t.port.sounds.first().endsWith(QStringLiteral("/sounds/s3.wav")));
}

} // namespace
} // namespace orvin
