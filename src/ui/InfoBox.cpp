/*
 * A tool window with a toolbar, a tab bar and two stacked pages: the status log as read-only text,
 * and a page of checkboxes mirroring toggles. The status page tracks context_.status. refreshText
 * rewrites the page, and showNewLines appends only the part past shownLength_. The event filter
 * swallows mouse clicks on the mirror boxes and answers a press with a message. Closing by button
 * or by frame hides the window and emits hidden.
 */
#include "ui/InfoBox.h"

#include "app/AppContext.h"
#include "app/InfoBoxModel.h"
#include "app/Messages.h"
#include "app/PrintableText.h"
#include "app/Sounds.h"
#include "app/StoreNames.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvin::ui {
namespace {

// Each entry of the log ends in CR LF; the page shows lines.
QString linesOf(const QString& log)
{
    // Only one trailing line feed is dropped, because appendPlainText starts a new line itself.
    // Without the chop, each appended chunk would leave a blank line.
    QString lines = printableText(log);
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

} // namespace

InfoBox::InfoBox(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , context_(context)
{
    setObjectName(QStringLiteral("frmInfoBox"));
    setWindowTitle(text::kInfoBoxCaption);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setIconSize(QSize(16, 16));
    save_ = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save Log"));
    save_->setData(QStringLiteral("save"));
    save_->setObjectName(QStringLiteral("save"));
    QAction* close
        = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"));
    close->setData(QStringLiteral("close"));
    close->setObjectName(QStringLiteral("close"));
    options_
        = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Options"));
    options_->setData(QStringLiteral("settingsscrn"));
    options_->setObjectName(QStringLiteral("settingsscrn"));
    connect(save_, &QAction::triggered, this, &InfoBox::save);
    connect(close, &QAction::triggered, this, &InfoBox::closeBox);
    connect(options_, &QAction::triggered, this, &InfoBox::optionsRequested);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setTabData(tabs_->addTab(QStringLiteral("Status")), QStringLiteral("status"));
    tabs_->setTabData(tabs_->addTab(QStringLiteral("Settings")), QStringLiteral("settings"));
    connect(tabs_, &QTabBar::currentChanged, this, &InfoBox::tabChosen);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text2"));
    text_->setReadOnly(true);
    connect(text_, &QPlainTextEdit::textChanged, this, &InfoBox::textChanged);
    settingsPage_ = new QWidget(this);
    // The layout is created now so that showMirrors can add boxes to it.
    new QVBoxLayout(settingsPage_);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(text_);
    pages_->addWidget(settingsPage_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(tabs_);
    layout->addWidget(pages_, 1);

    move(infoBoxPosition(context_.store.getAppValue(names::InfoBoxPos)));
    setFixedSize(infoBoxSize());
    // The first call disables Save while the page is empty.
    textChanged();
}

void InfoBox::refreshText()
{
    const QString& log = context_.status.text();
    // This records the raw log's length, not the shown text's, because showNewLines measures the
    // log.
    shownLength_ = log.size();
    const QString shown = linesOf(log);
    // An unchanged page is not reset, which would needlessly move the cursor and fire textChanged.
    if (shown != text_->toPlainText())
        text_->setPlainText(shown);
}

void InfoBox::showNewLines()
{
    // A hidden box appends nothing, and shownLength_ stays where it was.
    if (!isVisible())
        return;
    const QString& log = context_.status.text();
    // A log shorter than what is shown was replaced, so the page is rewritten. For example, with
    // shownLength_ 500 and a log of 120, the page is refreshed to 120 characters and nothing is
    // appended.
    if (log.size() < shownLength_)
        refreshText();
    if (log.size() <= shownLength_)
        return;
    // For example, with shownLength_ 100 and a log of 160, characters 100 to 159 are appended.
    text_->appendPlainText(linesOf(log.mid(shownLength_)));
    shownLength_ = log.size();
}

void InfoBox::showMirrors(const QList<Mirror>& mirrors)
{
    // Boxes are only added, never removed, so later calls reuse the existing ones.
    while (mirrors_.size() < mirrors.size()) {
        auto* box = new QCheckBox(settingsPage_);
        box->setObjectName(QStringLiteral("Check1_%1").arg(mirrors_.size()));
        box->setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
        settingsPage_->layout()->addWidget(box);
        mirrors_ << box;
    }
    for (qsizetype i = 0; i < mirrors.size(); ++i) {
        mirrors_[i]->setText(mirrors[i].caption);
        mirrors_[i]->setChecked(mirrors[i].checked);
    }
}

void InfoBox::tabChosen(int index)
{
    // The page is chosen by the tab's data rather than its index.
    pages_->setCurrentWidget(
        tabs_->tabData(index).toString() == QLatin1String("status") ? text_ : settingsPage_);
}

void InfoBox::textChanged()
{
    // This keeps the view at the newest line and enables Save only when there is text to save.
    text_->moveCursor(QTextCursor::End);
    save_->setEnabled(!text_->document()->isEmpty());
}

bool InfoBox::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::MouseButtonRelease;
    // Only mouse events on the mirror boxes are intercepted. qobject_cast gives null for any other
    // object.
    if (!press || !mirrors_.contains(qobject_cast<QCheckBox*>(watched)))
        return QWidget::eventFilter(watched, event);
    // The message comes on press only. Release and double-click are swallowed as well, so a box
    // never toggles.
    if (type == QEvent::MouseButtonPress)
        context_.port.ask({text::kInformativeScreen, {}, Buttons::Ok, Icon::Information});
    return true;
}

void InfoBox::save()
{
    saveStatusLog(context_);
    refreshText();
}

void InfoBox::closeBox()
{
    // Only the Close button plays the click. Closing from the frame is silent but hides the box in
    // the same way.
    playSound(context_.port, context_.folders, Sound::Click);
    hide();
    Q_EMIT hidden();
}

void InfoBox::closeEvent(QCloseEvent* event)
{
    // The event is ignored so that the widget survives, hidden, to be shown again.
    event->ignore();
    hide();
    Q_EMIT hidden();
}

} // namespace orvin::ui
