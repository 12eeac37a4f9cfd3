#pragma once

#include "disguise/NoteSession.h"

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>

#include <memory>

class QMenu;
class QPlainTextEdit;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// frmDisguise: a plain text editor showing the note "hbox.txt", in front of the program
// while its main window is hidden. Typing the unlock word as the whole text unlocks; Exit
// or closing the window ends the program.
class DisguiseWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit DisguiseWindow(AppContext& context, QWidget* parent = nullptr);

    // Fills the note afresh and shows the window.
    void open();
    QAction* command(const QString& name) const { return actions_.value(name); }

Q_SIGNALS:
    void unlocked();
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initMenus();
    QAction* addCommand(
        QMenu* menu, const QString& name, const QString& caption, const QKeySequence& keys = {});
    void textChanged();
    void enableEditCommands(bool enabled);
    void find(bool again);
    void insertTimeDate();

    AppContext& context_;
    std::unique_ptr<NoteSession> session_;
    QPlainTextEdit* text_ = nullptr;
    QHash<QString, QAction*> actions_;
    QString findText_;
    bool unlocking_ = false;
};

} // namespace orvin::ui
