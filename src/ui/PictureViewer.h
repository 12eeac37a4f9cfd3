#pragma once

#include "ui/PictureLoader.h"

#include <QWidget>

#include <memory>

class QIODevice;
class QLabel;
class QScrollArea;

namespace orvin::ui {

// Paints a picture at any display size, drawing only the part the scroll area shows, so
// that a zoomed picture costs no more memory than the decoded one.
class ZoomView final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    void setPicture(const QImage& image) { image_ = image; }
    void setDisplaySize(QSize size);
    QSize displaySize() const { return size(); }

Q_SIGNALS:
    void clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

// frmScreen / frmMDIScreen: one picture. Its own size while the window is maximised, fitted
// to the window otherwise; a left click enlarges it by a fifth, a right click shrinks it by
// a fifth, and it stays centred.
class PictureViewer final : public QWidget {
    Q_OBJECT

public:
    explicit PictureViewer(QWidget* parent = nullptr);

    // Reads the picture in the background from the device's current position.
    void open(std::unique_ptr<QIODevice> device);
    // Says why the file could not be opened, in place of the picture.
    void showUnreadable(const QString& reason);

    bool isLoaded() const { return !picture_.image.isNull(); }
    QSize pictureSize() const { return picture_.fullSize; }
    QSize displaySize() const;
    // The message shown instead of a picture that cannot be read; empty otherwise.
    QString problem() const;

Q_SIGNALS:
    // The picture was read, or found unreadable.
    void ready();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const DecodedPicture& picture);
    void layoutPicture();
    void zoom(Qt::MouseButton button);
    void recentre();
    bool frameMaximized() const;

    PictureLoader loader_;
    DecodedPicture picture_;
    QScrollArea* area_ = nullptr;
    ZoomView* view_ = nullptr;
    QLabel* message_ = nullptr;
};

} // namespace orvin::ui
