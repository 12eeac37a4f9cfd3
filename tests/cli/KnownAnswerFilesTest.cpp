#include "platform/SystemFolder.h"
#include "strong/StrongFormat.h"
#include "support/CliRun.h"
#include "support/TestContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Files protected by an earlier build (tests/data/known-answer, see its README) must restore
// byte for byte, and today's build must protect their sources into the same bytes: a change
// that shifts one byte of a format fails here, even when protect-then-restore still agrees
// with itself.
namespace orvin::test {
namespace {

const QString kFolder = QStringLiteral(ORVIN_TEST_DATA "/known-answer");

// Local date and time, as the files were made: the keys hold the local date's text.
QDateTime localTime(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const char* const kKeyDate = "2015-10-21 16:29:00"; // every key file's; the Vigh key's salt
const char* const kInstalled = "2001-09-28 14:05:33"; // the installation's; the Uigh key's salt

struct KnownFile {
    const char* file; // in protected/
    const char* source; // in sources/
    const char* date; // the source's modification time, which the protected file keeps
    QStringList options; // given to protect and to restore
    const char* password; // nullptr: none
    const char* keyFile; // in keys/; nullptr: none
    const char* restoredName; // in UData, with the extension the file carries
};

const KnownFile kLevelFiles[] = {
    {"low.meo", "letter.txt", "2003-07-03 10:30:00", {QStringLiteral("--level"), QStringLiteral("Low")},
        "abc", nullptr, "low.txt"},
    {"med.meo", "journal", "2011-02-28 23:59:59", {QStringLiteral("--level"), QStringLiteral("Med")},
        "pässwörd", nullptr, "med"},
    {"high.meo", "table.bin", "1999-12-31 08:00:00", {QStringLiteral("--level"), QStringLiteral("High")},
        "correct horse battery staple", nullptr, "high.bin"},
    {"high-plus.meo", "photo.jpeg", "2024-02-29 12:00:00",
        {QStringLiteral("--level"), QStringLiteral("High+")}, "Tr0ub4dor&3", nullptr, "high-plus.jpe"},
    {"key-high.meo", "notes.txt", "2003-07-03 10:30:00",
        {QStringLiteral("--level"), QStringLiteral("High"), QStringLiteral("--key-length"),
            QStringLiteral("40")},
        nullptr, "high.key", "key-high.txt"},
    {"key-uigh.meo", "table.bin", "2010-05-06 07:08:09",
        {QStringLiteral("--level"), QStringLiteral("Uigh"), QStringLiteral("--key-length"),
            QStringLiteral("48")},
        nullptr, "uigh.key", "key-uigh.bin"},
    {"key-vigh.meo", "photo.jpeg", "2018-11-11 11:11:11",
        {QStringLiteral("--level"), QStringLiteral("Vigh"), QStringLiteral("--key-length"),
            QStringLiteral("40")},
        nullptr, "vigh.key", "key-vigh.jpe"},
    {"share.aes", "letter.txt", "2020-01-01 00:00:00", {QStringLiteral("--isf")}, nullptr, nullptr,
        "share.txt"},
};

QByteArray known(const QString& relative)
{
    return readAll(kFolder + u'/' + relative);
}

// A program folder of its own, copies of the known files with the dates they were made with,
// and a stand-in for the installation's identity file.
class KnownAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv("ORVIN_PASSWORD"); // another test of this process may have left one
        const QString installation = copyDated(QString(), QStringLiteral("installation"), kInstalled);
        platform::setInstallationFile(installation);
    }
    void TearDown() override { platform::setInstallationFile({}); }

    QString home() const { return dir.path() + QStringLiteral("/home"); }

    // A copy of the known file `relative` (a new empty file when empty) in the work folder,
    // with that modification time.
    QString copyDated(const QString& relative, const QString& name, const char* date) const
    {
        const QString path = dir.path() + QStringLiteral("/files/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (!relative.isEmpty())
            file.write(known(relative));
        file.flush(); // a later write would move the date
        EXPECT_TRUE(file.setFileTime(localTime(date), QFileDevice::FileModificationTime));
        return path;
    }

    CliRun run(const QStringList& arguments, const char* password) const
    {
        QStringList line{QStringLiteral("--home"), home()};
        line << arguments;
        if (password)
            line << QStringLiteral("--password-stdin");
        return runCli(line, password ? QByteArray(password) + "\n" : QByteArray());
    }

    QStringList keyOptions(const KnownFile& row) const
    {
        QStringList options = row.options;
        if (row.keyFile) {
            const QString name = QString::fromLatin1(row.keyFile);
            options << QStringLiteral("--key-file")
                    << copyDated(QStringLiteral("keys/") + name, name, kKeyDate);
        }
        return options;
    }

    QStringList dataFiles() const
    {
        return QDir(home() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
};

class KnownLevelFiles : public KnownAnswers, public ::testing::WithParamInterface<KnownFile> {
protected:
    // The command, with the row's level, key and password, on a dated copy of folder/name.
    CliRun runOnCopy(const char* command, const QString& folder, const char* name) const
    {
        const KnownFile& row = GetParam();
        const QString file
            = copyDated(folder + QString::fromLatin1(name), QString::fromLatin1(name), row.date);
        return run(
            QStringList{QString::fromLatin1(command)} + keyOptions(row) + QStringList{file}, row.password);
    }
};

TEST_P(KnownLevelFiles, RestoreByteForByte)
{
    const KnownFile& row = GetParam();
    const CliRun restored = runOnCopy("restore", QStringLiteral("protected/"), row.file);
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    const QString saved = home() + QStringLiteral("/UData/") + QString::fromUtf8(row.restoredName);
    EXPECT_TRUE(restored.out.contains(QStringLiteral("File Saved as: ") + saved))
        << restored.out.toStdString();
    EXPECT_TRUE(readAll(saved) == known(QStringLiteral("sources/") + QString::fromLatin1(row.source)));
}

TEST_P(KnownLevelFiles, SourcesAreProtectedIntoTheSameBytes)
{
    const KnownFile& row = GetParam();
    const CliRun protectedRun = runOnCopy("protect", QStringLiteral("sources/"), row.source);
    ASSERT_EQ(protectedRun.code, 0) << protectedRun.err.toStdString();
    const QStringList made = dataFiles();
    ASSERT_EQ(made.size(), 1) << made.join(u' ').toStdString();
    EXPECT_TRUE(readAll(home() + QStringLiteral("/Data/") + made.first())
        == known(QStringLiteral("protected/") + QString::fromLatin1(row.file)));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, KnownLevelFiles, ::testing::ValuesIn(kLevelFiles), [](const auto& row) {
    QString name = QString::fromLatin1(row.param.file);
    name.replace(u'.', u'_').replace(u'-', u'_');
    return name.toStdString();
});

// The strong format draws a new salt for every run, so a new file cannot equal the known one;
// what does not change with the salt must.
TEST_F(KnownAnswers, StrongFileRestoresAndItsFixedFieldsAreWrittenAsBefore)
{
    const QString key = copyDated(QStringLiteral("keys/strong.key"), QStringLiteral("strong.key"), kKeyDate);
    const char* const password = "strong and long";
    const QString file = copyDated(
        QStringLiteral("protected/strong.orv"), QStringLiteral("strong.orv"), "2022-06-15 09:45:00");
    const CliRun restored
        = run({QStringLiteral("restore"), QStringLiteral("--key-file"), key, file}, password);
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    EXPECT_TRUE(
        readAll(home() + QStringLiteral("/UData/notes.txt")) == known(QStringLiteral("sources/notes.txt")));

    const QString source
        = copyDated(QStringLiteral("sources/notes.txt"), QStringLiteral("notes.txt"), "2022-06-15 09:45:00");
    const CliRun protectedRun = run(
        {QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--key-file"), key, source},
        password);
    ASSERT_EQ(protectedRun.code, 0) << protectedRun.err.toStdString();
    ASSERT_EQ(dataFiles().size(), 1);
    const QByteArray made = readAll(home() + QStringLiteral("/Data/") + dataFiles().first());
    const QByteArray reference = known(QStringLiteral("protected/strong.orv"));
    // Magic, version, key derivation, key sources, reserved; then the chunk size.
    EXPECT_EQ(made.left(12).toHex(), reference.left(12).toHex());
    EXPECT_EQ(made.mid(36, 4).toHex(), reference.mid(36, 4).toHex());
    // The same name and size in the same records: the framing has not moved.
    EXPECT_EQ(made.size(), reference.size());
}

TEST_F(KnownAnswers, MemoLogRestoresAndIsProtectedIntoTheSameBytes)
{
    const char* const date = "2012-12-21 18:00:00";
    const char* const password = "memo pass";
    const QString pdb
        = copyDated(QStringLiteral("protected/memolog.pdb"), QStringLiteral("memolog.pdb"), date);
    QDir().mkpath(home());
    ASSERT_TRUE(QFile::rename(pdb, home() + QStringLiteral("/memolog.pdb")));
    const CliRun restored = run({QStringLiteral("memolog"), QStringLiteral("unprotect")}, password);
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    EXPECT_TRUE(
        readAll(home() + QStringLiteral("/memolog.txt")) == known(QStringLiteral("sources/memolog.txt")));

    ASSERT_TRUE(QFile::remove(home() + QStringLiteral("/memolog.txt")));
    const QString txt = copyDated(QStringLiteral("sources/memolog.txt"), QStringLiteral("memolog.txt"), date);
    ASSERT_TRUE(QFile::rename(txt, home() + QStringLiteral("/memolog.txt")));
    const CliRun protectedRun = run({QStringLiteral("memolog"), QStringLiteral("protect")}, password);
    ASSERT_EQ(protectedRun.code, 0) << protectedRun.err.toStdString();
    EXPECT_TRUE(
        readAll(home() + QStringLiteral("/memolog.pdb")) == known(QStringLiteral("protected/memolog.pdb")));
}

TEST_F(KnownAnswers, ZsplitPairRebuildsAndIsSplitIntoTheSameBytes)
{
    const QString pieces = dir.path() + QStringLiteral("/pieces");
    QDir().mkpath(pieces);
    for (const QString& piece : {QStringLiteral("pair.chl"), QStringLiteral("pair.src")})
        ASSERT_TRUE(QFile::copy(kFolder + QStringLiteral("/protected/") + piece, pieces + u'/' + piece));
    const QString rebuilt = dir.path() + QStringLiteral("/rebuilt.jpeg");
    const CliRun rebuild = run(
        {QStringLiteral("rebuild"), pieces + QStringLiteral("/pair.src"), QStringLiteral("--out"), rebuilt},
        nullptr);
    ASSERT_EQ(rebuild.code, 0) << rebuild.err.toStdString();
    EXPECT_TRUE(readAll(rebuilt) == known(QStringLiteral("sources/photo.jpeg")));

    const QString source = kFolder + QStringLiteral("/sources/photo.jpeg");
    const QString name = dir.path() + QStringLiteral("/split/pair");
    QDir().mkpath(QFileInfo(name).absolutePath());
    const CliRun split = run({QStringLiteral("split"), source, QStringLiteral("--out"), name}, nullptr);
    ASSERT_EQ(split.code, 0) << split.err.toStdString();
    for (const QString& piece : {QStringLiteral("pair.chl"), QStringLiteral("pair.src")})
        EXPECT_TRUE(readAll(QFileInfo(name).absolutePath() + u'/' + piece)
            == known(QStringLiteral("protected/") + piece))
            << piece.toStdString();
}

} // namespace
} // namespace orvin::test
