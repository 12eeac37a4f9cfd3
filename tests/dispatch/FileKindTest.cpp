#include "dispatch/FileKind.h"
#include "app/Messages.h"
#include "batch/BatchRun.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "strong/StrongFormat.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>

namespace orvin::test {
namespace {

const QByteArray kMark(strong::kMagic, sizeof strong::kMagic);

QByteArray flipped(QByteArray bytes, qsizetype index, int bit = 0)
{
    bytes[index] = char(bytes[index] ^ (1 << bit));
    return bytes;
}

struct KindCase {
    const char* name;
    const char* path;
    QByteArray start;
    FileKind kind;
};

class KindOf : public ::testing::TestWithParam<KindCase> { };

TEST_P(KindOf, NameSaysWhetherProtectedAndTheFirstBytesWhichReader)
{
    const KindCase& row = GetParam();
    const ProtectedExtensions extensions(
        {QStringLiteral("meo"), QStringLiteral("aes"), QStringLiteral("orv")});
    EXPECT_EQ(kindOf(QString::fromLatin1(row.path), row.start, extensions), row.kind);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, KindOf,
    ::testing::Values(KindCase{"PlainText", "/d/notes.txt", "Dear diary", FileKind::Plain},
        // Protecting it is safe (nothing is lost); refusing it would leave it unprotectable.
        KindCase{"PlainNameStartingWithTheMark", "/d/notes.bin", kMark + "rest", FileKind::Plain},
        KindCase{"LevelFile", "/d/0.MEO", QByteArray::fromHex("5a1c7703e2b9410f"), FileKind::Level},
        KindCase{"ShareFormat", "/d/0.aes", QByteArray::fromHex("5a1c7703e2b9410f"), FileKind::ShareFormat},
        // A picture protected at "Low" keeps nothing of its own header: 20 bits from the mark.
        KindCase{
            "PictureHeaderIsFarFromTheMark", "/d/0.meo", QByteArray("\x89PNG\r\n\x1a\n", 8), FileKind::Level},
        KindCase{"TinyLevelFile", "/d/0.meo", QByteArray::fromHex("0102030405"), FileKind::Level},
        KindCase{"StrongFile", "/d/0.orv", kMark + "header", FileKind::Strong},
        KindCase{"StrongFileUnderALevelName", "/d/0.meo", kMark, FileKind::Strong},
        KindCase{"StrongFileUnderTheShareName", "/d/0.aes", kMark, FileKind::Strong},
        KindCase{"OneFlippedBit", "/d/0.meo", flipped(kMark, 3), FileKind::DamagedStrong},
        KindCase{"OneByteZeroed", "/d/0.aes", QByteArray(kMark).replace(1, 1, QByteArray(1, '\0')),
            FileKind::DamagedStrong},
        KindCase{
            "NineBitsAway", "/d/0.meo", flipped(QByteArray(kMark).replace(1, 1, "\xb0"), 5), FileKind::Level},
        KindCase{"CutInsideTheMark", "/d/0.meo", kMark.left(7), FileKind::DamagedStrong},
        KindCase{"PlainTextNamedOrv", "/d/0.orv", "Dear diary", FileKind::DamagedStrong},
        KindCase{"EmptyOrv", "/d/0.orv", QByteArray(), FileKind::DamagedStrong}),
    [](const auto& row) { return std::string(row.param.name); });

// A strong file with one bit flipped in its mark, wherever it lies in the first eight bytes,
// run through a batch with Delete when Done and Restore on, with the right password and a
// wrong one: the levels' reader would "restore" junk under a made-up extension and the batch
// would then delete the file, which mending one byte would have made whole again.
class DamagedStrongFile : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    DamagedStrongFile()
    {
        context().options.strong = true;
        strongFile_ = readAll(load(source(QStringLiteral("notes.txt"), "kept for years")).outputPath);
        context().options.strong = false;
        QDir(t.home() + QStringLiteral("/Data")).removeRecursively();
        context().folders.createStorageFolders();
        t.port.status.clear();
        t.port.messages.clear();
    }

    // Runs the batch over `name` in "/src" holding the damaged file.
    void runBatch(const QString& name, const QString& password)
    {
        t.writeFile(QStringLiteral("/src/") + name, flipped(strongFile_, GetParam(), 7 - GetParam()));
        changeFolder(context(), t.home() + QStringLiteral("/src"));
        clickEntry(context(), context().batch.list.rowOfName(name), true, true);
        context().options.deleteWhenDone = true;
        context().options.restore = true;
        context().options.autoShow = true; // asks no question about viewing
        context().settings.prsrvName = true;
        context().engine.password = password;
        orvin::runBatch(context());
    }

    QStringList filesIn(const QString& folder) const
    {
        return QDir(t.home() + folder).entryList(QDir::Files | QDir::Hidden);
    }

    QByteArray strongFile_;
};

TEST_P(DamagedStrongFile, IsRefusedAndKeptWhateverItsNameOrPassword)
{
    for (const QString& name : {QStringLiteral("x.orv"), QStringLiteral("x.meo")}) {
        for (const QString& password : {QStringLiteral("abc"), QStringLiteral("wrong")}) {
            SCOPED_TRACE(QString(name + u' ' + password).toStdString());
            runBatch(name, password);
            const QString path = t.home() + QStringLiteral("/src/") + name;
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_TRUE(filesIn(QStringLiteral("/UData")).isEmpty());
            EXPECT_TRUE(filesIn(QStringLiteral("/temp")).isEmpty());
            EXPECT_TRUE(t.port.status.contains(text::damagedStrongFile(path)));
            EXPECT_TRUE(t.port.status.filter(text::kFileSavedAs).isEmpty());
            QFile::remove(path);
            t.port.status.clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dispatch, DamagedStrongFile, ::testing::Range(0, 8),
    [](const auto& row) { return "Byte" + std::to_string(row.param); });

TEST(DamagedStrongFileCli, RestoreFailsAndWritesNothing)
{
    TestContext t;
    const QString path = t.writeFile(QStringLiteral("/x.orv"), flipped(kMark, 0) + QByteArray(200, 'x'));
    qputenv("ORVIN_PASSWORD", "abc");
    const CliRun run = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("restore"), path});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(text::damagedStrongFile(path))) << run.err.toStdString();
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/UData")).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace orvin::test
