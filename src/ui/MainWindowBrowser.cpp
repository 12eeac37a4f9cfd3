/*
 * Turns the browser's widget signals (drive, folder, file type, list selection, drops, history
 * menus) into calls on the batch and history functions, which work on the shared context, and then
 * redraws from that context. Nearly every handler ends in applyBatch, which repaints changed rows,
 * resets the commands and refreshes the lamp, the percent label and the info line. applyEffects
 * carries out the viewer closings and the opening that a batch call asks for. While a batch runs,
 * applyCommands leaves the commands alone so the run's lock keeps them off, and drags, drops and
 * history picks are refused.
 */
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "platform/FileSystem.h"
#include "platform/QtNames.h"
#include "ui/BatchListModel.h"
#include "ui/UpdateThrottle.h"
#include "ui/ViewerWindows.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStorageInfo>
#include <QTreeView>

// The main window's file browser, batch list and history menus.
namespace orvin::ui {
namespace {

// Draws the 18-pixel lamp as a filled circle with a 2-pixel margin, outlined in a darker shade of
// its fill. Idle, Protected and Busy each have a colour, and every other lamp value takes the
// fourth.
QPixmap lampPicture(Lamp lamp)
{
    const QColor colour = lamp == Lamp::Idle ? QColor(0x9e, 0xa7, 0xad)
        : lamp == Lamp::Protected            ? QColor(0x2e, 0x9d, 0x5b)
        : lamp == Lamp::Busy                 ? QColor(0xd0, 0x3b, 0x32)
                                             : QColor(0xe0, 0x9b, 0x2d);
    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawEllipse(2, 2, 14, 14);
    return picture;
}

} // namespace

// --- file browser -----------------------------------------------------------------------

void MainWindow::changeDrive(int index)
{
    // The combo's item data holds the root path; a root that is not a folder leaves the view and
    // the batch as they were.
    const QString root = drives_->itemData(index).toString();
    if (!platform::isFolder(root))
        return;
    // The tree is moved using Qt's form of the path, while the batch gets the root unchanged.
    folders_->setCurrentIndex(folderModel_->index(platform::qtFormOf(root)));
    orvin::changeDrive(context_, root);
    applyBatch();
}

void MainWindow::folderChosen(const QModelIndex& index)
{
    const QString shown = folderModel_->filePath(index);
    if (shown.isEmpty())
        return;
    // Only the resolved real path is compared with the batch's folder, so picking the folder
    // already listed does nothing, and an ambiguous name stops here with its message already
    // logged.
    const std::optional<QString> folder = realPathOf(shown);
    if (!folder || *folder == context_.batch.list.folder())
        return;
    changeFolder(context_, *folder);
    applyBatch();
}

std::optional<QString> MainWindow::realPathOf(const QString& qtPath)
{
    // No guess is made when a name could be more than one real path: the status log gets the
    // ambiguity message and the caller receives nothing.
    const platform::RealName real = platform::realNameFor(qtPath);
    if (real.match != platform::RealName::Match::Ambiguous)
        return real.path;
    context_.status.appendStatus(text::ambiguousName(qtPath));
    return std::nullopt;
}

void MainWindow::fileTypeChosen(int index)
{
    // The file type is passed by the text shown in the combo, not by its index.
    chooseFileType(context_, fileTypes_->itemText(index));
    applyBatch();
}

void MainWindow::showFileTypes()
{
    fileTypes_->showPopup();
}

void MainWindow::listSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The view's rows are found in the lists by their paths. Deselections first, together: a
    // row carried in from another folder leaves the lists.
    QList<int> rows;
    for (const QModelIndex& index : deselected.indexes())
        rows << fileModel_->listRow(index.row());
    if (!rows.isEmpty())
        applyEffects(deselectEntries(context_, rows));
    for (const QModelIndex& index : selected.indexes()) {
        // Each row is checked again against the view's current selection before its click, and
        // each click gets the present password state.
        if (fileList_->selectionModel()->isSelected(index))
            applyEffects(clickEntry(context_, fileModel_->listRow(index.row()), true, passwordPresent()));
    }
    applyBatch();
}

void MainWindow::listMenu(const QPoint& position)
{
    // "&Properties" is about the row under the pointer.
    fileList_->selectionModel()->setCurrentIndex(fileList_->indexAt(position), QItemSelectionModel::NoUpdate);
    // exec blocks until the menu closes, so the batch is redrawn after whatever command was chosen
    // from it.
    listMenu_->exec(fileList_->viewport()->mapToGlobal(position));
    applyBatch();
}

void MainWindow::selectAll()
{
    checkAll_->setChecked(true);
    orvin::selectAll(context_, passwordPresent());
    applyBatch();
}

void MainWindow::selectNone()
{
    checkAll_->setChecked(false);
    orvin::selectNone(context_);
    applyBatch();
}

void MainWindow::openFile()
{
    applyEffects(orvin::openFile(context_, passwordPresent()));
    applyBatch();
}

void MainWindow::openGiven(const QStringList& paths)
{
    // Three lines for each file: thousands of files given at once go into the log together.
    throttle_->setHeld(true);
    for (const QString& path : paths)
        applyEffects(addOpenedFile(context_, path, passwordPresent()));
    // Releasing the hold returns the throttle to the state lockForRun would give it, so it stays
    // held while a batch is running.
    throttle_->setHeld(running());
    applyBatch();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when it carries URLs and no batch is running.
    if (!running() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (running()) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // URLs that have no local path are skipped without a message.
        if (const std::optional<QString> path = platform::localPathOf(url))
            paths << *path;
    }
    dropFiles(context_, paths);
    // The commands are decided from the list after the drop. For example, with files in the list
    // and an empty key field, selection is on and protection is off.
    const bool filled = !context_.batch.list.paths().isEmpty();
    context_.batch.commands.protect = filled && passwordPresent();
    context_.batch.commands.selection = filled;
    event->acceptProposedAction();
    applyBatch();
}

void MainWindow::applyEffects(const BrowserEffects& effects)
{
    // Viewers are closed before any new one opens, so a path that is in both lists ends up
    // showing.
    for (const QString& path : effects.closeViewers)
        viewers_->closeShowing(path);
    if (!effects.view.isEmpty())
        openForViewing(effects.view);
}

bool MainWindow::passwordPresent() const
{
    // A key file counts as a password, so an empty key field still gives true while the key file
    // option is on.
    return !password_->text().isEmpty() || context_.options.keyFile;
}

void MainWindow::applyBatch()
{
    const BatchSession& batch = context_.batch;
    // The list is repainted only when the model reports changed rows.
    if (fileModel_->showChanges())
        fileList_->viewport()->update();
    applyCommands();
    lamp_->setPixmap(lampPicture(batch.lamp));
    percentLabel_->setVisible(batch.percentShown);
    infoLine_->setText(
        batch.counterLine.isEmpty() ? fileInfoLine(context_.engine.work.workFilePath) : batch.counterLine);
}

void MainWindow::applyCommands()
{
    // A running batch keeps every command but Halt off until it ends.
    if (!enabledBeforeRun_.isEmpty())
        return;
    // Restore and protect each drive two actions, the menu entry and its list-menu twin; Save
    // follows the engine's flag rather than the batch.
    const QList<QPair<QString, bool>> groups = {
        {QStringLiteral("mnuRestore"), context_.batch.commands.restore},
        {QStringLiteral("LmnuRestore"), context_.batch.commands.restore},
        {QStringLiteral("mnuEncrypth"), context_.batch.commands.protect},
        {QStringLiteral("LmnuProcess"), context_.batch.commands.protect},
        {QStringLiteral("mnuSave"), context_.engine.saveEnabled},
    };
    for (const auto& [name, enabled] : groups)
        action(name)->setEnabled(enabled);
    applyFileOperationCommands();
}

// --- history ------------------------------------------------------------------------------

void MainWindow::rememberPaths()
{
    toggleRememberPaths(context_);
    // Toggling is stamped as activity for the idle check before the options are redrawn.
    context_.markActivity();
    applyOptions();
}

void MainWindow::clearRecentFiles()
{
    orvin::clearRecentFiles(context_);
}

void MainWindow::rebuildHistoryMenus()
{
    const auto rebuild
        = [](QMenu* menu, const QStringList& entries, const std::function<void(QString)>& run) {
              menu->clear();
              // The stored lists keep an "Empty" line; it is shown only while nothing else is.
              for (const QString& entry : entries) {
                  if (entry == kEmptyEntry)
                      continue;
                  QAction* item = menu->addAction(entry);
                  // Each entry is captured by value, so the handler gets the text the menu showed
                  // even if the stored list changes later.
                  connect(item, &QAction::triggered, menu, [run, entry] { run(entry); });
              }
              if (menu->isEmpty())
                  menu->addAction(kEmptyEntry)->setEnabled(false);
          };
    rebuild(
        recentMenu_, context_.recentFiles.entries(), [this](const QString& path) { openRecentFile(path); });
    rebuild(pathsMenu_, context_.pathHistory.entries(), [this](const QString& folder) {
        // Picks are ignored during a run; a folder that no longer exists is not shown, but the
        // pick still counts as activity.
        if (running())
            return;
        if (platform::isFolder(folder))
            showFolder(folder);
        context_.markActivity();
    });
}

void MainWindow::openRecentFile(const QString& path)
{
    if (running())
        return;
    // The list keeps files that have gone since; opening one fails as the batch reports it.
    if (!platform::isFile(path)) {
        context_.status.appendStatus(text::kFailedToOpen + path);
        return;
    }
    openForViewing(path);
    // A file already in the batch is only viewed; otherwise the user is asked, and a No still
    // leaves the file open for viewing.
    if (context_.batch.list.inBatch(path))
        return;
    if (context_.port.ask({text::kAddToBatchQuestion, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes)
        addByPath(context_, path, passwordPresent());
    applyBatch();
}

} // namespace orvin::ui
