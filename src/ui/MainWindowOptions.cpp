// The main window's options dialog, the information box and the status log's "Save Log…".
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/FileTypeRegistration.h"
#include "app/InfoBoxModel.h"
#include "ui/InfoBox.h"
#include "ui/OptionsDialog.h"
#include "ui/QtUserPort.h"
#include "ui/UpdateThrottle.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <memory>

namespace orvin::ui {
namespace {

// The main-window commands the information box's settings page mirrors.
constexpr const char* kMirroredCommands[] = {"mnuAutoShow", "mnuConfirmDel", "mnuRememberPaths",
    "mnuAlertFinished", "mnuClockIt", "mnuRestore", "mnuKeyFile", "mnuDeleteDone"};

// Searches every descendant of the window, not only direct children, for the box with this object
// name; the result is null when none carries it.
InfoBox* infoBoxOf(const QWidget* window)
{
    return window->findChild<InfoBox*>(QStringLiteral("frmInfoBox"));
}

} // namespace

void MainWindow::initOptions()
{
    // The Settings command only asks for the dialog; openOptions itself declines while a run goes
    // on.
    connect(action(QStringLiteral("mnuSettings")), &QAction::triggered, this, &MainWindow::openOptions);

    // Parented to the main window, so Qt deletes it with the window; no pointer is kept, and later
    // code finds it again through infoBoxOf.
    auto* infoBox = new InfoBox(context_, this);
    QAction* window = addAction(QStringLiteral("mnuInfoBoxWindow"), QStringLiteral("Info Bo&x Window"), true);
    for (QAction* entry : menuBar()->actions()) {
        if (entry->text() != QLatin1String("&Window"))
            continue;
        const QList<QAction*> items = entry->menu()->actions();
        // Places the new item just after mnuCtrlBox: if that command sits at index 2, after is 3
        // and the item goes before items[3]; if it is missing (indexOf gives -1, so after is 0) or
        // is the last item, insertAction gets nullptr and appends at the end.
        const qsizetype after = items.indexOf(action(QStringLiteral("mnuCtrlBox"))) + 1;
        entry->menu()->insertAction(after > 0 && after < items.size() ? items[after] : nullptr, window);
    }
    connect(window, &QAction::toggled, this, [this](bool shown) { showInfoBox(shown); });
    // When the box hides itself the menu item is unchecked; that emits toggled(false), which hides
    // the already hidden box again.
    connect(infoBox, &InfoBox::hidden, window, [window] { window->setChecked(false); });
    connect(infoBox, &InfoBox::optionsRequested, this, &MainWindow::openOptions);
    // Its Options button rests with the main window's commands while a run goes on.
    actions_.insert(QStringLiteral("settingsscrn"), infoBox->optionsAction());
    connect(throttle_, &UpdateThrottle::showStatusLines, infoBox, &InfoBox::showNewLines);
    connect(&port_, &QtUserPort::statusCleared_, infoBox, &InfoBox::refreshText);
    for (const char* name : kMirroredCommands) {
        // Any change to a mirrored command, such as its checked state or text, rebuilds the
        // mirrors, but only while the box is visible; a hidden box is rebuilt by showInfoBox when
        // next shown.
        connect(action(QString::fromLatin1(name)), &QAction::changed, this, [this] {
            if (const InfoBox* box = infoBoxOf(this); box && box->isVisible())
                showInfoBox(true);
        });
    }

    // A custom menu policy lets statusMenu add "Save Log…" to the standard edit menu.
    statusLog_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(statusLog_, &QPlainTextEdit::customContextMenuRequested, this, &MainWindow::statusMenu);
}

void MainWindow::openOptions()
{
    // Options cannot change during a run, so the request is dropped without a message.
    if (running())
        return;
    auto* dialog = new OptionsDialog(
        context_, FileTypeTarget::forRunningProgram(context_.folders.asset(QStringLiteral("/icons"))), this);
    // The dialog deletes itself once closed, so each request builds a fresh one that loads the
    // stored options again.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &OptionsDialog::updated, this, [this] { applyLevel(); });
    dialog->open();
}

void MainWindow::showInfoBox(bool shown)
{
    InfoBox* box = infoBoxOf(this);
    if (!shown) {
        box->hide();
        return;
    }
    QList<InfoBox::Mirror> mirrors;
    for (const char* name : kMirroredCommands) {
        const QAction* command = action(QString::fromLatin1(name));
        // Mnemonic markers are stripped for display, so a caption "&Restore" mirrors as "Restore",
        // paired with the command's checked state.
        mirrors.append({QString(command->text()).remove(QLatin1Char('&')), command->isChecked()});
    }
    // The mirrors and the text are filled before show, so the box never appears with stale
    // contents.
    box->showMirrors(mirrors);
    box->refreshText();
    box->show();
}

void MainWindow::statusMenu(const QPoint& position)
{
    // The unique_ptr owns the standard menu and deletes it when this method returns after exec.
    std::unique_ptr<QMenu> menu(statusLog_->createStandardContextMenu());
    menu->addSeparator();
    QAction* save = menu->addAction(QStringLiteral("Save Log…"));
    save->setObjectName(QStringLiteral("LmnuSaveLog"));
    // With no status text there is nothing to save, so the item is shown disabled.
    save->setEnabled(!context_.status.text().isEmpty());
    connect(save, &QAction::triggered, this, [this] {
        saveStatusLog(context_);
        infoBoxOf(this)->refreshText();
    });
    // exec blocks until the menu closes; the request position is mapped to screen coordinates.
    menu->exec(statusLog_->mapToGlobal(position));
}

} // namespace orvin::ui
