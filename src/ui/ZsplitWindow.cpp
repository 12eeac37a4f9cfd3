/*
 * Builds the "Z Split" dialog: a read-only path box, three info labels and four buttons. Open,
 * Reset and Do are forwarded to the zsplit functions, which all act on the shared state_. After
 * each of those calls, showState copies the path, size, date and state texts from state_ into the
 * widgets, so state_ alone decides what is shown. While run() is working, every button but Close
 * is disabled, and closeEvent refuses to close and asks whether to set stopRequested, which the
 * copy checks between blocks.
 */
#include "ui/ZsplitWindow.h"

#include "app/AppContext.h"
#include "zsplit/ZsplitCommands.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvin::ui {

ZsplitWindow::ZsplitWindow(AppContext& context, std::function<void()> lampChanged, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmZspliter"));
    setWindowTitle(text::kZsplitCaption);
    state_.lampChanged = std::move(lampChanged);

    // The file is chosen with "&Open"; the box shows it, and looks like what it is: a line to
    // read and copy from, not to type into.
    fileBox_ = new QLineEdit(this);
    fileBox_->setObjectName(QStringLiteral("Text1"));
    fileBox_->setMinimumWidth(380);
    fileBox_->setReadOnly(true);
    fileBox_->setPlaceholderText(tr("Open a file to split, or a source piece (.src) to rebuild"));
    QPalette shown = fileBox_->palette();
    shown.setBrush(QPalette::Base, shown.window());
    fileBox_->setPalette(shown);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File"), fileBox_);
    const QString captions[]
        = {QStringLiteral("Size (bytes)"), QStringLiteral("Modified"), QStringLiteral("State")};
    // info_ holds exactly three labels, in the order of captions: showState puts the size in 0,
    // the date in 1 and the state text in 2.
    for (int i = 0; i < 3; ++i) {
        info_[i] = new QLabel(this);
        info_[i]->setObjectName(QStringLiteral("Info%1").arg(i));
        info_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(captions[i], info_[i]);
    }

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        QString caption;
        std::function<void()> slot;
    } commands[] = {
        {"open", QStringLiteral("&Open"), [this] { openFile(); }},
        {"reset", QStringLiteral("&Reset"), [this] { reset(); }},
        {"do", QStringLiteral("D&o"), [this] { run(); }},
        {"close", QStringLiteral("&Close"), [this] { close(); }},
    };
    for (const auto& command : commands) {
        auto* button = new QPushButton(command.caption, this);
        button->setObjectName(QString::fromLatin1(command.name));
        // Without autoDefault off, a focused button would become the dialog's default and Enter
        // would click it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command.slot);
        buttons->addWidget(button);
        // Close stays enabled during a run so that a stop can still be asked for; only Open, Reset
        // and Do go into controls_, which run() disables.
        if (button->objectName() != QLatin1String("close"))
            controls_ << button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Fills the widgets from the state as it is before any command has run.
    showState();
}

void ZsplitWindow::closeEvent(QCloseEvent* event)
{
    // A run ends between two blocks, once it has removed what it staged.
    if (!state_.running) {
        QDialog::closeEvent(event);
        return;
    }
    // The window stays open whatever the answer; Yes only sets stopRequested for the running copy
    // to see.
    event->ignore();
    if (context_.port.ask({text::kAbortOperation, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes)
        state_.stopRequested = true;
}

void ZsplitWindow::openFile()
{
    zsplit::openFile(context_, state_);
    showState();
}

void ZsplitWindow::reset()
{
    zsplit::reset(context_, state_);
    showState();
}

void ZsplitWindow::run()
{
    // zsplit::run lets events through between blocks, so without disabling these Open, Reset or Do
    // could be clicked again in the middle of a run.
    for (QWidget* control : std::as_const(controls_))
        control->setEnabled(false);
    zsplit::run(context_, state_);
    for (QWidget* control : std::as_const(controls_))
        control->setEnabled(true);
    showState();
}

void ZsplitWindow::showState()
{
    // Setting the text only when it changed keeps the box's cursor and selection when the path is
    // the same.
    if (fileBox_->text() != state_.filePath)
        fileBox_->setText(state_.filePath);
    info_[0]->setText(state_.sizeText);
    info_[1]->setText(state_.dateText);
    info_[2]->setText(state_.stateText);
}

} // namespace orvin::ui
