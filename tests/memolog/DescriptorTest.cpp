/*
 * Checks the description helpers of the memo-log: the text block for one description, saving
 * blocks after what a memo-log already holds, the extension swap, first-letter capitals and
 * reading the file-type list. Each test builds its own TestContext, so every file it writes lands
 * in a fresh program folder and the tests share no state.
 */
#include "memolog/Descriptor.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

// A fixed moment, so the block's heading can be compared exactly: it prints month-day-year and
// 24-hour time, giving "[ 03-07-2026 - 14:05:09 ]".
const QDateTime kWhen(QDate(2026, 3, 7), QTime(14, 5, 9));

TEST(Descriptor, BlockLayoutWithEmptyAndFilledFields)
{
    // An empty description still writes all seven labels, each ending in CRLF, then a dashed rule
    // and a blank line. The label order is fixed by the block and differs from the order in which
    // the fields are set below.
    EXPECT_EQ(descriptionBlock({}, kWhen),
        QStringLiteral("[ 03-07-2026 - 14:05:09 ]\r\nOriginal Filename: \r\nFile Type: \r\nData Type: \r\n"
                       "Filename: \r\nContent Description: \r\nDisk Label: \r\nKey File: \r\n"
                       "-------------------------------------------\r\n\r\n"));
    Description d;
    d.originalFileName = QStringLiteral("Letter.doc");
    d.fileName = QStringLiteral("/home/ann/Letter.doc");
    d.diskLabel = QStringLiteral("backup");
    d.content = QStringLiteral("rent, 2026");
    d.keyFile = QStringLiteral("/keys/k.txt");
    d.fileType = QStringLiteral("doc");
    d.dataType = QStringLiteral("Text");
    // Splitting on CRLF leaves the heading at index 0, so mid(1, 7) takes exactly the seven field
    // lines.
    const QStringList lines = descriptionBlock(d, kWhen).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(1, 7),
        (QStringList{QStringLiteral("Original Filename: Letter.doc"), QStringLiteral("File Type: doc"),
            QStringLiteral("Data Type: Text"), QStringLiteral("Filename: /home/ann/Letter.doc"),
            QStringLiteral("Content Description: rent, 2026"), QStringLiteral("Disk Label: backup"),
            QStringLiteral("Key File: /keys/k.txt")}));
}

TEST(Descriptor, TwoSavesAppendTwoBlocksAfterWhatIsThere)
{
    test::TestContext t;
    const QString path = t.writeFile(QStringLiteral("/memolog.txt"), "-- Orvin Plus --\r\n");
    // Saving twice must append each time: the existing header stays first and the heading appears
    // twice.
    ASSERT_TRUE(saveDescription(t.context.folders, {}, kWhen));
    ASSERT_TRUE(saveDescription(t.context.folders, {}, kWhen));
    const QByteArray text = test::readAll(path);
    EXPECT_TRUE(text.startsWith("-- Orvin Plus --\r\n[ 03-07-2026"));
    EXPECT_EQ(text.count("[ 03-07-2026 - 14:05:09 ]"), 2);
}

TEST(Descriptor, FileTypeRuleCapitalsAndFileTypesList)
{
    EXPECT_EQ(
        withFileType(QStringLiteral("letter.doc"), QStringLiteral("txt")), QStringLiteral("letter.txt"));
    // Everything from the first dot is replaced, so "a.tar.gz" gives "a.zip", and a name with no
    // dot keeps its name unchanged.
    EXPECT_EQ(withFileType(QStringLiteral("a.tar.gz"), QStringLiteral("zip")), QStringLiteral("a.zip"));
    EXPECT_EQ(withFileType(QStringLiteral("README"), QStringLiteral("txt")), QStringLiteral("README"));
    // The first letter is capitalised even outside ASCII, and an empty string stays empty instead
    // of failing.
    EXPECT_EQ(capitalizedFirst(QStringLiteral("élan vital")), QStringLiteral("Élan vital"));
    EXPECT_EQ(capitalizedFirst(QString()), QString());

    test::TestContext t;
    // Entries are split on commas and line ends, with quotes and leading spaces stripped, so three
    // lines give four names.
    EXPECT_EQ(readFileTypes(t.writeFile(QStringLiteral("/filetypes.dat"), "doc,txt\r\n\"pdf\"\r\n  jpg\r\n")),
        (QStringList{
            QStringLiteral("doc"), QStringLiteral("txt"), QStringLiteral("pdf"), QStringLiteral("jpg")}));
    // A missing list file gives an empty list, not an error.
    EXPECT_TRUE(readFileTypes(t.home() + QStringLiteral("/missing.dat")).isEmpty());
    EXPECT_FALSE(readFileTypes(t.context.folders.asset(QStringLiteral("/filetypes.dat"))).isEmpty())
        << "a list ships with the program";
}

} // namespace
} // namespace orvin
