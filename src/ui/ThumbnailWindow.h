#pragma once

#include "ui/PictureLoader.h"

#include <QWidget>

namespace orvin::ui {

class ClickLabel;

// frmThumb: a small preview of the file last clicked in the batch. Picture1 is the preview
// box; Image1 the picture fitted in it, Image2 the picture filling it. A right click on
// Image1 swaps to Image2, a click on Image2 hides it, a click on the box brings Image1 back.
class ThumbnailWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ThumbnailWindow(QWidget* parent = nullptr);

    // Shows path when it is a picture Qt can read; anything else empties the box.
    void showFile(const QString& path);
    QString file() const { return path_; }

Q_SIGNALS:
    void ready();

private:
    void showPicture(const DecodedPicture& picture);
    void clickImage1(Qt::MouseButton button);
    void clickImage2();
    void clickBox();

    QString path_;
    PictureLoader* loader_ = nullptr; // one per file: an older picture never replaces a newer
    ClickLabel* box_ = nullptr;
    ClickLabel* image1_ = nullptr;
    ClickLabel* image2_ = nullptr;
};

} // namespace orvin::ui
