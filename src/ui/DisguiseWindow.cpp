/*
 * A plain-text note window whose menus copy a simple editor. It stands in front of the program
 * until its note session reports the unlock word. open builds a fresh NoteSession from the store's
 * unlock word, fills the editor from hbox.txt without firing textChanged, and shows the window.
 * After that, each change of text goes to the session until an unlock, and the session decides
 * which edit commands are enabled, whether the caret jumps to the end, and whether the note is
 * unlocked. On unlock the text is cleared, unlocked is emitted and the window hides. Closing the
 * window asks the program to exit unless an unlock is under way.
 */
#include "ui/DisguiseWindow.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "disguise/UnlockWord.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace orvin::ui {

DisguiseWindow::DisguiseWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmDisguise"));
    setWindowTitle(text::kNoteCaption);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setFrameShape(QFrame::NoFrame);
    // The note starts unwrapped; the Word Wrap command switches between this and wrapping at the
    // widget's width.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setCentralWidget(text_);
    initMenus();
    connect(text_, &QPlainTextEdit::textChanged, this, &DisguiseWindow::textChanged);
    resize(640, 440);
}

QAction* DisguiseWindow::addCommand(
    QMenu* menu, const QString& name, const QString& caption, const QKeySequence& keys)
{
    auto* created = menu->addAction(caption);
    created->setObjectName(name);
    created->setShortcut(keys);
    // Each command is stored by name so enableEditCommands can reach it later. Names must stay
    // unique, because a second insert under the same name replaces the first.
    actions_.insert(name, created);
    return created;
}

void DisguiseWindow::initMenus()
{
    // New, Open, Save and Save As all lead to the one saveRequested call on the session; the
    // window does no file work itself.
    const auto save = [this] { session_->saveRequested(); };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addCommand(file, QStringLiteral("mnuNew"), QStringLiteral("&New"), QKeySequence::New),
        &QAction::triggered, this, save);
    connect(addCommand(file, QStringLiteral("mnuOpen"), QStringLiteral("&Open..."), QKeySequence::Open),
        &QAction::triggered, this, save);
    connect(addCommand(file, QStringLiteral("mnuSave"), QStringLiteral("&Save"), QKeySequence::Save),
        &QAction::triggered, this, save);
    connect(addCommand(file, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As...")), &QAction::triggered,
        this, save);
    file->addSeparator();
    // Page Setup and Print likewise share one request to the session.
    const auto print = [this] { session_->printRequested(); };
    connect(addCommand(file, QStringLiteral("mnuPageSet"), QStringLiteral("Page Se&tup...")),
        &QAction::triggered, this, print);
    connect(addCommand(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print..."), QKeySequence::Print),
        &QAction::triggered, this, print);
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit")), &QAction::triggered, this,
        &DisguiseWindow::exitRequested);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    connect(addCommand(edit, QStringLiteral("mnuUndo"), QStringLiteral("&Undo"), QKeySequence::Undo),
        &QAction::triggered, text_, &QPlainTextEdit::undo);
    edit->addSeparator();
    connect(addCommand(edit, QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), QKeySequence::Cut),
        &QAction::triggered, text_, &QPlainTextEdit::cut);
    connect(addCommand(edit, QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), QKeySequence::Copy),
        &QAction::triggered, text_, &QPlainTextEdit::copy);
    connect(addCommand(edit, QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), QKeySequence::Paste),
        &QAction::triggered, text_, &QPlainTextEdit::paste);
    // Delete clears the whole note, not just the selection.
    connect(addCommand(edit, QStringLiteral("mnuDelete"), QStringLiteral("De&lete")), &QAction::triggered,
        text_, &QPlainTextEdit::clear);
    edit->addSeparator();
    connect(
        addCommand(edit, QStringLiteral("mnuSelAll"), QStringLiteral("Select &All"), QKeySequence::SelectAll),
        &QAction::triggered, text_, &QPlainTextEdit::selectAll);
    connect(addCommand(
                edit, QStringLiteral("mnutimedate"), QStringLiteral("Time/&Date"), QKeySequence(Qt::Key_F5)),
        &QAction::triggered, this, &DisguiseWindow::insertTimeDate);
    edit->addSeparator();
    QAction* wrap = addCommand(edit, QStringLiteral("mnuwwrap"), QStringLiteral("&Word Wrap"));
    wrap->setCheckable(true);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        text_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    connect(addCommand(edit, QStringLiteral("mnufont"), QStringLiteral("Set &Font...")), &QAction::triggered,
        this, [this] { session_->fontRequested(); });

    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("mnuSearch"));
    // The Search menu's own action is stored under the menu's name, although no command is
    // attached to it.
    actions_.insert(QStringLiteral("mnuSearch"), search->menuAction());
    connect(addCommand(search, QStringLiteral("mnufind"), QStringLiteral("&Find..."), QKeySequence::Find),
        &QAction::triggered, this, [this] { find(false); });
    connect(addCommand(search, QStringLiteral("mnufindNext"), QStringLiteral("Find &Next"),
                QKeySequence(Qt::Key_F3)),
        &QAction::triggered, this, [this] { find(true); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    // A locked note has no help of its own; the entry is there because every editor has one.
    addCommand(help, QStringLiteral("mnuhelpT"), QStringLiteral("&Help Topics"))->setEnabled(false);
}

void DisguiseWindow::open()
{
    // Each opening builds a new session, and the unlock word is read from the store at this
    // moment.
    session_
        = std::make_unique<NoteSession>(context_.port, context_.folders.root(), unlockWord(context_.store));
    {
        // Signals are blocked while the note loads, so the loaded text is not passed to the
        // session as typing.
        const QSignalBlocker filling(text_);
        text_->setPlainText(NoteSession::readNote(context_.folders.asset(QStringLiteral("/hbox.txt"))));
        // Clearing the undo stacks stops Undo from taking the note back to an empty editor.
        text_->document()->clearUndoRedoStacks();
    }
    setWindowTitle(text::kNoteCaption);
    enableEditCommands(true);
    // Resetting the flag after an earlier unlock means textChanged passes edits to the session
    // again and closing means exit again.
    unlocking_ = false;
    show();
    raise();
    activateWindow();
    text_->setFocus();
}

void DisguiseWindow::enableEditCommands(bool enabled)
{
    // These four names are ones that initMenus registers through addCommand.
    for (const char* name : {"mnuCut", "mnuCopy", "mnuDelete", "mnuUndo"})
        actions_.value(QString::fromLatin1(name))->setEnabled(enabled);
}

void DisguiseWindow::textChanged()
{
    // Before open there is no session. During an unlock, the clearing below must not reach the
    // session.
    if (!session_ || unlocking_)
        return;
    const QString text = text_->toPlainText();
    const NoteSession::TextChange change = session_->textChanged(text);
    enableEditCommands(change.editCommandsEnabled);
    // The caret moves only when the session asks for it.
    if (change.caretToEnd)
        text_->moveCursor(QTextCursor::End);
    if (!change.unlocked)
        return;
    // The flag is set before the clear and the signal. From here until open resets it, textChanged
    // ignores the text and closeEvent no longer asks to exit.
    unlocking_ = true;
    {
        const QSignalBlocker clearing(text_);
        // The text that unlocked the note leaves the editor without firing another textChanged.
        text_->clear();
    }
    // The program's windows come back before the note goes, so that one always shows.
    Q_EMIT unlocked();
    hide();
}

void DisguiseWindow::find(bool again)
{
    // Find Next with nothing searched yet asks for the text, just as Find does.
    if (!again || findText_.isEmpty()) {
        bool ok = false;
        const QString wanted = QInputDialog::getText(
            this, text::kNoteTitle, QStringLiteral("Find what:"), QLineEdit::Normal, findText_, &ok);
        // Cancelling, or entering nothing, keeps the previous search text.
        if (!ok || wanted.isEmpty())
            return;
        findText_ = wanted;
    }
    // A search that fails from the caret wraps once to the top. If the text is not found there
    // either, the caret is left at the start.
    if (!text_->find(findText_)) {
        text_->moveCursor(QTextCursor::Start);
        text_->find(findText_);
    }
}

void DisguiseWindow::insertTimeDate()
{
    // The date and time use the default locale's short format.
    text_->insertPlainText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

void DisguiseWindow::closeEvent(QCloseEvent* event)
{
    // Closing the note is the way out of the program, never the way back into it.
    event->accept();
    // The close is always accepted; only outside an unlock does it also ask the program to exit.
    if (!unlocking_)
        Q_EMIT exitRequested();
}

} // namespace orvin::ui
