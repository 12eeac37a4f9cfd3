/*
 * Tests the engine's source checks. A file that grows or is rewritten between two read blocks must
 * fail its run and leave no output or temporary file behind. sourceDeleteRefusal must refuse to
 * delete a source that was not verified, changed after its stamp was taken, or is still open for
 * writing. ChangedWhileRead prepares the file, hooks the port's yield callback to change it once,
 * then runs; SourceDelete takes a stamp, applies a change and compares the refusal text, and a
 * batch run with Delete when Done checks the writer rule end to end.
 */
#include "run/SourceCheck.h"
#include "app/Messages.h"
#include "batch/BatchRun.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineFixture.h"
#include "platform/OpenForWriting.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

// 28 bytes repeated 90,000 times make 2,520,000 bytes, so the read spans more than one block and
// the engine yields between them.
const QByteArray kContent = QByteArray("a file still being written. ").repeated(90000); // 2.5 MB

enum class Operation { LevelProtect, StrongProtect, LevelRestore, StrongRestore };
enum class Change { Grows, RewrittenInPlace };

// Which run is tried and how the writer changes the file: Grows appends, while RewrittenInPlace
// overwrites the first byte and keeps the size.
struct ChangeCase {
    const char* name;
    Operation run;
    Change change;
};

// A writer comes back while the engine reads the source, between two blocks.
class ChangedWhileRead : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // The file the run reads: the plain source, or its protected form made beforehand.
    QString prepare()
    {
        const ChangeCase& row = GetParam();
        const bool strong = row.run == Operation::StrongProtect || row.run == Operation::StrongRestore;
        const bool restoring = row.run == Operation::LevelRestore || row.run == Operation::StrongRestore;
        context().options.strong = strong;
        const QString plain = source(QStringLiteral("growing.txt"), kContent);
        if (!restoring)
            return plain;
        // For a restore, a protect run of the same strength makes the protected file first. It is
        // moved into src, and the options switch to a restore with prsrvName set; the status is
        // cleared so only the restore run's lines are checked.
        const QString made = load(plain).outputPath;
        const QString path = t.home() + QStringLiteral("/src/") + QFileInfo(made).fileName();
        EXPECT_TRUE(QFile::rename(made, path));
        context().options.strong = false;
        context().options.restore = true;
        context().settings.prsrvName = true;
        t.port.status.clear();
        return path;
    }

    void changeOnFirstYield(const QString& path)
    {
        // The port calls onYield while the engine reads. changed_ lets only the first call change
        // the file, and the test asserts it was set, so a run that never yielded cannot pass
        // unnoticed.
        t.port.onYield = [this, path] {
            if (changed_)
                return;
            changed_ = true;
            QFile writer(path);
            if (GetParam().change == Change::Grows) {
                // An ASSERT inside the lambda leaves only the lambda, but a failed open is still
                // recorded as a failure.
                ASSERT_TRUE(writer.open(QIODevice::Append));
                writer.write("the rest of the file");
            } else {
                ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
                writer.write("A");
            }
        };
    }

    QStringList filesIn(const QString& folder) const
    {
        // Hidden entries are included so nothing the run left behind is missed.
        return QDir(t.home() + folder).entryList(QDir::Files | QDir::Hidden);
    }

    bool changed_ = false;
};

TEST_P(ChangedWhileRead, NothingIsWritten)
{
    const QString path = prepare();
    // Data is listed after prepare, so a restore run is measured against the folder as prepare
    // left it.
    const QStringList dataBefore = dataFolder();
    changeOnFirstYield(path);
    const EngineRun run = load(path);
    ASSERT_TRUE(changed_);
    EXPECT_EQ(run.outcome, RunOutcome::Failed);
    EXPECT_FALSE(run.verifiedSource);
    // The failure line is kReadFailed, then the path, then kChangedWhileRead in parentheses, and
    // no saved-as line may appear.
    EXPECT_TRUE(t.port.status.contains(
        text::kReadFailed + path + QStringLiteral(" (") + text::kChangedWhileRead + u')'));
    EXPECT_TRUE(t.port.status.filter(text::kFileSavedAs).isEmpty());
    EXPECT_EQ(dataFolder(), dataBefore);
    // No restored file, temporary file or .part file may remain.
    EXPECT_TRUE(filesIn(QStringLiteral("/UData")).isEmpty());
    EXPECT_TRUE(filesIn(QStringLiteral("/temp")).isEmpty());
    EXPECT_TRUE(filesIn(QStringLiteral("/Data")).filter(QStringLiteral(".part")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engine, ChangedWhileRead,
    ::testing::Values(ChangeCase{"LevelProtectGrows", Operation::LevelProtect, Change::Grows},
        ChangeCase{"LevelProtectRewritten", Operation::LevelProtect, Change::RewrittenInPlace},
        ChangeCase{"StrongProtectGrows", Operation::StrongProtect, Change::Grows},
        ChangeCase{"StrongProtectRewritten", Operation::StrongProtect, Change::RewrittenInPlace},
        ChangeCase{"LevelRestoreRewritten", Operation::LevelRestore, Change::RewrittenInPlace},
        ChangeCase{"StrongRestoreGrows", Operation::StrongRestore, Change::Grows}),
    [](const auto& row) { return std::string(row.param.name); });

// After the output is written, the source goes only if it is still the file that was read
// and nobody is writing it any more.
struct DeleteCase {
    const char* name;
    // Applied to the file after its stamp is taken and before the check; empty means no change.
    std::function<void(const QString& path)> meanwhile;
    // Whether the check gets the stamp as proof of a verified read, or nullopt.
    bool verified;
    // When set, the test holds the file open for appending during the check.
    bool writerOpen;
    QString (*refusal)(const QString&); // nothing: it may go
};

class SourceDelete : public ::testing::TestWithParam<DeleteCase> { };

// A fixed modification time given to the source before its stamp is taken; replace gives its copy
// the same time.
const QDateTime kReadAt(QDate(2003, 7, 3), QTime(10, 30));
void setModified(const QString& path, const QDateTime& time);

TEST_P(SourceDelete, OnlyTheUnchangedVerifiedSourceMayGo)
{
    const DeleteCase& row = GetParam();
    TestContext t;
    const QString path = t.writeFile(QStringLiteral("/src/a.txt"), "read once");
    setModified(path, kReadAt);
    // The stamp is taken after the time is set, so any later change shows against it.
    const auto stamp = platform::stampOf(path);
    ASSERT_TRUE(stamp);
    QFile writer(path);
    if (row.meanwhile)
        row.meanwhile(path);
    if (row.writerOpen) {
        ASSERT_TRUE(writer.open(QIODevice::Append));
        // The check reports an open writer only where the platform can tell; elsewhere the case is
        // skipped rather than passed.
        if (platform::heldOpenForWriting(path) != true)
            GTEST_SKIP() << "this file system cannot tell open writers";
    }
    const auto refusal = sourceDeleteRefusal(path, row.verified ? stamp : std::nullopt);
    if (row.refusal)
        EXPECT_EQ(refusal, row.refusal(path));
    else
        EXPECT_EQ(refusal, std::nullopt);
}

// Sets the modification time through an open handle; an ASSERT here returns only from the helper.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

void append(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::Append);
    file.write(" and more");
}

void touch(const QString& path)
{
    setModified(path, QDateTime::currentDateTime());
}

// The same bytes under the same name, but another file: the one read is gone.
void replace(const QString& path)
{
    const QString other = path + QStringLiteral(".new");
    QFile::copy(path, other);
    // The copy gets the earlier time, so bytes, size and modification time all match the stamp,
    // and the rename puts it in place of the original; the case still expects a refusal as
    // changed.
    setModified(other, kReadAt);
    ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
}

// Every change after the stamp, deletion included, gives notDeletedChanged; only the unchanged,
// verified file with no writer gets nullopt.
INSTANTIATE_TEST_SUITE_P(Run, SourceDelete,
    ::testing::Values(DeleteCase{"Unchanged", {}, true, false, nullptr},
        DeleteCase{"NotVerified", {}, false, false, text::notDeletedUnverified},
        DeleteCase{"GrewAfterTheRead", append, true, false, text::notDeletedChanged},
        DeleteCase{"Touched", touch, true, false, text::notDeletedChanged},
        DeleteCase{"ReplacedByACopy", replace, true, false, text::notDeletedChanged},
        DeleteCase{"Deleted", [](const QString& path) { QFile::remove(path); }, true, false,
            text::notDeletedChanged},
        DeleteCase{"HeldOpenForWriting", {}, true, true, text::notDeletedOpenForWriting}),
    [](const auto& row) { return std::string(row.param.name); });

using DeleteWhenDone = EngineFixture;

// The window's Delete when Done took a file its writer still had open: the rest was lost.
TEST_F(DeleteWhenDone, KeepsASourceAWriterStillHasOpen)
{
    const QString path = source(QStringLiteral("download.bin"), "the first part");
    QFile writer(path);
    // The writer stays open through the whole batch run.
    ASSERT_TRUE(writer.open(QIODevice::Append));
    if (platform::heldOpenForWriting(path) != true)
        GTEST_SKIP() << "this file system cannot tell open writers";
    // The file is picked from the src listing, and Delete when Done is switched on before the
    // batch runs.
    changeFolder(context(), t.home() + QStringLiteral("/src"));
    clickEntry(context(), context().batch.list.rowOfName(QStringLiteral("download.bin")), true, true);
    context().options.deleteWhenDone = true;
    runBatch(context());
    // The output is still written, one file in Data, but the source stays and the refusal is
    // logged.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(dataFolder().size(), 1);
    EXPECT_TRUE(t.port.status.contains(text::notDeletedOpenForWriting(path)));
}

} // namespace
} // namespace orvin::test
