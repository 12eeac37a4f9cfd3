#include "ui/PictureLoader.h"

#include "viewers/Zoom.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

namespace orvin::ui {
namespace {

// 4096 x 4096 pixels: 64 MiB at four bytes a pixel, sharper than any screen needs to fit.
constexpr qint64 kDecodedPixels = qint64(4096) * 4096;
constexpr int kDecodedSide = 4096;

} // namespace

DecodedPicture decodePicture(QIODevice& device)
{
    DecodedPicture picture;
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    picture.fullSize = reader.size();
    const QSize& full = picture.fullSize;
    if (full.isValid() && qint64(full.width()) * full.height() > kDecodedPixels)
        reader.setScaledSize(viewers::fitted(full, {kDecodedSide, kDecodedSide}));
    if (!reader.read(&picture.image)) {
        picture.error = reader.errorString();
        return picture;
    }
    if (!full.isValid())
        picture.fullSize = picture.image.size();
    return picture;
}

bool looksLikePicture(QIODevice& device)
{
    return !QImageReader::imageFormat(&device).isEmpty();
}

void PictureLoader::start(std::unique_ptr<QIODevice> device)
{
    auto promise = std::make_shared<QPromise<DecodedPicture>>();
    // The watcher is a child: a viewer closed before the picture is read hears nothing.
    auto* watcher = new QFutureWatcher<DecodedPicture>(this);
    connect(watcher, &QFutureWatcher<DecodedPicture>::finished, this, [this, watcher] {
        Q_EMIT loaded(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(promise->future());
    std::shared_ptr<QIODevice> source(std::move(device));
    QThreadPool::globalInstance()->start([promise, source] {
        promise->start();
        promise->addResult(decodePicture(*source));
        promise->finish();
    });
}

} // namespace orvin::ui
