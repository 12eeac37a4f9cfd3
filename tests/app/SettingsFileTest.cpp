/*
 * Tests the field reader and the settings file. readFields splits bytes at commas and line ends
 * and decodes each field as UTF-8 or Windows-1252; for paths, it prefers the raw bytes when they
 * name an existing file. readFieldFile reads a file under a byte limit and a field limit.
 * readSettingsFile picks out only DefExt and DefFNM, and settingsFileText writes the fixed
 * thirteen-line file.
 */
#include "app/SettingsFile.h"
#include "app/FieldReader.h"
#include "support/TestContext.h"

#include "platform/NativeName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvin {
namespace {

TEST(FieldReader, SplitsAtLineEndsAndCommasDropsLeadingBlanksAndUnquotes)
{
    // Traced: "\"six\"tail" keeps only the quoted part, and the empty line between two CRLFs gives
    // one empty field, the QString() before "last".
    const QByteArray content = "one,  two\r\n  three\n\"four, five\"\r\n\"six\"tail,seven\r\n\r\nlast";
    EXPECT_EQ(readFields(content),
        (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
            QStringLiteral("four, five"), QStringLiteral("six"), QStringLiteral("seven"), QString(),
            QStringLiteral("last")}));
    EXPECT_TRUE(readFields("").isEmpty());
}

// Files are written in UTF-8 now; older versions wrote Windows-1252, field by field.
TEST(FieldReader, ReadsUtf8AsUtf8AndAnythingElseAsWindows1252)
{
    // Each field is judged by its own bytes, so a file that mixes old and new lines still reads
    // whole.
    EXPECT_EQ(readFields("caf\xc3\xa9,\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e dir\r\ncaf\xe9,\x80uro"),
        (QStringList{QStringLiteral("café"), QStringLiteral("日本語 dir"), QStringLiteral("café"),
            QStringLiteral("€uro")}));
}

TEST(FieldReader, TakesAPathByItsBytesWhenTheyNameAnExistingFile)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // The folder name is not valid UTF-8, and mkdir keeps its raw bytes.
    const QByteArray odd = folder + "/caf\xe9";
    ASSERT_EQ(::mkdir(odd.constData(), 0700), 0);
    // The second path has no file behind it, so FieldKind::Path reads it as Windows-1252 instead.
    const QStringList fields = readFields(odd + "\r\n" + folder + "/gon\xe9\r\n", FieldKind::Path);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(platform::nativePath(fields[0]), odd) << "an existing folder's own bytes";
    EXPECT_EQ(fields[1], dir.path() + QStringLiteral("/goné")) << "no such name: an older Windows-1252 line";
    // FieldKind::Text does not look at the disk, so even the existing folder's bytes are read as
    // Windows-1252.
    EXPECT_EQ(readFields(odd, FieldKind::Text), QStringList{dir.path() + QStringLiteral("/café")});
}

// The program's own text files are read with a bound: a huge one costs no more memory than
// the part the program uses, and a line cut by the bound is not taken as a whole one.
TEST(FieldReader, ReadsAFileUpToItsLimits)
{
    test::TestContext t;
    // The first limit counts bytes and the second counts fields, as the rows show. In
    // cutWithinALine the sixteenth byte falls inside "/three-and-more", so that cut line is
    // dropped. In cutAtALineEnd the first sixteen bytes end exactly after "/two-two\r\n".
    const FieldFileLimits limits{16, 3};
    const struct {
        const char* name;
        QByteArray content;
        QStringList fields;
    } rows[] = {
        {"withinTheLimits", "a,b\r\nc", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"moreFields", "a,b,c,d,e\r\n", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"cutWithinALine", "/one\r\n/two\r\n/three-and-more\r\n",
            {QStringLiteral("/one"), QStringLiteral("/two")}},
        {"cutAtALineEnd", "/one\r\n/two-two\r\n/three", {QStringLiteral("/one"), QStringLiteral("/two-two")}},
        {"oneLongLine", QByteArray(1000, 'x'), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = t.writeFile(QStringLiteral("/Config/fields.txt"), row.content);
        const auto fields = readFieldFile(path, limits);
        ASSERT_TRUE(fields);
        EXPECT_EQ(*fields, row.fields);
    }
    QString error;
    // A missing file gives no result and fills in the error text.
    EXPECT_FALSE(readFieldFile(t.home() + QStringLiteral("/Config/none.txt"), limits, FieldKind::Text, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SettingsFile, ReadsOnlyTheDefExtAndDefFnmKeys)
{
    test::TestContext t;
    const QString path = t.writeFile(QStringLiteral("/Config/orvin.cfg"),
        ";Orvin Settings\r\n;Do Not Remove\r\nC:\\Some, Folder\r\n"
        "DefExt=  xyz\r\nHstCln=1\r\nDefFNM=report\r\nDefEx=no,XDefExt=no\r\n");
    // Keys must match whole: neither "DefEx=no" nor "XDefExt=no", split apart at the comma, is
    // taken, and HstCln is ignored.
    const auto atStart = readSettingsFile(path, true);
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->defExt, QStringLiteral("xyz")) << "blanks dropped at start";
    EXPECT_EQ(atStart->defFnm, QStringLiteral("report"));

    // The false argument, the dialog's reading, keeps the leading blanks.
    const auto inDialog = readSettingsFile(path, false);
    ASSERT_TRUE(inDialog);
    EXPECT_EQ(inDialog->defExt, QStringLiteral("  xyz"));
}

TEST(SettingsFile, MissingFileFailsAndFileWithoutKeysGivesNone)
{
    test::TestContext t;
    EXPECT_FALSE(readSettingsFile(t.home() + QStringLiteral("/Config/orvin.cfg"), true));
    // Bytes that mean nothing still make a readable file; only the two keys are missing, and they
    // come back as empty optionals.
    const QString path = t.writeFile(QStringLiteral("/Config/orvin.cfg"), "\x01\x02garbage,\xff\r\n");
    const auto keys = readSettingsFile(path, true);
    ASSERT_TRUE(keys);
    EXPECT_FALSE(keys->defExt);
    EXPECT_FALSE(keys->defFnm);
}

TEST(SettingsFile, WritesThirteenLinesInOrder)
{
    SettingsFileContent content;
    content.startInFolder = QStringLiteral("/home/ann");
    content.defExt = QStringLiteral("meo");
    content.historyClean = true;
    content.rememberPaths = false;
    content.autoShow = true;
    content.disguiseMethod = QStringLiteral("Note");
    // The seconds text is written as a number: "030.50 s" becomes "30.5" under the key named by
    // disguiseMethod, here Note.
    content.disguiseSeconds = QStringLiteral("030.50 s");
    content.securityLevel = QStringLiteral("High+");
    content.defFnm = QStringLiteral("doc");
    content.preserveName = true;
    content.preserveChars = QStringLiteral("4x");
    content.preserveSeparator = QStringLiteral("_é");
    // Booleans become 1 or 0, lines end in CRLF and the text is UTF-8, as the PrsSep line shows.
    EXPECT_EQ(settingsFileText(content),
        QByteArray(";Orvin Settings\r\n;Do Not Remove\r\n/home/ann\r\n"
                   "DefExt=meo\r\nHstCln=1\r\nRemPth=0\r\nAutShw=1\r\n"
                   "Note=30.5\r\nSeqLvl=High+\r\nDefFNM=doc\r\n"
                   "PrsFNM=1\r\nPrsChs=4x\r\nPrsSep=_\xc3\xa9\r\n"));
}

} // namespace
} // namespace orvin
