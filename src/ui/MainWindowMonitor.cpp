// The main window's "Folder &Monitor": the folder chooser, the monitor window, and the
// controls that rest while the monitor runs.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "dispatch/Protection.h"
#include "engine/LevelEngine.h"
#include "monitor/FolderMonitor.h"
#include "monitor/WatchedFiles.h"
#include "ui/FolderChooser.h"
#include "ui/MonitorWindow.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeView>

namespace orvin::ui {
namespace {

// Menu titles are matched by their shown text, ampersands included; any title not listed here
// stays usable while the monitor runs.
const QStringList kRestingMenus
    = {QStringLiteral("&Edit"), QStringLiteral("&File"), QStringLiteral("&Window"), QStringLiteral("&Tools"),
        QStringLiteral("&Preferences"), QStringLiteral("&Help")};

// A menu's actions and those of its submenus: their shortcuts work while the menu rests.
void collectActions(const QMenu* menu, QList<QObject*>& into)
{
    for (QAction* entry : menu->actions()) {
        into << entry;
        // Submenus are walked depth first, so actions at every level are gathered along with the
        // menu that holds them.
        if (entry->menu())
            collectActions(entry->menu(), into);
    }
}

} // namespace

void MainWindow::switchMonitor()
{
    // The command toggles. When the option is already on it stops; otherwise the option is still
    // off while the checked state is redrawn, before any start is tried.
    if (context_.options.monitor) {
        stopMonitor();
        return;
    }
    applyOptions(); // checked only once monitoring starts
    startMonitor();
}

void MainWindow::startMonitor()
{
    // A key or a key file is needed first; then the level's own password rule is checked.
    if (password_->text().isEmpty() && !context_.options.keyFile) {
        context_.port.ask({text::kMonitorEnterPassword, {}, Buttons::Ok, Icon::None});
        return;
    }
    if (const auto problem = levelPasswordProblem(context_)) {
        context_.port.ask({*problem, {}, Buttons::Ok, Icon::Critical});
        return;
    }
    FolderChooser chooser(text::kSelectFolderCaption, text::kFolderToMonitor,
        context_.store.getAppValue(names::MonitorWatch), this);
    chooser.exec();
    // Cancel keeps the stored folder. OK stores the choice even when it is empty, and an empty
    // choice then starts nothing.
    if (chooser.resultTag() != FolderChooser::kOk)
        return;
    const QString folder = chooser.folder();
    context_.store.setAppValue(names::MonitorWatch, folder);
    if (folder.isEmpty())
        return;
    if (const auto refusal = watchRefusal(context_, folder)) {
        context_.port.ask({*refusal, {}, Buttons::Ok, Icon::Warning});
        return;
    }
    monitorWindow_ = new MonitorWindow(context_, port_, folder, this);
    // The window deletes itself when it closes.
    monitorWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(monitorWindow_, &MonitorWindow::stopRequested, this, &MainWindow::stopMonitor);
    // Closing the monitor window gives the controls back too.
    connect(monitorWindow_, &MonitorWindow::closed, this, &MainWindow::stopMonitor, Qt::QueuedConnection);
    connect(&monitorWindow_->monitor(), &FolderMonitor::changed, this, &MainWindow::showLastFiles);
    context_.options.monitor = true;
    applyOptions();
    lockForMonitor(true);
    monitorWindow_->start();
}

void MainWindow::stopMonitor()
{
    if (monitorWindow_ && monitorWindow_->monitor().working()) {
        // The file in hand is abandoned first; the monitor asks for this command again.
        monitorWindow_->abort();
        return;
    }
    // Closing the window sends its queued closed signal back here, so these steps can run a second
    // time.
    context_.options.monitor = false;
    applyOptions();
    lockForMonitor(false);
    if (monitorWindow_)
        monitorWindow_->close();
    context_.markActivity();
}

void MainWindow::lockForMonitor(bool locked)
{
    if (!locked) {
        // The generic enabled property handles actions and widgets alike. Each control gets its
        // own earlier state back, and then applyCommands sets the batch commands over it.
        for (auto it = enabledBeforeMonitor_.cbegin(); it != enabledBeforeMonitor_.cend(); ++it)
            it.key()->setProperty("enabled", it.value());
        enabledBeforeMonitor_.clear();
        applyCommands();
        return;
    }
    // A second lock while one is held returns here, so the saved states are not overwritten with
    // the disabled ones.
    if (!enabledBeforeMonitor_.isEmpty())
        return;
    QList<QObject*> resting
        = {drives_, folders_, fileList_, findChild<QToolBar*>(QStringLiteral("Toolbar2"))};
    for (QAction* title : menuBar()->actions()) {
        if (title->menu() && kRestingMenus.contains(title->text())) {
            // The title itself is disabled along with every action under it.
            resting << title;
            collectActions(title->menu(), resting);
        }
    }
    for (QObject* control : std::as_const(resting)) {
        enabledBeforeMonitor_.insert(control, control->property("enabled").toBool());
        control->setProperty("enabled", false);
    }
}

} // namespace orvin::ui
