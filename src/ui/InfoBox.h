#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// frmInfoBox, "Orvin - Info Box": the status log, which it can save to a file, and a
// read-only page of the main window's toggles. Closing it only hides it.
class InfoBox final : public QWidget {
    Q_OBJECT

public:
    struct Mirror {
        QString caption;
        bool checked = false;
    };

    InfoBox(AppContext& context, QWidget* parent = nullptr);

    // The status page shows the status log as it is now.
    void refreshText();
    // Adds what the log gained since the page last showed it; a hidden box reads the whole
    // log once it shows.
    void showNewLines();
    void showMirrors(const QList<Mirror>& mirrors);
    QAction* optionsAction() const { return options_; }

Q_SIGNALS:
    // Its Close button or the window frame put it away.
    void hidden();
    void optionsRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChosen(int index);
    void textChanged();
    void save();
    void closeBox();

    AppContext& context_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QWidget* settingsPage_ = nullptr;
    QList<QCheckBox*> mirrors_;
    QAction* save_ = nullptr;
    QAction* options_ = nullptr;
    qsizetype shownLength_ = 0; // of the log's text, what the status page shows
};

} // namespace orvin::ui
