#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "search/SearchCommands.h"
#include "ui/SearchWindow.h"
#include "ui/ViewerWindows.h"

#include <QComboBox>

// The main window's "&Find": the search window and what it hands back.
namespace orvin::ui {

void MainWindow::openSearch()
{
    if (!searchWindow_) {
        searchWindow_ = new SearchWindow(context_,
            {[this](const QString& path) {
                 viewers_->showPicture(path);
                 viewers_->arrange();
             },
                [this](const QString& path) { viewers_->openOnDesktop(path); }},
            this);
        connect(searchWindow_, &SearchWindow::takeSelected, this, &MainWindow::takeSearchResults);
        connect(searchWindow_, &SearchWindow::scanningChanged, this, &MainWindow::holdIdleTimer);
    }
    searchWindow_->openWith(findBox_->currentText(), context_.browserFolder);
    context_.markActivity();
}

void MainWindow::takeSearchResults(const QStringList& paths)
{
    // The search window closed while a run held the batch: its results join once it ends.
    if (running()) {
        searchResultsWaiting_ << paths;
        return;
    }
    takeIntoBatch(context_, paths, passwordPresent());
    applyBatch();
}

} // namespace orvin::ui
