#pragma once

#include "viewers/TextPieces.h"

#include <QFile>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace orvin {
class AtomicFile;
}

namespace orvin::ui {

class PictureViewer;

// frmwb: one document, captioned with its path. HTML is rendered, text in any common
// encoding is shown in pieces as the person scrolls (up to a bound), pictures in any format
// Qt reads are shown as in the picture window; for anything else it says so and offers the
// desktop's default application.
class DocumentViewer final : public QWidget {
    Q_OBJECT

public:
    enum class Shown { Help, Html, Text, Picture, Nothing };

    // helpPage: the page shown while the document opens.
    DocumentViewer(const QString& helpPage, QWidget* parent = nullptr);

    // Opens the file now (it may be removed once this returns) and shows it.
    void open(const QString& path);
    QString path() const { return path_; }
    Shown shown() const { return shown_; }
    // The text shown so far, and the bytes of the file it came from.
    QString shownText() const;
    qint64 textBytesShown() const;
    PictureViewer* pictureViewer() const { return picture_; }
    // Copies the whole file, from the copy held open, into target (left uncommitted).
    bool copyContent(AtomicFile& target);

Q_SIGNALS:
    // The person asked for the desktop's default application.
    void openOutsideRequested();

private:
    void showHelp(const QString& helpPage);
    void showHtml(const QByteArray& content);
    void showText(const QByteArray& head);
    void showNothing();
    void loadMoreText();
    void showTextBar();

    QString path_;
    Shown shown_ = Shown::Help;
    std::unique_ptr<QFile> file_; // held open: a restored file is removed while shown
    std::optional<viewers::TextPieces> pieces_;
    QStackedWidget* pages_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    PictureViewer* picture_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* textBar_ = nullptr;
    QPushButton* outside_ = nullptr;
};

} // namespace orvin::ui
