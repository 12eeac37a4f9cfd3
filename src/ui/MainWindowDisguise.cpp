// The main window's idle timer, the disguise that replaces the window on idle or on the
// toolbar's "disguise" button, and the unlock that brings it back.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "disguise/EndAtOnce.h"
#include "disguise/IdleCheck.h"
#include "ui/DisguiseWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace orvin::ui {
namespace {

constexpr int kIdleTickMs = 1000;

// Any key, click or wheel turn in the program's windows, except in the note, counts as
// activity for the idle check.
class ActivityWatch final : public QObject {
public:
    ActivityWatch(AppContext& context, const QWidget* excluded)
        : context_(context)
        , excluded_(excluded)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget && widget->window() != excluded_)
                context_.markActivity();
        }
        return false;
    }

private:
    AppContext& context_;
    const QWidget* excluded_;
};

} // namespace

struct MainWindow::DisguiseParts {
    explicit DisguiseParts(AppContext& context)
        : idle(context)
        , note(context)
        , activity(context, &note)
    {
    }

    IdleCheck idle;
    DisguiseWindow note;
    ActivityWatch activity;
    QTimer* timer = nullptr; // Timer1, a child of the window
    QList<QPointer<QWidget>> hiddenWindows; // put away while the note shows
    bool ending = false;
};

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(&disguise_->activity);
    delete disguise_;
}

IdleCheck& MainWindow::idleCheck()
{
    return disguise_->idle;
}

void MainWindow::initDisguise()
{
    disguise_ = new DisguiseParts(context_);
    qApp->installEventFilter(&disguise_->activity);
    // A command stamps the activity when it has done its work.
    for (QAction* command : std::as_const(actions_))
        connect(command, &QAction::triggered, this, [this] { context_.markActivity(); });

    disguise_->timer = new QTimer(this);
    disguise_->timer->setObjectName(QStringLiteral("Timer1"));
    disguise_->timer->setInterval(kIdleTickMs);
    connect(disguise_->timer, &QTimer::timeout, this, &MainWindow::idleTick);
    connect(action(QStringLiteral("tbDisguise")), &QAction::triggered, this, [this] {
        disguise_->idle.engage();
        engageDisguise();
    });
    connect(&disguise_->note, &DisguiseWindow::unlocked, this, &MainWindow::unlockDisguise);
    connect(&disguise_->note, &DisguiseWindow::exitRequested, this, &MainWindow::endAtOnce);
    disguise_->timer->start();
    initOptions();
}

// Long work (a batch run, a question waiting for its answer) keeps the idle time at zero,
// as the idle timer rests while a command works.
bool MainWindow::commandRunning() const
{
    return !enabledBeforeRun_.isEmpty() || QApplication::activeModalWidget() != nullptr
        || QApplication::overrideCursor() != nullptr;
}

// The window back from "&Hide A" (or any other hiding but the note's): the idle check, which
// stopped while it was away, goes on.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (disguise_ && !disguise_->ending && !disguise_->idle.disguiseShowing())
        disguise_->timer->start();
}

void MainWindow::holdIdleTimer(bool held)
{
    if (held) {
        disguise_->timer->stop();
        return;
    }
    context_.markActivity();
    if (isVisible() && !disguise_->ending && !disguise_->idle.disguiseShowing())
        disguise_->timer->start();
}

void MainWindow::idleTick()
{
    if (disguise_->ending)
        return;
    // Closed (hidden without the note in front): the timer is done.
    if (!isVisible() && !disguise_->idle.disguiseShowing()) {
        disguise_->timer->stop();
        return;
    }
    if (commandRunning()) {
        context_.markActivity();
        return;
    }
    switch (disguise_->idle.tick()) {
    case IdleAction::None:
        break;
    case IdleAction::StopTimer:
        disguise_->timer->stop();
        break;
    case IdleAction::Engage:
        engageDisguise();
        break;
    case IdleAction::EndProgram:
        endAtOnce();
        break;
    }
}

void MainWindow::engageDisguise()
{
    disguise_->note.open();
    // Every other window goes too: a viewer left open would give the program away.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &disguise_->note || !window->isVisible())
            continue;
        window->hide();
        // A menu or a tip that was open is not brought back.
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip)
            disguise_->hiddenWindows << window;
    }
}

void MainWindow::unlockDisguise()
{
    disguise_->idle.unlock();
    for (const QPointer<QWidget>& window : std::as_const(disguise_->hiddenWindows)) {
        if (window)
            window->show();
    }
    disguise_->hiddenWindows.clear();
    // The window went away under the pointer, in the middle of the button's click: the button
    // would come back framed as if still hovered or pressed.
    const auto* bar = findChild<QToolBar*>(QStringLiteral("Toolbar2"));
    if (auto* button
        = qobject_cast<QAbstractButton*>(bar->widgetForAction(action(QStringLiteral("tbDisguise"))))) {
        button->setDown(false);
        button->setAttribute(Qt::WA_UnderMouse, false);
        button->update();
    }
    activateWindow();
    disguise_->timer->start();
}

void MainWindow::endAtOnce()
{
    if (disguise_->ending)
        return;
    disguise_->ending = true;
    disguise_->timer->stop();
    orvin::endAtOnce(context_);
    scrubPassword();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::quit();
}

} // namespace orvin::ui
