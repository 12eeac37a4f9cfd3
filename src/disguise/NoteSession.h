#pragma once

#include <QString>

namespace orvin {

class UserPort;

// The disguise window's behaviour without its widgets: the note it shows, the changed flag,
// the unlock rule on every text change, and the answers of its menu commands. The note file
// is only ever read.
class NoteSession {
public:
    NoteSession(UserPort& port, QString programFolder, QString unlockWord);

    // Each line of the note followed by a line break; empty when the file cannot be read.
    static QString readNote(const QString& path);

    struct TextChange {
        bool editCommandsEnabled = false; // Cut, Copy, Delete and Undo
        bool caretToEnd = false;
        bool unlocked = false;
    };
    // Call for every change the person makes (not while the window fills its text).
    TextChange textChanged(const QString& text);

    // New, Open, Save and Save As: a changed note asks to save, and Yes is told the file is
    // locked.
    void saveRequested();
    void printRequested();
    void fontRequested();

    bool changed() const { return changed_; }

private:
    UserPort& port_;
    QString programFolder_;
    QString unlockWord_;
    bool changed_ = false;
};

} // namespace orvin
