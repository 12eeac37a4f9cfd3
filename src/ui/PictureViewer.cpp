/*
 * Shows one picture in a scroll area, decoded in the background by PictureLoader, with a centred
 * message in its place until the loader reports or when the picture cannot be read. open clears
 * the old picture and starts the loader, and showPicture takes the result, swaps the message for
 * the scroll area and lays the picture out. layoutPicture picks the display size from the window's
 * state, zoom scales it on clicks, and both leave the scroll bars centred. ZoomView paints only
 * the exposed rectangle, mapped back onto the decoded image, so the display size and the decoded
 * size can differ freely.
 */
#include "ui/PictureViewer.h"

#include "app/Messages.h"
#include "viewers/Zoom.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvin::ui {

void ZoomView::setDisplaySize(QSize size)
{
    setFixedSize(size);
    update();
}

void ZoomView::paintEvent(QPaintEvent* event)
{
    // A zero width or height would divide by zero in the ratios below.
    if (image_.isNull() || width() == 0 || height() == 0)
        return;
    // Only the exposed part is drawn, from the matching part of the decoded picture.
    const QRect target = event->rect();
    // Decoded pixels per display pixel: a 4096-wide image shown 1024 wide gives sx 4, so an
    // exposed strip at x 100, 50 wide, is drawn from x 400, 200 wide, of the image. Smoothing is
    // used only when shrinking, with a ratio above 1.
    const double sx = double(image_.width()) / width();
    const double sy = double(image_.height()) / height();
    const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1 || sy > 1);
    painter.drawImage(QRectF(target), image_, source);
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT clicked(event->button());
}

PictureViewer::PictureViewer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScreen"));
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setBackgroundRole(QPalette::Dark);
    view_ = new ZoomView;
    view_->setObjectName(QStringLiteral("Image2"));
    view_->hide();
    area_->setWidget(view_);
    // The view keeps the size setDisplaySize gives it, so a picture larger than the viewport
    // scrolls instead of being squeezed.
    area_->setWidgetResizable(false);
    message_ = new QLabel(text::kLoadingPicture, this);
    message_->setObjectName(QStringLiteral("pictureMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 1);
    layout->addWidget(message_, 1);
    area_->hide();
    connect(view_, &ZoomView::clicked, this, &PictureViewer::zoom);
    connect(&loader_, &PictureLoader::loaded, this, &PictureViewer::showPicture);
}

void PictureViewer::open(std::unique_ptr<QIODevice> device)
{
    // With the old picture gone, isLoaded is false until the new result arrives, so a resize in
    // the meantime lays nothing out.
    picture_ = {};
    area_->hide();
    message_->setText(text::kLoadingPicture);
    message_->show();
    loader_.start(std::move(device));
}

void PictureViewer::showUnreadable(const QString& reason)
{
    DecodedPicture unreadable;
    unreadable.error = reason;
    showPicture(unreadable);
}

QSize PictureViewer::displaySize() const
{
    return view_->displaySize();
}

QString PictureViewer::problem() const
{
    return isLoaded() ? QString() : message_->text();
}

void PictureViewer::showPicture(const DecodedPicture& picture)
{
    picture_ = picture;
    // An unreadable picture only changes the message text: the message stays shown and the area
    // hidden, and ready is still emitted.
    if (picture.image.isNull()) {
        message_->setText(text::pictureUnreadable(picture.error));
    } else {
        message_->hide();
        area_->show();
        view_->setPicture(picture.image);
        view_->show();
        layoutPicture();
    }
    Q_EMIT ready();
}

void PictureViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPicture();
}

// Maximised: the picture's own size; otherwise fitted to the window. A resize ends a zoom.
void PictureViewer::layoutPicture()
{
    if (!isLoaded())
        return;
    const QSize full = picture_.fullSize;
    // Maximised shows fullSize, which for a big picture is larger than the decoded image, so
    // ZoomView scales it up; otherwise the full size is fitted into the viewport.
    view_->setDisplaySize(frameMaximized() ? full : viewers::fitted(full, area_->maximumViewportSize()));
    recentre();
}

void PictureViewer::zoom(Qt::MouseButton button)
{
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        const auto step = button == Qt::LeftButton ? viewers::ZoomStep::In : viewers::ZoomStep::Out;
        view_->setDisplaySize(viewers::zoomed(view_->displaySize(), step));
    }
    // Any button recentres, so a middle click only brings the picture back to the centre.
    recentre();
}

void PictureViewer::recentre()
{
    // The midpoint of each bar's range, such as 300 for a range of 0 to 600, keeps the picture's
    // centre in view.
    for (QScrollBar* bar : {area_->horizontalScrollBar(), area_->verticalScrollBar()})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

bool PictureViewer::frameMaximized() const
{
    const QWidget* frame = this;
    // The nearest top-level window or MDI subwindow decides whether the viewer counts as
    // maximised.
    while (!frame->isWindow() && !qobject_cast<const QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    return frame->isMaximized();
}

} // namespace orvin::ui
