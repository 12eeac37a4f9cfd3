#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>

class QIODevice;

namespace orvin::ui {

struct DecodedPicture {
    QImage image; // at most kDecodedPixels; larger pictures come scaled down
    QSize fullSize; // the picture's own size
    QString error; // empty when the picture was read
};

// Decodes a picture from a device with Qt's image plugins, whatever its format. A picture
// larger than kDecodedPixels is decoded at a reduced size, so memory stays bounded and the
// actual size is shown by scaling that up.
DecodedPicture decodePicture(QIODevice& device);

// Whether Qt's image plugins recognise the device's content as a picture. Reads nothing
// beyond the header and leaves the device where it was.
bool looksLikePicture(QIODevice& device);

// Decodes a picture on a pool thread, so that a big one never stops the window, and reports
// it on the thread of the loader. The device is read from its current position; it may be
// an already removed file, which stays readable while it is open.
class PictureLoader final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    void start(std::unique_ptr<QIODevice> device);

Q_SIGNALS:
    void loaded(const orvin::ui::DecodedPicture& picture);
};

} // namespace orvin::ui
