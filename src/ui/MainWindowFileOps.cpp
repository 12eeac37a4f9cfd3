// The main window's file operations, the share-format run, the toolbar's own rules (the
// click sound, "describe", the enabled state of "view" and "delete") and the check boxes'
// toggle sound.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/Sounds.h"
#include "batch/FileOperations.h"
#include "batch/ShareFormatRun.h"
#include "memolog/MemoLogCommands.h"
#include "ui/BatchListModel.h"
#include "ui/KeyFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QToolBar>

namespace orvin::ui {
namespace {

// Runs `before` when a click on the button is about to trigger its command: the release of
// the pressed mouse button over it.
class BeforeClickFilter final : public QObject {
public:
    BeforeClickFilter(std::function<void()> before, QObject* parent)
        : QObject(parent)
        , before_(std::move(before))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && event->type() == QEvent::MouseButtonRelease && button->isEnabled()
            && button->isDown()) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton && button->rect().contains(release->position().toPoint()))
                before_();
        }
        return false;
    }

private:
    std::function<void()> before_;
};

// Work that cannot be halted keeps "&Halt - Abort" off while it runs.
class HaltOff {
public:
    explicit HaltOff(QAction* halt)
        : halt_(halt)
        , was_(halt->isEnabled())
    {
        halt_->setEnabled(false);
    }
    ~HaltOff() { halt_->setEnabled(was_); }
    HaltOff(const HaltOff&) = delete;
    HaltOff& operator=(const HaltOff&) = delete;

private:
    QAction* halt_;
    bool was_;
};

} // namespace

void MainWindow::initFileOperations()
{
    connect(
        action(QStringLiteral("mnuCopy")), &QAction::triggered, this, [this] { transfer(Transfer::Copy); });
    connect(
        action(QStringLiteral("mnuMove")), &QAction::triggered, this, [this] { transfer(Transfer::Move); });
    connect(action(QStringLiteral("mnuDelete")), &QAction::triggered, this, &MainWindow::deleteFiles);
    connect(action(QStringLiteral("mnuFlush")), &QAction::triggered, this, &MainWindow::flushMemory);
    connect(action(QStringLiteral("LmnuProperties")), &QAction::triggered, this, &MainWindow::showProperties);
    connect(action(QStringLiteral("mnuISF")), &QAction::triggered, this, &MainWindow::runShareFormat);
    connect(action(QStringLiteral("LmnuISF")), &QAction::triggered, this, &MainWindow::runShareFormat);
    connect(action(QStringLiteral("tbDescribe")), &QAction::triggered, this, &MainWindow::describe);

    // Toolbar commands sound as they are clicked, before they run.
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("Toolbar2"));
    auto* filter
        = new BeforeClickFilter([this] { playSound(context_.port, context_.folders, Sound::Toggle); }, this);
    for (QAction* command : toolbar->actions()) {
        if (QWidget* button = toolbar->widgetForAction(command))
            button->installEventFilter(filter);
    }
    // The boxes that mirror settings sound like every other check box when clicked.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        if (box != checkAll_ && box->objectName() != QLatin1String("Check1"))
            connect(box, &QCheckBox::clicked, this,
                [this] { playSound(context_.port, context_.folders, Sound::Toggle); });
    }
}

// The commands whose work is the batch are on exactly while it holds files, however they got
// there (clicks, Open, drops, a drive change that carried them). The share format needs no
// password, so it is there for any batch.
void MainWindow::applyFileOperationCommands()
{
    const bool any = !context_.batch.list.paths().isEmpty();
    for (const char* name : {"mnuCopy", "mnuMove", "mnuDelete", "mnuView", "mnuISF", "LmnuISF"})
        action(QString::fromLatin1(name))->setEnabled(any);
}

void MainWindow::transfer(Transfer how)
{
    lockForRun(true);
    {
        const HaltOff halt(action(QStringLiteral("mnuStop")));
        transferToUData(context_, how);
    }
    lockForRun(false);
    applyBatch();
}

void MainWindow::deleteFiles()
{
    applyEffects(deleteSelected(context_));
    applyBatch();
}

void MainWindow::showProperties()
{
    orvin::showProperties(context_, fileModel_->listRow(fileList_->currentIndex().row()));
}

void MainWindow::flushMemory()
{
    if (orvin::flushMemory(context_) && keyFileDialog_)
        keyFileDialog_->clearFields();
    password_->setToolTip(QString());
    // Viewers and dialogs go; the disguise window is hidden while this window shows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    applyOptions();
    applyLevel();
    applyBatch();
}

void MainWindow::runShareFormat()
{
    lockForRun(true);
    {
        const HaltOff halt(action(QStringLiteral("mnuStop")));
        orvin::runShareFormat(context_, {[this] { showRun(); }});
    }
    lockForRun(false);
    checkAll_->setChecked(false);
    showRun();
    applyOptions();
    applyLevel();
}

void MainWindow::describe()
{
    if (descriptionAllowed(context_))
        showDescriptor();
}

} // namespace orvin::ui
