/*
 * Shows a folder monitor at work in a window of its own and lets the person abort the monitor or
 * hide and show the main window. The constructor creates the FolderMonitor as its child and routes
 * the monitor's changed signal to showMonitor, and the user port's progress and percent text to
 * the bar and label 1. start shows the window and only then opens the monitor. A close while a
 * file is being worked on aborts that file and is refused; the queued stopRequested leads the stop
 * command to close the window again. A later close closes the monitor, brings back a hidden main
 * window and emits closed.
 */
#include "ui/MonitorWindow.h"

#include "app/Messages.h"
#include "monitor/FolderMonitor.h"
#include "ui/QtUserPort.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvin::ui {
namespace {

// hideOrShowMain decides its direction by comparing the button text with kHideMain, so the button
// must only ever show one of these two captions.
const QString kHideMain = QStringLiteral("&Hide A");
const QString kShowMain = QStringLiteral("S&how A");

} // namespace

// No parent and the Window flag make this a separate top-level window; mainWindow_ is a QPointer,
// so it reads as null once the main window is destroyed.
MonitorWindow::MonitorWindow(
    AppContext& context, QtUserPort& port, const QString& folder, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window)
    , monitor_(new FolderMonitor(context, folder, this))
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(text::kMonitorCaption);
    // mainWindow is read here without a null check, so it must be given.
    setWindowIcon(mainWindow->windowIcon());

    firstLabel_ = new QLabel(this);
    firstLabel_->setObjectName(QStringLiteral("Label1"));
    secondLabel_ = new QLabel(this);
    secondLabel_->setObjectName(QStringLiteral("Label2"));
    secondLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("File1"));
    // The list only displays names; rows cannot be selected.
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    auto* abortButton = new QPushButton(QStringLiteral("&Abort"), this);
    abortButton->setObjectName(QStringLiteral("Command1"));
    hideMain_ = new QPushButton(kHideMain, this);
    hideMain_->setObjectName(QStringLiteral("Command2"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(abortButton);
    buttons->addStretch();
    buttons->addWidget(hideMain_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(firstLabel_);
    layout->addWidget(secondLabel_);
    layout->addWidget(files_, 1);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    resize(460, 340);

    connect(abortButton, &QPushButton::clicked, this, &MonitorWindow::abort);
    connect(hideMain_, &QPushButton::clicked, this, &MonitorWindow::hideOrShowMain);
    connect(monitor_, &FolderMonitor::changed, this, &MonitorWindow::showMonitor);
    // Queued: the stop command closes this window, which must not happen inside a tick.
    connect(
        monitor_, &FolderMonitor::endRequested, this, &MonitorWindow::stopRequested, Qt::QueuedConnection);
    connect(&port, &QtUserPort::progress, this, &MonitorWindow::showProgress);
    connect(&port, &QtUserPort::percentText, this, &MonitorWindow::showPercentText);
}

void MonitorWindow::start()
{
    show();
    raise();
    monitor_->open();
}

void MonitorWindow::abort()
{
    monitor_->abort();
}

void MonitorWindow::showMonitor()
{
    // Once a file is in the engine, label 1 holds its percent text until the monitor has a
    // label 1 of its own again.
    if (monitor_->firstLabel() != shownFirstLabel_) {
        // The last label text is remembered so that percent text written by showPercentText stays
        // until the monitor's own label 1 changes.
        shownFirstLabel_ = monitor_->firstLabel();
        firstLabel_->setText(shownFirstLabel_);
    }
    secondLabel_->setText(monitor_->secondLabel());
    const QStringList& names = monitor_->files();
    // A different count rebuilds the list; with the same count only rows whose text differs are
    // rewritten.
    if (files_->count() != names.size()) {
        files_->clear();
        files_->addItems(names);
        return;
    }
    for (int row = 0; row < names.size(); ++row) {
        if (files_->item(row)->text() != names[row])
            files_->item(row)->setText(names[row]);
    }
}

void MonitorWindow::showProgress(ProgressBar bar, int percent)
{
    // Progress for other bars is ignored.
    if (bar == ProgressBar::Monitor)
        progress_->setValue(percent);
}

// The engine writes its percentage into label 1 while it protects a file.
void MonitorWindow::showPercentText(const QString& text)
{
    // Percent text arriving while the monitor is not working is dropped.
    if (monitor_->working())
        firstLabel_->setText(text);
}

void MonitorWindow::hideOrShowMain()
{
    // Nothing to hide or show once the main window is gone.
    if (!mainWindow_)
        return;
    // The current caption picks the action: "&Hide A" hides the main window and the button then
    // reads "S&how A"; the next click does the reverse.
    mainHidden_ = hideMain_->text() == kHideMain;
    mainWindow_->setVisible(!mainHidden_);
    hideMain_->setText(mainHidden_ ? kShowMain : kHideMain);
}

void MonitorWindow::closeEvent(QCloseEvent* event)
{
    // The file in the engine is abandoned first; the stop command closes the window after.
    if (monitor_->working()) {
        // Ignoring the event keeps the window open; the monitor is left open too.
        monitor_->abort();
        event->ignore();
        return;
    }
    monitor_->close();
    // Nothing else would bring a hidden main window back.
    if (mainHidden_ && mainWindow_)
        mainWindow_->show();
    event->accept();
    // Emitted only on an accepted close.
    Q_EMIT closed();
}

} // namespace orvin::ui
