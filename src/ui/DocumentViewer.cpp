/*
 * Shows one file on one of four stacked pages: a browser for the help page and for HTML, a
 * read-only text page, a picture viewer and a message label. open() keeps the file open in file_
 * and picks a page from what the file holds. A picture gets its own second handle. HTML up to a
 * bound is rendered. Text goes to a TextPieces reader that is fed a piece at a time as the text
 * page nears its end. Anything else gets a message. The bar below tells how much of a cut text is
 * shown. copyContent reads from the held handle, not the path.
 */
#include "ui/DocumentViewer.h"

#include "app/Messages.h"
#include "app/PrintableText.h"
#include "engine/Extensions.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "ui/PictureLoader.h"
#include "ui/PictureViewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvin::ui {
namespace {

// Text arrives in pieces of this size as the person scrolls, up to the bound; the rest of a
// bigger file is left to the desktop's application.
constexpr qint64 kTextPiece = qint64(1) << 20;
// The first piece is read in showText and each later one when the scroll nears the end. Once 32
// MiB have been read, no more pieces are loaded. With full 1 MiB pieces, that is the first piece
// plus 31 loads.
constexpr qint64 kTextBound = qint64(32) << 20;
// A bigger HTML file is shown as its text: the renderer holds the whole page at once.
constexpr qint64 kHtmlBound = qint64(8) << 20;
// copyContent moves at most this many bytes per read and write, so a large file is never held in
// memory whole.
constexpr qint64 kCopyBlock = qint64(1) << 20;

} // namespace

DocumentViewer::DocumentViewer(const QString& helpPage, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmwb"));
    // Closing deletes the viewer, and with it file_, which releases the held handle.
    setAttribute(Qt::WA_DeleteOnClose);
    pages_ = new QStackedWidget(this);
    browser_ = new QTextBrowser(pages_);
    browser_->setObjectName(QStringLiteral("wb1"));
    // Links are followed only to local pages; a page never starts anything.
    browser_->setOpenExternalLinks(false);
    text_ = new QPlainTextEdit(pages_);
    text_->setObjectName(QStringLiteral("documentText"));
    text_->setReadOnly(true);
    picture_ = new PictureViewer(pages_);
    message_ = new QLabel(pages_);
    message_->setObjectName(QStringLiteral("documentMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // The stack is switched by widget rather than by index, so this order only decides which page
    // shows before anything is chosen: the browser.
    for (QWidget* page : {static_cast<QWidget*>(browser_), static_cast<QWidget*>(text_),
             static_cast<QWidget*>(picture_), static_cast<QWidget*>(message_)})
        pages_->addWidget(page);

    textBar_ = new QLabel(this);
    textBar_->setObjectName(QStringLiteral("documentBar"));
    outside_ = new QPushButton(text::kOpenOutside, this);
    outside_->setObjectName(QStringLiteral("openOutside"));
    connect(outside_, &QPushButton::clicked, this, &DocumentViewer::openOutsideRequested);
    auto* bar = new QHBoxLayout;
    bar->addWidget(textBar_, 1);
    bar->addWidget(outside_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bar);
    // Both stay hidden until showTextBar or showNothing decides otherwise.
    textBar_->hide();
    outside_->hide();
    // This loads the next piece once the scroll is within one page of the bottom. For example,
    // with a maximum of 1000 and a page step of 40, any value from 960 up loads more. The appended
    // text raises the maximum, so the next load waits for further scrolling. loadMoreText ignores
    // the calls it cannot serve.
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= text_->verticalScrollBar()->maximum() - text_->verticalScrollBar()->pageStep())
            loadMoreText();
    });
    resize(760, 560);
    showHelp(helpPage);
}

void DocumentViewer::showHelp(const QString& helpPage)
{
    browser_->setSource(QUrl::fromLocalFile(helpPage));
    pages_->setCurrentWidget(browser_);
    shown_ = Shown::Help;
}

void DocumentViewer::open(const QString& path)
{
    path_ = path;
    setWindowTitle(printableText(path));
    // Each open starts clean. The old reader and bar go, and the new QFile replaces the old one,
    // which closes the previous document's handle.
    pieces_.reset();
    textBar_->hide();
    outside_->hide();
    file_ = std::make_unique<QFile>();
    QString error;
    if (!platform::openFile(*file_, path, QIODevice::ReadOnly, &error)) {
        message_->setText(text::documentUnreadable(printableText(path), error));
        // file_ is cleared before showNothing so that the open-outside button stays hidden for a
        // file that could not be opened.
        file_.reset();
        showNothing();
        return;
    }
    // The picture viewer gets a handle of its own. If that second open fails, the file falls
    // through to the content check below, still using file_.
    if (looksLikePicture(*file_)) {
        auto pictureFile = std::make_unique<QFile>();
        if (platform::openFile(*pictureFile, path, QIODevice::ReadOnly)) {
            pages_->setCurrentWidget(picture_);
            shown_ = Shown::Picture;
            picture_->open(std::move(pictureFile));
            return;
        }
    }
    // peek does not advance the file position, so the same bytes are read again by readAll or the
    // text reader.
    const QByteArray head = file_->peek(viewers::kContentHeadSize);
    switch (viewers::contentKind(extensionOf(path), head)) {
    case viewers::ContentKind::Html:
        // HTML over 8 MiB takes the text path with the same head, so the person sees its source
        // rather than nothing.
        if (file_->size() <= kHtmlBound) {
            showHtml(file_->readAll());
            return;
        }
        showText(head);
        return;
    case viewers::ContentKind::Text:
        showText(head);
        return;
    case viewers::ContentKind::Binary:
        message_->setText(text::documentNotShown(printableText(path)));
        showNothing();
        return;
    }
}

void DocumentViewer::showHtml(const QByteArray& content)
{
    // The decoder comes from the page's own encoding marks. When it yields no valid decoder, the
    // bytes are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(content);
    const QString page = decoder.isValid() ? QString(decoder.decode(content)) : QString::fromUtf8(content);
    // The file's own folder is the search path, so relative images and pages in the document
    // resolve beside it.
    browser_->setSearchPaths({QFileInfo(path_).absolutePath()});
    browser_->setHtml(page);
    pages_->setCurrentWidget(browser_);
    shown_ = Shown::Html;
}

void DocumentViewer::showText(const QByteArray& head)
{
    // setPlainText replaces whatever text the previous document left.
    pieces_.emplace(*file_, head);
    text_->setPlainText(pieces_->next(kTextPiece));
    pages_->setCurrentWidget(text_);
    shown_ = Shown::Text;
    showTextBar();
}

void DocumentViewer::showNothing()
{
    pages_->setCurrentWidget(message_);
    shown_ = Shown::Nothing;
    outside_->setVisible(file_ != nullptr);
}

void DocumentViewer::loadMoreText()
{
    // Nothing is loaded when no text reader exists (another page is shown), when the file is
    // exhausted, or once the bound is reached.
    if (!pieces_ || pieces_->atEnd() || pieces_->bytesRead() >= kTextBound)
        return;
    // Inserting at the end keeps the text already shown and the scroll position, which
    // setPlainText would reset.
    QTextCursor end(text_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(pieces_->next(kTextPiece));
    showTextBar();
}

void DocumentViewer::showTextBar()
{
    // pieces_ must hold a reader here; both callers have one. For example, a 40 MiB file after 32
    // MiB shows the bar and the button. A 10 MiB file after 3 MiB shows only the bar.
    const bool cut = !pieces_->atEnd();
    textBar_->setVisible(cut);
    outside_->setVisible(cut && pieces_->bytesRead() >= kTextBound);
    if (cut)
        textBar_->setText(text::shownPart(
            locale().formattedDataSize(pieces_->bytesRead()), locale().formattedDataSize(file_->size())));
}

QString DocumentViewer::shownText() const
{
    return text_->toPlainText();
}

qint64 DocumentViewer::textBytesShown() const
{
    // This is zero whenever no text reader exists, which covers picture, HTML, help and message
    // pages.
    return pieces_ ? pieces_->bytesRead() : 0;
}

bool DocumentViewer::copyContent(AtomicFile& target)
{
    // The file is rewound because the text reader or readAll may have moved it. An empty file
    // writes nothing and returns true. An empty block before the end is taken as a read failure.
    if (!file_ || !file_->seek(0))
        return false;
    while (!file_->atEnd()) {
        const QByteArray block = file_->read(kCopyBlock);
        if (block.isEmpty() || !target.write(block))
            return false;
    }
    return true;
}

} // namespace orvin::ui
