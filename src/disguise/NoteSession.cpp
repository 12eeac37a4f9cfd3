/*
 * Backs the disguise window: edits are judged against the unlock word, and the menu commands only
 * answer with messages through the UserPort. An edit sets the changed flag that saveRequested
 * reads, and an unlock or a Yes clears it.
 */
#include "disguise/NoteSession.h"

#include "app/Messages.h"
#include "app/UserPort.h"
#include "disguise/UnlockWord.h"

#include <QFile>
#include <QTextStream>

namespace orvin {

NoteSession::NoteSession(UserPort& port, QString programFolder, QString unlockWord)
    : port_(port)
    , programFolder_(std::move(programFolder))
    , unlockWord_(std::move(unlockWord))
{
}

QString NoteSession::readNote(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&file);
    QString text;
    QString line;
    while (stream.readLineInto(&line))
        text += line + QLatin1Char('\n');
    return text;
}

NoteSession::TextChange NoteSession::textChanged(const QString& text)
{
    TextChange change;
    change.editCommandsEnabled = !text.isEmpty();
    // Texts of five characters or more leave the changed flag and the caret alone and can never
    // unlock.
    if (text.size() >= kUnlockCompareLimit)
        return change;
    if (!text.isEmpty())
        changed_ = true;
    change.caretToEnd = true;
    // With the default word, "TARN" matches without regard to case, so the flag set just above is
    // cleared again.
    if (unlocks(text, unlockWord_)) {
        changed_ = false;
        change.unlocked = true;
    }
    return change;
}

void NoteSession::saveRequested()
{
    if (!changed_)
        return;
    const Answer answer
        = port_.ask({text::noteChanged(programFolder_), text::kNoteTitle, Buttons::YesNoCancel, Icon::None});
    // No and Cancel keep the flag, so the next save command asks again.
    if (answer != Answer::Yes)
        return;
    port_.ask({text::noteLocked(programFolder_), text::kNoteTitle, Buttons::Ok, Icon::Information});
    changed_ = false;
}

void NoteSession::printRequested()
{
    port_.ask({text::kNoPrinter, text::kNoteTitle, Buttons::Ok, Icon::Information});
}

void NoteSession::fontRequested()
{
    port_.ask({text::kNoFonts, text::kNoteTitle, Buttons::Ok, Icon::Information});
}

} // namespace orvin
