#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/Messages.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "ui/QtUserPort.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace orvin::ui {

MainWindow::MainWindow(AppContext& context, QtUserPort& port, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
    , port_(port)
{
    setWindowTitle(identity::kMainCaption);
    buildStatusPanel();
    port_.setDialogParent(this);
    connect(&port_, &QtUserPort::statusEntry, statusLog_, &QPlainTextEdit::appendPlainText);
    connect(&port_, &QtUserPort::statusCleared_, statusLog_, &QPlainTextEdit::clear);
    connect(&port_, &QtUserPort::progress, this, &MainWindow::showProgress);
    connect(&port_, &QtUserPort::percentText, percentLabel_, &QLabel::setText);
    resize(900, 600);
}

void MainWindow::buildStatusPanel()
{
    auto* panel = new QGroupBox(tr("Status"), this);
    auto* layout = new QGridLayout(panel);
    statusLog_ = new QPlainTextEdit(panel);
    statusLog_->setObjectName(QStringLiteral("statusLog"));
    statusLog_->setReadOnly(true);
    statusLog_->setFont(QFont(QStringLiteral("Arial")));
    progressBar_ = new QProgressBar(panel);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    percentLabel_ = new QLabel(context_.status.percentText(), panel);
    percentLabel_->setObjectName(QStringLiteral("percentLabel"));
    layout->addWidget(statusLog_, 0, 0, 1, 3);
    layout->addWidget(progressBar_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Percentaje Done"), panel), 1, 1);
    layout->addWidget(percentLabel_, 1, 2);
    layout->setColumnStretch(0, 1);
    setCentralWidget(panel);
}

void MainWindow::load()
{
    loadSettingsAtStart(context_);
    context_.status.appendStatus(text::welcome(identity::kAppTitle));
}

void MainWindow::showProgress(ProgressBar bar, int percent)
{
    if (bar == ProgressBar::Main)
        progressBar_->setValue(percent);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    context_.store.setAppValue(names::DefaultExt, QString());
    context_.store.setAppValue(names::SafeClose, QStringLiteral("1"));
    event->accept();
}

} // namespace orvin::ui
