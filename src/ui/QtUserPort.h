#pragma once

#include "app/PrintableText.h"
#include "app/UserPort.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace orvin::ui {

// The desktop program's user port: message boxes, non-native file dialogs (so tests can
// drive them), the event loop for yields, and signals the main window shows.
class QtUserPort final : public QObject, public UserPort {
    Q_OBJECT

public:
    explicit QtUserPort(QObject* parent = nullptr);

    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

    Answer ask(const Message& message) override;
    QString chooseFile(const FileRequest& request) override;
    void statusAppended(const QString& entry) override { Q_EMIT statusEntry(printableText(entry)); }
    void statusCleared() override { Q_EMIT statusCleared_(); }
    void progressChanged(ProgressBar bar, int percent) override { Q_EMIT progress(bar, percent); }
    void percentTextChanged(const QString& text) override { Q_EMIT percentText(text); }
    void playSound(const QString& wavePath) override;
    void yield() override;
    void setBusy(bool busy) override;
    // The viewer windows connect to contentShown (directly: the file may go once it returns).
    void showContent(const QString& path, const QString& shownName) override
    {
        Q_EMIT contentShown(path, shownName);
    }

Q_SIGNALS:
    void statusEntry(const QString& entry);
    void statusCleared_();
    void progress(orvin::ProgressBar bar, int percent);
    void percentText(const QString& text);
    void contentShown(const QString& path, const QString& shownName);

private:
    QPointer<QWidget> dialogParent_;
    int busyDepth_ = 0;
};

} // namespace orvin::ui
