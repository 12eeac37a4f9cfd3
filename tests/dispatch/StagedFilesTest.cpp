#include "dispatch/StagedFiles.h"
#include "app/Startup.h"
#include "engine/EngineFixture.h"
#include "run/ViewFile.h"
#include "support/RowNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvin::test {
namespace {

using orvin::test::PrintTo;

const QByteArray kContent = QByteArray("plain words nobody else should read. ").repeated(70000); // 2.6 MB

enum class Operation { LevelProtect, StrongProtect, LevelRestore, StrongRestore, LevelView, StrongView };

struct KillCase {
    const char* name;
    Operation run;
};

bool strong(Operation run)
{
    return run == Operation::StrongProtect || run == Operation::StrongRestore || run == Operation::StrongView;
}

bool protecting(Operation run)
{
    return run == Operation::LevelProtect || run == Operation::StrongProtect;
}

bool viewing(Operation run)
{
    return run == Operation::LevelView || run == Operation::StrongView;
}

class StagingFixture : public EngineFixture {
protected:
    // The file the run reads: the plain source, or its protected form made beforehand.
    QString prepare(Operation run)
    {
        context().options.strong = strong(run);
        const QString plain = source(QStringLiteral("secret.txt"), kContent);
        if (protecting(run))
            return plain;
        const QString made = load(plain).outputPath;
        const QString path = t.home() + QStringLiteral("/src/") + QFileInfo(made).fileName();
        EXPECT_TRUE(QFile::rename(made, path));
        context().options.restore = !viewing(run);
        return path;
    }

    // Everything in the temp folder, and the hidden files of the Data folder: where runs stage.
    QStringList leftovers() const
    {
        QStringList found;
        const QDir temp(t.home() + QStringLiteral("/temp"));
        for (const QString& name : temp.entryList(QDir::Files | QDir::Hidden))
            found << QStringLiteral("temp/") + name;
        const QDir data(t.home() + QStringLiteral("/Data"));
        for (const QString& name : data.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
            found << QStringLiteral("Data/") + name;
        return found;
    }
};

// A run killed (kill -9) while it writes, or while its view file waits for "Save", leaves what
// it staged; the next start of either program removes it.
class KilledRun : public StagingFixture, public ::testing::WithParamInterface<KillCase> { };

TEST_P(KilledRun, LeavesNothingBehindTheNextStart)
{
    const Operation run = GetParam().run;
    const QString path = prepare(run);
    ASSERT_EQ(leftovers(), QStringList());
    const QStringList dataBefore = dataFolder();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed as soon as something is staged; a view is killed once it is shown.
        if (!viewing(run)) {
            t.port.onYield = [this] {
                if (!leftovers().isEmpty())
                    std::raise(SIGKILL);
            };
        }
        load(path);
        if (viewing(run) && QFile::exists(context().viewFilePath()))
            std::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended before it staged anything";
    ASSERT_NE(leftovers(), QStringList());

    prepareCommandLineStart(context());
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(dataFolder(), dataBefore);
    EXPECT_TRUE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Dispatch, KilledRun,
    ::testing::Values(KillCase{"LevelProtect", Operation::LevelProtect},
        KillCase{"StrongProtect", Operation::StrongProtect},
        KillCase{"LevelRestore", Operation::LevelRestore},
        KillCase{"StrongRestore", Operation::StrongRestore}, KillCase{"LevelView", Operation::LevelView},
        KillCase{"StrongView", Operation::StrongView}),
    [](const auto& row) { return std::string(row.param.name); });

// The view file is its owner's alone, and another start leaves it to the living program that
// shows it; once that program lets it go, it is dead.
class ViewFile : public StagingFixture, public ::testing::WithParamInterface<KillCase> { };

TEST_P(ViewFile, IsPrivateAndKeptWhileItsProgramLives)
{
    const QString path = prepare(GetParam().run);
    ASSERT_EQ(load(path).outcome, RunOutcome::Done);
    const QString view = context().viewFilePath();
    ASSERT_TRUE(QFile::exists(view));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(view).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(removeDeadStagedFiles(context().folders), 0);
    EXPECT_TRUE(QFile::exists(view));

    context().engine.viewFileHold.release(); // as a killed program would
    EXPECT_EQ(removeDeadStagedFiles(context().folders), 1);
    EXPECT_FALSE(QFile::exists(view));
}

INSTANTIATE_TEST_SUITE_P(Dispatch, ViewFile,
    ::testing::Values(KillCase{"Level", Operation::LevelView}, KillCase{"Strong", Operation::StrongView}),
    [](const auto& row) { return std::string(row.param.name); });

using StagedFiles = StagingFixture;

// Start-up removes only what the runs stage: a person's own hidden files stay.
TEST_F(StagedFiles, OtherFilesInTheStagingFoldersStay)
{
    const QStringList own = {QStringLiteral("/Data/.notes"), QStringLiteral("/Data/0.meo"),
        QStringLiteral("/Data/.protected-1.part"), QStringLiteral("/temp/.hidden")};
    for (const QString& name : own)
        t.writeFile(name, "mine");
    EXPECT_EQ(removeDeadStagedFiles(context().folders), 0);
    for (const QString& name : own)
        EXPECT_TRUE(QFile::exists(t.home() + name)) << name.toStdString();
}

} // namespace
} // namespace orvin::test
