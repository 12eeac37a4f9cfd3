/*
 * Drives the main window through its View paths and checks where each file ends up: a child window
 * in the viewer area, a picture window of its own, a document viewer, or a launch on the desktop.
 * Each test writes its files under the home's src folder, fills the batch either through list
 * clicks or directly, and runs the View command or relies on auto-show. Counting is done over
 * visible top-level widgets, and posted deletions are flushed before windows are counted again.
 * The fixture's destructor removes parentless viewer windows, so no test sees another's leftovers.
 */
#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "support/RowNames.h"
#include "ui/DocumentViewer.h"
#include "ui/PictureViewer.h"
#include "ui/ThumbnailWindow.h"
#include "ui/ViewerWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

namespace orvin {
namespace {

using orvin::test::PrintTo;

using ui::DocumentViewer;
using ui::PictureViewer;

// The main window over a folder "/src" of files to view.
class MainWindowViewersTest : public MainWindowFixture {
protected:
    // Deletes only parentless picture, document and thumbnail windows, because deleting one the
    // main window owns would leave its owner holding a dangling child. The loop walks a list
    // returned by value, so deleting during the walk does not disturb it.
    ~MainWindowViewersTest() override
    {
        // The viewers this test opened; the main window owns its other windows.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const bool viewer = qobject_cast<PictureViewer*>(widget) || qobject_cast<DocumentViewer*>(widget)
                || qobject_cast<ui::ThumbnailWindow*>(widget);
            if (viewer && widget->parent() == nullptr)
                delete widget;
        }
    }

    // Builds the absolute path of a name inside the src folder under the home directory.
    QString src(const QString& name) const { return t.home() + QStringLiteral("/src/") + name; }
    // Writes a solid-colour picture of the given size and format and returns its path. A failed
    // save is reported but the path is still returned, so the test goes on and fails at its own
    // checks.
    QString picture(const QString& name, QSize size, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        const QString path = src(name);
        // The src folder, or a subfolder in the name, may not exist yet, and QImage::save does not
        // create folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString file(const QString& name, const QByteArray& content)
    {
        // Writes raw bytes under /src/. Content with NUL bytes must come in a QByteArray built
        // with an explicit length, or it is cut at the first zero.
        return t.writeFile(QStringLiteral("/src/") + name, content);
    }
    // Puts the files into the batch as clicks in the file list do.
    void select(const QStringList& paths)
    {
        // Shows the folder first so the file list has rows to find by file name. Each selectRow
        // call passes true and adds to the batch rather than replacing it.
        window->showFolder(t.home() + QStringLiteral("/src"));
        for (const QString& path : paths)
            selectRow(t.context.batch.list.rowOfName(QFileInfo(path).fileName()), true);
    }
    // The View command over the batch as it stands; the batch is filled directly here, so the
    // command is run without waiting for the window to enable it.
    void viewBatch() { QMetaObject::invokeMethod(window.get(), "viewBatch"); }
    QMdiArea* area() const { return find<QMdiArea>("viewerArea"); }
    // Collects only visible top-level widgets of type T. A viewer that is closed but not yet
    // deleted is skipped, while one owned by the main window still counts if it is its own
    // top-level window.
    template <typename T> QList<T*> topLevel() const
    {
        QList<T*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* wanted = qobject_cast<T*>(widget); wanted && wanted->isVisible())
                found << wanted;
        }
        return found;
    }
    // True once the picture is loaded or the viewer reports a problem other than the loading
    // message. Otherwise it waits up to ten seconds for ready. The spy is made before the checks,
    // so a ready emitted in between is not missed.
    static bool waitForPicture(PictureViewer* viewer)
    {
        QSignalSpy ready(viewer, &PictureViewer::ready);
        // Only the first seven characters of the loading message are compared, so a loading
        // message that goes on with more text still counts as loading.
        return viewer->isLoaded() || !viewer->problem().startsWith(text::kLoadingPicture.left(7))
            || ready.wait(10000);
    }
    // Windows closed with deleteLater stay alive until deferred deletes are delivered. Without
    // this step, counts taken just after a close would still include them.
    void settle() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// One row of the route table: the container option, the kind of file, and the expected
// destination.
struct RouteCase {
    const char* name;
    bool container;
    bool picture; // a BMP, or a text file
    const char* where; // "child", "free", "document" or "desktop"
};

// Runs the same route test once for each RouteCase.
class ViewRoutes : public MainWindowViewersTest, public ::testing::WithParamInterface<RouteCase> { };

TEST_P(ViewRoutes, AutoShowOpensTheClickedFileWhereContainerModeSays)
{
    const RouteCase& c = GetParam();
    const QString path = c.picture ? picture(QStringLiteral("a.bmp"), {40, 30}, "BMP")
                                   : file(QStringLiteral("a.txt"), "words");
    // Opens the main window before the options are set, so the options only have to be in place by
    // the time of the click.
    open();
    t.context.options.container = c.container;
    t.context.options.autoShow = true;
    // With autoShow on, this click alone opens the file; View is never run.
    select({path});

    const QString where = QString::fromLatin1(c.where);
    // The area shows exactly one child window only in the child case, and is hidden in every other
    // case.
    EXPECT_EQ(area()->subWindowList().size(), where == QLatin1String("child") ? 1 : 0);
    EXPECT_EQ(area()->isVisible(), where == QLatin1String("child"));
    EXPECT_EQ(topLevel<PictureViewer>().size(), where == QLatin1String("free") ? 1 : 0);
    EXPECT_EQ(topLevel<DocumentViewer>().size(), where == QLatin1String("document") ? 1 : 0);
    // Only the desktop route launches anything, and then only the clicked path.
    EXPECT_EQ(launched, where == QLatin1String("desktop") ? QStringList{path} : QStringList{});
    // Every route records the file at the head of the recent list, whether it was launched outside
    // or not.
    EXPECT_EQ(t.context.recentFiles.entries().value(0), path);
    EXPECT_TRUE(action("mnuCloseAll")->isEnabled());
    EXPECT_TRUE(action("LmnuCloseAll")->isEnabled());
}

// Container mode sends the picture to a child window and the text to a document viewer. Without
// container mode the picture gets a window of its own and the text goes to the desktop.
INSTANTIATE_TEST_SUITE_P(MainWindowViewers, ViewRoutes,
    ::testing::Values(RouteCase{"ContainerPicture", true, true, "child"},
        RouteCase{"ContainerText", true, false, "document"}, RouteCase{"FreePicture", false, true, "free"},
        RouteCase{"FreeText", false, false, "desktop"}),
    ::testing::PrintToStringParamName());

TEST_F(MainWindowViewersTest, TheSameFileTwiceBringsTheFirstWindowForward)
{
    const QString bmp = picture(QStringLiteral("a.bmp"), {40, 30}, "BMP");
    const QString text = file(QStringLiteral("b.txt"), "words");
    t.context.options.container = true;
    open();
    select({bmp, text});
    viewBatch();
    // The BMP is the first child window, opened maximised. The text went to a separate document
    // viewer.
    QMdiSubWindow* first = area()->subWindowList().value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("a.bmp - Orvin"));
    EXPECT_TRUE(first->isMaximized());
    ASSERT_EQ(topLevel<DocumentViewer>().size(), 1);
    DocumentViewer* document = topLevel<DocumentViewer>().first();

    // A second picture window takes the front; viewing the batch again brings the first back.
    ui::PictureViewer* other = nullptr;
    {
        // Opened by auto-show in the inner block, so it becomes the active child window.
        const QString second = picture(QStringLiteral("c.bmp"), {20, 20}, "BMP");
        t.context.options.autoShow = true;
        select({second});
        other = qobject_cast<PictureViewer*>(area()->activeSubWindow()->widget());
    }
    ASSERT_NE(other, nullptr);
    EXPECT_NE(area()->activeSubWindow(), first);
    t.context.options.autoShow = false;
    // The batch is refilled directly with the same two paths. A second View must reuse both
    // existing windows rather than open new ones.
    t.context.batch.list.clearPaths();
    t.context.batch.list.appendPath(bmp);
    t.context.batch.list.appendPath(text);
    viewBatch();
    // Two children means the first BMP gained no duplicate beside the second picture.
    EXPECT_EQ(area()->subWindowList().size(), 2);
    EXPECT_EQ(area()->activeSubWindow(), first);
    EXPECT_EQ(topLevel<DocumentViewer>(), QList<DocumentViewer*>{document});
}

TEST_F(MainWindowViewersTest, ClicksZoomByAFifthAndTheWindowStateChoosesTheSize)
{
    const QString path = picture(QStringLiteral("wide.png"), {100, 50}, "PNG");
    t.context.options.container = true;
    open();
    // A large window, so the 100×50 picture fits and starts at its own size.
    window->resize(1400, 900);
    t.context.batch.list.appendPath(path);
    viewBatch(); // a PNG goes to the document viewer, which shows it as a picture
    ASSERT_EQ(topLevel<DocumentViewer>().size(), 1);
    DocumentViewer* document = topLevel<DocumentViewer>().first();
    EXPECT_EQ(document->windowTitle(), path);
    EXPECT_EQ(document->shown(), DocumentViewer::Shown::Picture);
    PictureViewer* viewer = document->pictureViewer();
    ASSERT_TRUE(waitForPicture(viewer));
    ASSERT_TRUE(viewer->isLoaded());
    EXPECT_EQ(viewer->pictureSize(), QSize(100, 50));
    EXPECT_EQ(viewer->displaySize(), QSize(100, 50)); // small pictures are not blown up

    auto* zoomed = viewer->findChild<QWidget*>(QStringLiteral("Image2"));
    ASSERT_NE(zoomed, nullptr);
    QList<QSize> sizes;
    // Left clicks grow by a fifth and a right click shrinks: 100×50 becomes 120×60, then 144×72.
    // 144×72 times 0.8 gives 115.2×57.6, which rounds to 115×58. The middle click leaves the size
    // unchanged.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(zoomed, button);
        sizes << viewer->displaySize();
    }
    EXPECT_EQ(sizes, (QList<QSize>{{120, 60}, {144, 72}, {115, 58}, {115, 58}}));

    // Normal state fits a big picture into the window; maximised shows its own size.
    const QString big = picture(QStringLiteral("big.png"), {3000, 1500}, "PNG");
    // The same viewer is reused for the second file, so its picture viewer is waited on again.
    document->open(big);
    ASSERT_TRUE(waitForPicture(viewer));
    // In the normal state, the 3000×1500 picture is scaled to fit the document's width while
    // keeping its two-to-one shape.
    EXPECT_LE(viewer->displaySize().width(), document->width());
    EXPECT_EQ(viewer->displaySize().width(), viewer->displaySize().height() * 2);
    document->showMaximized();
    // The resize from maximising is delivered through the event loop before the size is read
    // again.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer->displaySize(), QSize(3000, 1500));
}

TEST_F(MainWindowViewersTest, ACorruptPictureSaysSoInItsWindow)
{
    const QString path
        = file(QStringLiteral("broken.jpg"), "\xff\xd8\xff\xe0\x00\x10JFIF\x00 and then nothing");
    open();
    t.context.batch.list.appendPath(path);
    // Without container mode, the file gets a picture window of its own.
    viewBatch();
    ASSERT_EQ(topLevel<PictureViewer>().size(), 1);
    PictureViewer* viewer = topLevel<PictureViewer>().first();
    ASSERT_TRUE(waitForPicture(viewer));
    EXPECT_FALSE(viewer->isLoaded());
    // The wait ends on a problem message rather than on ready, and the message starts with a fixed
    // prefix.
    EXPECT_TRUE(viewer->problem().startsWith(QStringLiteral("This picture cannot be shown: ")));
}

TEST_F(MainWindowViewersTest, TheDocumentViewerShowsWhatItCanAndOffersTheDesktopForTheRest)
{
    // UTF-16LE with a byte-order mark, so the umlauts come out right only if the viewer honours
    // the mark.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QString html
        = file(QStringLiteral("page.html"), "<html><body><h1>Hello</h1><p>there</p></body></html>");
    const QString text = file(QStringLiteral("notes.txt"), utf16.encode(QStringLiteral("Grüße aus Köln")));
    // Explicit length, because the content has NUL bytes.
    const QString binary = file(QStringLiteral("tool.exe"), QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8));
    t.context.options.container = true;
    open();
    // All three go to document viewers in container mode, and each viewer is looked up by its
    // path.
    for (const QString& path : {html, text, binary})
        t.context.batch.list.appendPath(path);
    viewBatch();
    QHash<QString, DocumentViewer*> viewers;
    for (DocumentViewer* viewer : topLevel<DocumentViewer>())
        viewers.insert(viewer->path(), viewer);
    ASSERT_EQ(viewers.size(), 3);
    EXPECT_EQ(viewers[html]->shown(), DocumentViewer::Shown::Html);
    // The HTML is rendered, so only the heading and paragraph text remain, one per line.
    EXPECT_EQ(viewers[html]->findChild<QTextBrowser*>(QStringLiteral("wb1"))->toPlainText(),
        QStringLiteral("Hello\nthere"));
    EXPECT_EQ(viewers[text]->shown(), DocumentViewer::Shown::Text);
    EXPECT_EQ(viewers[text]->shownText(), QStringLiteral("Grüße aus Köln"));
    // Nothing is shown for the binary file; instead the open-outside button is offered, and
    // clicking it launches the file itself.
    EXPECT_EQ(viewers[binary]->shown(), DocumentViewer::Shown::Nothing);
    auto* outside = viewers[binary]->findChild<QPushButton*>(QStringLiteral("openOutside"));
    ASSERT_TRUE(outside->isVisible());
    outside->click();
    EXPECT_EQ(launched, QStringList{binary});
}

TEST_F(MainWindowViewersTest, ABigTextArrivesInPiecesAsThePersonScrolls)
{
    QByteArray line("A line of a long text file, long enough to matter.\n");
    QByteArray content;
    // Repeats the line until the content reaches 40 MiB, more than the 32 MiB that the viewer will
    // ever take in.
    while (content.size() < (40 << 20))
        content += line;
    const QString path = file(QStringLiteral("long.log"), content);
    t.context.options.container = true;
    open();
    t.context.batch.list.appendPath(path);
    viewBatch();
    ASSERT_EQ(topLevel<DocumentViewer>().size(), 1);
    DocumentViewer* viewer = topLevel<DocumentViewer>().first();
    // Only the first MiB is read at first, and the document bar tells that more remains.
    EXPECT_EQ(viewer->textBytesShown(), 1 << 20);
    EXPECT_TRUE(viewer->findChild<QLabel*>(QStringLiteral("documentBar"))->isVisible());

    auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("documentText"));
    // Each pass scrolls to the bottom and lets the viewer append a piece. Forty passes leave room
    // to reach the bound.
    for (int scroll = 0; scroll < 40; ++scroll) {
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    // Pieces stop at the bound; the rest is offered to the desktop.
    EXPECT_EQ(viewer->textBytesShown(), 32 << 20);
    // The start of the text is unchanged by later pieces; they are appended after it.
    EXPECT_TRUE(viewer->shownText().startsWith(QString::fromLatin1(line + line)));
    EXPECT_TRUE(viewer->findChild<QPushButton*>(QStringLiteral("openOutside"))->isVisible());
}

TEST_F(MainWindowViewersTest, RestoredContentIsShownFromItsFileAndACopyGoesToTheDesktop)
{
    open();
    const QString restored
        = t.writeFile(QStringLiteral("/temp/TMP.dat"), QByteArray("\x01\x02secret\x00", 9));
    // Shown under its own path as the name.
    qtPort.showContent(restored, restored);
    QFile::remove(restored); // as the engine does once the content has been shown
    ASSERT_EQ(topLevel<DocumentViewer>().size(), 1);
    DocumentViewer* viewer = topLevel<DocumentViewer>().first();
    EXPECT_EQ(viewer->shown(), DocumentViewer::Shown::Nothing);
    viewer->findChild<QPushButton*>(QStringLiteral("openOutside"))->click();
    // The launch goes to a copy at the context's view-file path, not to the restored file, which
    // is already gone. The copy has the original bytes and is announced in the status line.
    EXPECT_EQ(launched, QStringList{t.context.viewFilePath()});
    EXPECT_EQ(test::readAll(t.context.viewFilePath()), QByteArray("\x01\x02secret\x00", 9));
    EXPECT_EQ(t.port.status.last(), text::plainCopyKept(t.context.viewFilePath()));

    // A later restore under the same temp name replaces the window showing the earlier one.
    t.writeFile(QStringLiteral("/temp/TMP.dat"), "second file");
    // The same restored path again. The earlier viewer is closed with a deferred delete, so settle
    // runs before counting.
    qtPort.showContent(restored, restored);
    settle();
    ASSERT_EQ(topLevel<DocumentViewer>().size(), 1);
    EXPECT_EQ(topLevel<DocumentViewer>().first()->shownText(), QStringLiteral("second file"));
}

TEST_F(MainWindowViewersTest, ARestoredPictureIsReadEvenAfterItsFileIsGone)
{
    open();
    QImage image(QSize(64, 48), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // Staged under a private name; the person knows it as TMP.bmp.
    const QString restored = t.home() + QStringLiteral("/temp/.TMP-0123456789abcdef.bmp");
    ASSERT_TRUE(image.save(restored, "BMP"));
    qtPort.showContent(restored, t.home() + QStringLiteral("/temp/TMP.bmp"));
    // Removed before decoding finishes, so the viewer must already hold the bytes or a handle.
    QFile::remove(restored); // before the picture has been decoded in the background
    ASSERT_EQ(topLevel<PictureViewer>().size(), 1);
    PictureViewer* viewer = topLevel<PictureViewer>().first();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("TMP.bmp - Orvin"));
    // A tiny picture still gets a window large enough to see it and its name.
    EXPECT_GE(viewer->width(), 360);
    EXPECT_GE(viewer->height(), 270);
    ASSERT_TRUE(waitForPicture(viewer));
    EXPECT_TRUE(viewer->isLoaded());
    EXPECT_EQ(viewer->pictureSize(), QSize(64, 48));
}

TEST_F(MainWindowViewersTest, CloseAllLeavesTheMainWindowAndTheCountFollowsTheWindows)
{
    const QString bmp = picture(QStringLiteral("a.bmp"), {40, 30}, "BMP");
    const QString loose = picture(QStringLiteral("d.bmp"), {40, 30}, "BMP");
    const QString text = file(QStringLiteral("c.txt"), "words");
    open();
    // With no viewer open, Close All starts disabled.
    EXPECT_FALSE(action("mnuCloseAll")->isEnabled());
    t.context.options.container = true;
    for (const QString& path : {bmp, text})
        t.context.batch.list.appendPath(path);
    viewBatch();
    // The second View runs without container mode, so d.bmp gets a window of its own.
    t.context.options.container = false;
    t.context.batch.list.clearPaths();
    t.context.batch.list.appendPath(loose);
    viewBatch();
    auto* viewers = window->findChild<ui::ViewerWindows*>();
    ASSERT_NE(viewers, nullptr);
    // The loose picture window is not counted here, although it is visible as a top-level picture
    // viewer.
    EXPECT_EQ(viewers->openViewers(), 2); // the document and the child picture window
    EXPECT_EQ(topLevel<PictureViewer>().size(), 1);

    // Closing one viewer by hand lowers the count once its deferred delete has run.
    topLevel<DocumentViewer>().first()->close();
    settle();
    EXPECT_EQ(viewers->openViewers(), 1);

    // Closes every viewer, loose ones included, hides the empty area, leaves the main window up
    // and reports in the status line.
    action("LmnuCloseAll")->trigger();
    settle();
    EXPECT_EQ(viewers->openViewers(), 0);
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_FALSE(area()->isVisible());
    EXPECT_TRUE(topLevel<PictureViewer>().isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(t.port.status.last(), text::kClosedAllImageWindows);
}

TEST_F(MainWindowViewersTest, TilingAndCascadeArrangeTheChildWindows)
{
    t.context.options.container = true;
    open();
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        t.context.batch.list.appendPath(picture(QString::fromLatin1(name), {40, 30}, "BMP"));
    viewBatch();
    // The area was just made visible, and its viewport only gets its real size once pending events
    // have run.
    settle(); // the area, shown just now, takes its place in the window
    const QList<QMdiSubWindow*> children = area()->subWindowList();
    ASSERT_EQ(children.size(), 3);
    const QRect room = area()->viewport()->rect();
    ASSERT_GT(room.width(), 300);

    // Horizontal tiling stacks the three full-width children, each about a third of the height.
    // The one-pixel tolerance absorbs rounding.
    action("mnuTileH")->trigger();
    for (QMdiSubWindow* child : children) {
        EXPECT_FALSE(child->isMaximized());
        EXPECT_EQ(child->width(), room.width());
        EXPECT_NEAR(child->height(), room.height() / 3, 1);
    }
    // Vertical tiling puts them side by side at full height, each about a third of the width.
    action("mnuTileV")->trigger();
    for (QMdiSubWindow* child : children) {
        EXPECT_EQ(child->height(), room.height());
        EXPECT_NEAR(child->width(), room.width() / 3, 1);
    }
    // Cascading steps each child right of the one before and keeps every child at least two thirds
    // of the room in each direction.
    action("mnuCascade")->trigger();
    EXPECT_LT(children[0]->pos().x(), children[2]->pos().x());
    for (QMdiSubWindow* child : children) {
        EXPECT_GE(child->width(), room.width() * 2 / 3) << "every caption and picture stays readable";
        EXPECT_GE(child->height(), room.height() * 2 / 3);
    }
}

// After View the picture windows are arranged: several child windows cascade so that each
// shows its caption; windows of their own stand a step apart instead of on one spot.
TEST_F(MainWindowViewersTest, ViewArrangesThePictureWindows)
{
    open();
    for (const bool container : {true, false}) {
        // The same check runs for child windows and for windows of their own.
        SCOPED_TRACE(container);
        t.context.options.container = container;
        t.context.batch.list.clearPaths();
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            t.context.batch.list.appendPath(picture(QString::fromLatin1(name), {40, 30}, "BMP"));
        viewBatch();
        QList<QPoint> corners;
        if (container) {
            for (QMdiSubWindow* child : area()->subWindowList()) {
                EXPECT_FALSE(child->isMaximized());
                corners << child->pos();
            }
        } else {
            for (PictureViewer* viewer : topLevel<PictureViewer>())
                corners << viewer->pos();
        }
        ASSERT_EQ(corners.size(), 3);
        // Sorted by x. Both x and y then strictly increase, so the three windows step diagonally
        // and none sits on another's spot.
        std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        EXPECT_LT(corners[0].x(), corners[1].x());
        EXPECT_LT(corners[1].x(), corners[2].x());
        EXPECT_LT(corners[0].y(), corners[1].y());
        EXPECT_LT(corners[1].y(), corners[2].y());
        // Closed and settled before the next round, so its windows are not counted with the next
        // round's three.
        action("mnuCloseAll")->trigger();
        settle();
    }
}

TEST_F(MainWindowViewersTest, TheThumbnailFollowsTheClickedFile)
{
    const QString bmp = picture(QStringLiteral("a.bmp"), {400, 200}, "BMP");
    open();
    auto* box = find<QCheckBox>("Check2_0");
    ASSERT_TRUE(box->isEnabled());
    // The checkbox, the option and the menu check stay in step.
    box->click();
    EXPECT_TRUE(t.context.options.thumbnails);
    EXPECT_TRUE(action("mnuThumbnails")->isChecked());
    select({bmp});
    settle();
    auto* thumbnail = window->findChild<ui::ThumbnailWindow*>();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->isVisible());
    EXPECT_EQ(thumbnail->file(), bmp);
    auto* image1 = thumbnail->findChild<QLabel*>(QStringLiteral("Image1"));
    // The thumbnail is made in the background; this polls up to ten seconds for the pixmap.
    ASSERT_TRUE(QTest::qWaitFor([image1] { return !image1->pixmap().isNull(); }, 10000));
    auto* image2 = thumbnail->findChild<QLabel*>(QStringLiteral("Image2"));
    // 400×200 is scaled to 160×80, keeping its two-to-one shape.
    EXPECT_EQ(image1->pixmap().size(), QSize(160, 80));

    // A right click on Image1 swaps it for Image2, a left click on Image2 hides it, and a click on
    // Picture1 brings Image1 back.
    QTest::mouseClick(image1, Qt::RightButton);
    EXPECT_FALSE(image1->isVisible());
    EXPECT_TRUE(image2->isVisible());
    QTest::mouseClick(image2, Qt::LeftButton);
    EXPECT_FALSE(image2->isVisible());
    QTest::mouseClick(thumbnail->findChild<QLabel*>(QStringLiteral("Picture1")), Qt::LeftButton);
    EXPECT_TRUE(image1->isVisible());

    // Unchecking through the menu also clears the checkbox and hides the thumbnail window.
    action("mnuThumbnails")->trigger();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(thumbnail->isVisible());
}

} // namespace
} // namespace orvin
