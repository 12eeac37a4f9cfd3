// The main window's batch run, its halt, "Sav&e As..", the key file and the memo-log commands.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "batch/BatchRun.h"
#include "batch/SaveViewed.h"
#include "memolog/MemoLogCommands.h"
#include "memolog/MemoLogProtection.h"
#include "ui/DescriptorDialog.h"
#include "ui/KeyFileDialog.h"
#include "ui/QtUserPort.h"
#include "ui/SearchWindow.h"
#include "ui/UpdateThrottle.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace orvin::ui {
void MainWindow::runBatch()
{
    lockForRun(true);
    const BatchEnd end = orvin::runBatch(context_, {[this] { showRun(); }});
    lockForRun(false);
    if (context_.batch.closeRequested) {
        context_.batch.closeRequested = false;
        close();
        return;
    }
    if (end == BatchEnd::NoPassword)
        password_->setFocus();
    if (end == BatchEnd::Finished)
        checkAll_->setChecked(false);
    showRun();
    applyOptions();
}

void MainWindow::lockForRun(bool locked)
{
    throttle_->setHeld(locked);
    // Halt is there for a run and only then; work that cannot be halted turns it off again.
    QAction* halt = action(QStringLiteral("mnuStop"));
    if (locked) {
        for (QAction* command : std::as_const(actions_)) {
            if (command == halt)
                continue;
            enabledBeforeRun_.insert(command, command->isEnabled());
            command->setEnabled(false);
        }
    } else {
        for (auto it = enabledBeforeRun_.cbegin(); it != enabledBeforeRun_.cend(); ++it)
            it.key()->setEnabled(it.value());
        enabledBeforeRun_.clear();
    }
    halt->setEnabled(locked);
    // The lists, the key, the level and the key file stay as the run reads them, and nothing
    // joins the batch meanwhile.
    const QList<QWidget*> inputs = {browserPane_, password_, level_, findBox_, findButton_, keyFileDialog_,
        searchWindow_, recentMenu_, pathsMenu_};
    for (QWidget* input : inputs) {
        if (input)
            input->setEnabled(!locked);
    }
    if (!locked && !searchResultsWaiting_.isEmpty())
        takeSearchResults(std::exchange(searchResultsWaiting_, {}));
}

void MainWindow::setCommandEnabled(QAction* command, bool enabled)
{
    if (const auto held = enabledBeforeRun_.find(command); held != enabledBeforeRun_.end())
        *held = enabled;
    else
        command->setEnabled(enabled);
}

// Shows what the run changed: the lists, the counter line, the percent label, the level;
// while the run goes, at the throttle's pace.
void MainWindow::showRun()
{
    throttle_->runStateChanged();
}

// The engine adds each file it saves to "Last File Processed"; the runs and the folder
// monitor show the list again after each file.
void MainWindow::showLastFiles()
{
    const QStringList& processed = context_.engine.lastFilesProcessed;
    if (lastFile_->count() >= processed.size())
        return;
    for (qsizetype i = lastFile_->count(); i < processed.size(); ++i)
        lastFile_->addItem(processed[i]);
    lastFile_->setCurrentIndex(lastFile_->count() - 1); // the newest
}

void MainWindow::haltBatch()
{
    if (context_.batch.fileInEngine)
        context_.options.stop = true;
    applyOptions();
}

void MainWindow::saveViewed()
{
    saveViewedFile(context_);
    applyBatch();
}

void MainWindow::switchKeyFile()
{
    if (context_.options.keyFile) {
        context_.options.keyFile = false;
        applyOptions();
        return;
    }
    applyOptions(); // checked only once the dialog chooses a file
    if (!keyFileDialog_) {
        keyFileDialog_ = new KeyFileDialog(context_, this);
        connect(keyFileDialog_, &KeyFileDialog::choiceMade, this, [this] {
            applyOptions();
            applyLevel();
            applyCommands();
        });
    }
    keyFileDialog_->show();
    keyFileDialog_->raise();
}

void MainWindow::automaticMemoLog()
{
    toggleAutomaticMemoLog(context_);
    applyOptions();
}

void MainWindow::manualMemoLog()
{
    if (startManualMemoLog(context_)) {
        context_.options.descriptor = true;
        showDescriptor();
    }
    applyOptions();
}

void MainWindow::showDescriptor()
{
    if (!descriptorDialog_)
        descriptorDialog_ = new DescriptorDialog(context_, this);
    descriptorDialog_->reloadFileTypes();
    descriptorDialog_->show();
    descriptorDialog_->raise();
}

void MainWindow::deleteMemoLog()
{
    orvin::deleteMemoLog(context_);
}

void MainWindow::protectMemoLog()
{
    runMemoLogProtection(context_);
    showMemoLogWork();
}

void MainWindow::viewMemoLog()
{
    orvin::viewMemoLog(context_);
    showMemoLogWork();
}

// The memo-log protection switches the key file off and passes through level "High".
void MainWindow::showMemoLogWork()
{
    action(QStringLiteral("mnuProtectRcd"))->setText(context_.memoLog.caption);
    applyOptions();
    applyLevel();
}

} // namespace orvin::ui
