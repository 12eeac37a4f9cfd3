/*
 * Previews one file in a small tool window. The window holds a framed box with two labels stacked
 * in the same spot: one shows the picture fitted into a smaller square, the other shows it scaled
 * to the box's side. showFile opens the file. When the file looks like a picture, showFile hands
 * it to a PictureLoader, whose loaded signal feeds showPicture; otherwise it calls showPicture
 * with an empty picture, which clears both labels. showPicture emits ready after setting or
 * clearing the labels. Clicks on the labels and on the box switch which label is visible.
 */
#include "ui/ThumbnailWindow.h"

#include "platform/FileSystem.h"
#include "ui/Widgets.h"
#include "viewers/Zoom.h"

#include <QFile>
#include <QGridLayout>

namespace orvin::ui {
namespace {

// The box is 220 pixels square and the fitted picture gets a 160-pixel square, so the fitted
// picture sits inside the box with room around it.
constexpr int kBoxSide = 220;
constexpr int kThumbnailSide = 160;

} // namespace

ThumbnailWindow::ThumbnailWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmThumb"));
    setWindowTitle(tr("Thumbnail"));
    box_ = new ClickLabel(this);
    box_->setObjectName(QStringLiteral("Picture1"));
    box_->setFixedSize(kBoxSide, kBoxSide);
    box_->setFrameShape(QFrame::StyledPanel);
    box_->setBackgroundRole(QPalette::Base);
    box_->setAutoFillBackground(true);
    auto* inside = new QGridLayout(box_);
    inside->setContentsMargins(0, 0, 0, 0);
    image1_ = new ClickLabel(box_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image2_ = new ClickLabel(box_);
    image2_->setObjectName(QStringLiteral("Image2"));
    for (ClickLabel* image : {image1_, image2_}) {
        image->setAlignment(Qt::AlignCenter);
        // A click on a picture is not also a click on the box around it.
        image->setAttribute(Qt::WA_NoMousePropagation);
        // Both labels share cell 0,0 and are centred, so they cover the same spot; Image2 starts
        // hidden.
        inside->addWidget(image, 0, 0, Qt::AlignCenter);
    }
    image2_->hide();
    auto* layout = new QGridLayout(this);
    layout->addWidget(box_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(image1_, &ClickLabel::clicked, this, &ThumbnailWindow::clickImage1);
    connect(image2_, &ClickLabel::clicked, this, &ThumbnailWindow::clickImage2);
    connect(box_, &ClickLabel::clicked, this, &ThumbnailWindow::clickBox);
}

void ThumbnailWindow::showFile(const QString& path)
{
    path_ = path;
    // Deleting the previous loader also drops its connection, so a slower decode of an earlier
    // file cannot replace this one.
    delete loader_;
    loader_ = nullptr;
    auto file = std::make_unique<QFile>();
    // An empty path, a file that will not open, or one that fails looksLikePicture clears the box
    // at once, without a loader.
    if (path.isEmpty() || !platform::openFile(*file, path, QIODevice::ReadOnly) || !looksLikePicture(*file)) {
        showPicture({});
        return;
    }
    loader_ = new PictureLoader(this);
    connect(loader_, &PictureLoader::loaded, this, &ThumbnailWindow::showPicture);
    loader_->start(std::move(file));
}

void ThumbnailWindow::showPicture(const DecodedPicture& picture)
{
    if (picture.image.isNull()) {
        image1_->clear();
        image2_->clear();
    } else {
        const QSize thumbnail = viewers::fitted(picture.fullSize, {kThumbnailSide, kThumbnailSide});
        // Example: a 1600x1200 picture scales to 220x165, the largest size of that shape inside
        // the box; expandedTo keeps a very thin one, such as 1000x1, from reaching zero height
        // (220x0 becomes 220x1).
        const QSize filling
            = picture.fullSize.scaled(kBoxSide, kBoxSide, Qt::KeepAspectRatio).expandedTo({1, 1});
        for (const auto& [image, size] : {std::pair{image1_, thumbnail}, std::pair{image2_, filling}}) {
            // IgnoreAspectRatio is used because each target size was already worked out from the
            // picture's shape.
            image->setPixmap(QPixmap::fromImage(
                picture.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        }
    }
    Q_EMIT ready();
}

void ThumbnailWindow::clickImage1(Qt::MouseButton button)
{
    // Only a right click swaps to the filling picture; other buttons leave Image1 shown.
    if (button != Qt::RightButton)
        return;
    image1_->hide();
    image2_->show();
}

void ThumbnailWindow::clickImage2()
{
    // Image1 stays hidden as well, so the box stays empty until it is clicked.
    image2_->hide();
}

void ThumbnailWindow::clickBox()
{
    image1_->show();
    image2_->hide();
}

} // namespace orvin::ui
