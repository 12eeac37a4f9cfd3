#pragma once

#include "app/AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

// A program folder of its own and a user port nobody answers, for the fuzz targets.
class SilentPort final : public orvin::UserPort {
public:
    orvin::Answer ask(const orvin::Message&) override { return orvin::Answer::No; }
    QString chooseFile(const orvin::FileRequest&) override { return {}; }
    void statusAppended(const QString&) override { }
    void statusCleared() override { }
    void progressChanged(orvin::ProgressBar, int) override { }
    void percentTextChanged(const QString&) override { }
    void playSound(const QString&) override { }
    void yield() override { }
    void setBusy(bool) override { }
    void showContent(const QString&, const QString&) override { }
};

// Inputs are written to a memory file system where there is one, so that each run costs no disk.
inline QString fuzzFolderTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return (QFileInfo(shm).isWritable() ? shm : QDir::tempPath()) + QStringLiteral("/orvin-fuzz-XXXXXX");
}

// Writes the input to `path` whole, or aborts (the harness itself failed).
inline void writeInput(const QString& path, const char* data, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        std::abort();
}

struct FuzzContext {
    FuzzContext()
        : dir(fuzzFolderTemplate())
        , context(orvin::ProgramFolders(dir.path(), dir.path()), port, clock)
    {
        context.folders.createStorageFolders();
        context.settings.defExt = QStringLiteral("meo");
    }

    QTemporaryDir dir;
    SilentPort port;
    orvin::SystemClock clock;
    orvin::AppContext context;
};
