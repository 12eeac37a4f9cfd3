// Drives the real main window with a batch of many small files and reports, for each step,
// its time, the frames the window painted while it ran, the longest stall of the event loop,
// and the resident memory it added per file.
//   bench_window make FOLDER COUNT        (writes COUNT small files)
//   bench_window run FOLDER HOME          (measures; HOME is an empty program folder)
#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Startup.h"
#include "ui/MainWindow.h"
#include "ui/QtUserPort.h"
#include "ui/SearchWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the frames the window system was given (one update request per painted frame of a
// top-level window) and the longest time the event loop did not come round (a 5 ms timer).
class FrameMeter final : public QObject {
public:
    FrameMeter()
    {
        ticker_.setInterval(5);
        connect(&ticker_, &QTimer::timeout, this,
            [this] { longestStall_ = std::max(longestStall_, sinceTick_.restart()); });
        qApp->installEventFilter(this);
    }

    void start()
    {
        frames_ = 0;
        longestStall_ = 0;
        sinceTick_.start();
        ticker_.start();
    }
    void stop()
    {
        longestStall_ = std::max(longestStall_, sinceTick_.elapsed());
        ticker_.stop();
    }
    int frames() const { return frames_; }
    qint64 longestStall() const { return longestStall_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            ++frames_;
        return false;
    }

private:
    QTimer ticker_;
    QElapsedTimer sinceTick_;
    int frames_ = 0;
    qint64 longestStall_ = 0;
};

// Answers the message boxes a run may show: "No" to viewing a restored file; anything else is
// reported and closed, since the figures would not mean what they say.
class MessageAnswerer final : public QObject {
public:
    MessageAnswerer()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &MessageAnswerer::answer);
        timer_.start();
    }
    int unexpected() const { return unexpected_; }

private:
    void answer()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->text() == orvin::text::kViewQuestion) {
            box->button(QMessageBox::No)->click();
            return;
        }
        std::fprintf(
            stderr, "unexpected dialog: %s\n", qPrintable(box ? box->text() : dialog->windowTitle()));
        ++unexpected_;
        dialog->reject();
    }

    QTimer timer_;
    int unexpected_ = 0;
};

class WindowBench {
public:
    WindowBench(orvin::ui::MainWindow& window, orvin::AppContext& context, const QStringList& files)
        : window_(window)
        , context_(context)
        , files_(files)
    {
        std::printf("%-15s %6s %9s %9s %9s %10s %9s %8s\n", "step", "files", "time (ms)", "us/file",
            "frames/s", "stall (ms)", "KiB/file", "batch");
    }

    // Runs a step that ends by calling its argument, inside the event loop.
    void measure(const char* name, qsizetype count, const std::function<void(std::function<void()>)>& step)
    {
        QEventLoop loop;
        const long before = residentKiB();
        meter_.start();
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, &loop, [&] { step([&loop] { loop.quit(); }); });
        loop.exec();
        const qint64 ms = std::max<qint64>(clock.elapsed(), 1);
        meter_.stop();
        const long grown = residentKiB() - before;
        std::printf("%-15s %6lld %9lld %9.1f %9.1f %10lld %9.3f %8lld\n", name, static_cast<long long>(count),
            static_cast<long long>(ms), 1000.0 * static_cast<double>(ms) / static_cast<double>(count),
            1000.0 * meter_.frames() / static_cast<double>(ms), static_cast<long long>(meter_.longestStall()),
            static_cast<double>(grown) / static_cast<double>(count),
            static_cast<long long>(context_.batch.list.paths().size()));
        std::fflush(stdout);
    }

    // A step that is one command: it ends once the window has shown what it did.
    void synchronous(const char* name, qsizetype count, const std::function<void()>& step)
    {
        measure(name, count, [step](const std::function<void()>& done) {
            step();
            // Laying out the rows is a timer of the list's own; the frame comes after it.
            QTimer::singleShot(0, [done] { QTimer::singleShot(0, done); });
        });
    }

    void trigger(const char* name) { window_.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }

    void drop(const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        QMimeData data;
        data.setUrls(urls);
        // A drop goes to the widget that took the drag as it entered.
        const QPoint centre = window_.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window_, &enter);
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window_, &drop);
    }

    void takeFound(const QStringList& paths)
    {
        if (!search_) {
            window_.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            search_ = window_.findChild<orvin::ui::SearchWindow*>();
        }
        Q_EMIT search_->takeSelected(paths);
    }

    // One "&Open" per file, each its own command from the event loop.
    void openEach(qsizetype next, const std::function<void()>& done)
    {
        if (next == files_.size()) {
            done();
            return;
        }
        window_.openGiven({files_[next]});
        QTimer::singleShot(0, &window_, [this, next, done] { openEach(next + 1, done); });
    }

    void run()
    {
        const qsizetype n = files_.size();
        synchronous("add by drop", n, [&] { drop(files_); });
        trigger("mnuFlush");
        synchronous("add by Find", n, [&] { takeFound(files_); });
        trigger("mnuFlush");
        synchronous("add as given", n, [&] { window_.openGiven(files_); });
        trigger("mnuFlush");
        measure("add by Open", n, [&](const std::function<void()>& done) { openEach(0, done); });
        synchronous("select none", n, [&] { trigger("mnuSelectNone"); });
        synchronous("select all", n, [&] { trigger("mnuSelectAll"); });
        synchronous("protect", n, [&] { trigger("mnuEncrypth"); });

        const QStringList outputs = filesOf(context_.folders.data());
        // Restored files keep their names in UData, with no question for each.
        context_.options.restore = true;
        context_.settings.prsrvName = true;
        synchronous("add protected", outputs.size(), [&] { drop(outputs); });
        synchronous("restore", outputs.size(), [&] { trigger("mnuEncrypth"); });

        // Protected again with "Delete when Done": each file done leaves the list and the disk.
        const QStringList restored = filesOf(context_.folders.udata());
        context_.options.deleteWhenDone = true;
        synchronous("add restored", restored.size(), [&] { drop(restored); });
        synchronous("protect, delete", restored.size(), [&] { trigger("mnuEncrypth"); });
        std::printf("restored %lld of %lld files, %lld left after deleting; peak resident memory %ld KiB\n",
            static_cast<long long>(restored.size()), static_cast<long long>(n),
            static_cast<long long>(filesOf(context_.folders.udata()).size()), peakKiB());
    }

    static QStringList filesOf(const QString& folder)
    {
        QStringList paths;
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
            paths << folder + u'/' + name;
        return paths;
    }

    static long peakKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
        return 0;
    }

private:
    orvin::ui::MainWindow& window_;
    orvin::AppContext& context_;
    const QStringList files_;
    FrameMeter meter_;
    orvin::ui::SearchWindow* search_ = nullptr;
};

int make(const QString& folder, int count)
{
    if (!QDir().mkpath(folder))
        return 1;
    QByteArray content(700, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        for (qsizetype k = 0; k < content.size(); ++k)
            content[k] = static_cast<char>((i * 131 + k * 7) & 0xff);
        QFile file(QStringLiteral("%1/file%2.bin").arg(folder).arg(i, 6, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("make"))
        return make(args[2], args[3].toInt());
    if (args.size() != 4 || args[1] != QLatin1String("run")) {
        std::fprintf(stderr, "usage: bench_window make FOLDER COUNT | run FOLDER HOME\n");
        return 2;
    }

    orvin::ui::QtUserPort port;
    orvin::SystemClock clock;
    orvin::AppContext context(orvin::ProgramFolders::locate(args[3]), port, clock);
    orvin::prepareStart(context);
    orvin::ui::MainWindow window(context, port);
    if (window.load())
        return 1;
    MessageAnswerer answerer;
    window.resize(1220, 770);
    window.show();
    // The browser shows an empty folder, so every file added is a row of its own.
    const QString empty = args[3] + QStringLiteral("/empty");
    QDir().mkpath(empty);
    window.showFolder(empty);
    window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("bench password"));
    app.processEvents();

    WindowBench bench(window, context, WindowBench::filesOf(args[2]));
    bench.run();
    return answerer.unexpected() == 0 ? 0 : 1;
}
