// Opens one big file in a viewer window and reports how long the window took to show it,
// the longest time the event loop stood still meanwhile, and the peak resident memory.
//   bench_viewers make-text PATH MIB | make-picture PATH SIDE     (makes the input)
//   bench_viewers text PATH | picture PATH                        (measures)
#include "ui/DocumentViewer.h"
#include "ui/PictureViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

// The longest gap between ticks of a 5 ms timer: how long the window could not respond.
class StallMeter {
public:
    StallMeter()
    {
        timer_.setInterval(5);
        QObject::connect(
            &timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 longest() const { return std::max(longest_, clock_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

int makeText(const QString& path, qint64 mib)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray line("Line of a long log file: nothing happened here, as usual, at all.\n");
    QByteArray block;
    while (block.size() < (1 << 20))
        block += line;
    for (qint64 written = 0; written < mib << 20; written += block.size())
        file.write(block);
    return 0;
}

int makePicture(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_RGB888);
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < side * 3; ++x)
            row[x] = uchar((x * 7 + y * 3) & 0xff);
    }
    return image.save(path) ? 0 : 1;
}

void report(const char* what, qint64 shownMs, qint64 stallMs)
{
    std::printf("%s: shown after %lld ms, longest stall %lld ms, peak memory %ld MiB\n", what,
        static_cast<long long>(shownMs), static_cast<long long>(stallMs), peakMiB());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString& mode = args[1];
    const QString& path = args[2];
    if (mode == QLatin1String("make-text"))
        return makeText(path, args.value(3).toLongLong());
    if (mode == QLatin1String("make-picture"))
        return makePicture(path, args.value(3).toInt());

    StallMeter stall;
    QElapsedTimer clock;
    clock.start();
    if (mode == QLatin1String("text")) {
        orvin::ui::DocumentViewer viewer(QString{});
        viewer.show();
        viewer.open(path);
        app.processEvents();
        const qint64 shown = clock.elapsed();
        // Scroll to the end again and again, as a reader paging down would.
        auto* text = viewer.findChild<QPlainTextEdit*>(QStringLiteral("documentText"));
        for (int page = 0; page < 64; ++page) {
            text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
            app.processEvents();
        }
        report("text", shown, stall.longest());
        std::printf("text: %lld bytes shown after scrolling, %lld ms in all\n",
            static_cast<long long>(viewer.textBytesShown()), static_cast<long long>(clock.elapsed()));
        return 0;
    }
    orvin::ui::PictureViewer viewer;
    viewer.resize(1000, 700);
    viewer.show();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return 1;
    QSignalSpy ready(&viewer, &orvin::ui::PictureViewer::ready);
    viewer.open(std::move(file));
    if (!ready.wait(600000))
        return 1;
    report("picture", clock.elapsed(), stall.longest());
    std::printf("picture: %dx%d shown at %dx%d; %s\n", viewer.pictureSize().width(),
        viewer.pictureSize().height(), viewer.displaySize().width(), viewer.displaySize().height(),
        qPrintable(viewer.problem()));
    return viewer.isLoaded() ? 0 : 1;
}
