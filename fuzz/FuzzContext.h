#pragma once

#include "app/AppContext.h"

#include <QTemporaryDir>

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
    void showContent(const QString&) override { }
};

struct FuzzContext {
    FuzzContext()
        : context(orvin::ProgramFolders(dir.path(), dir.path()), port, clock)
    {
        context.folders.createStorageFolders();
        context.settings.defExt = QStringLiteral("meo");
    }

    QTemporaryDir dir;
    SilentPort port;
    orvin::SystemClock clock;
    orvin::AppContext context;
};
