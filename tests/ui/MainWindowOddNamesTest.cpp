#include "MainWindowFixture.h"
#include "app/Messages.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/QtNames.h"
#include "support/OddNames.h"
#include "ui/DocumentViewer.h"
#include "ui/FolderChooser.h"
#include "ui/PictureViewer.h"
#include "ui/ThumbnailWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <unistd.h>

// Names whose bytes are not UTF-8 reach the window through Qt's own classes (the folder tree, a
// drop's address, the viewers' files) and must still name their files.
namespace orvin {
namespace {

class MainWindowOddNamesTest : public MainWindowFixture {
protected:
    ~MainWindowOddNamesTest() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const bool viewer
                = qobject_cast<ui::PictureViewer*>(widget) || qobject_cast<ui::DocumentViewer*>(widget);
            if (viewer && widget->parent() == nullptr)
                delete widget;
        }
        window.reset();
        for (const QString& folder : {t.context.folders.data(), t.context.folders.udata()})
            test::removeRawTree(test::bytesOf(folder));
        for (const char* folder : {"/drop", "/list", "/choose", "/dialog", "/view"})
            test::removeRawTree(root() + folder);
    }

    QByteArray root() const { return test::bytesOf(t.home()); }
    // Makes the file by its bytes below the test's folder; the path as the program holds it.
    QString rawFile(const QByteArray& relative, const QByteArray& content) const
    {
        const QByteArray bytes = root() + relative;
        EXPECT_TRUE(platform::makeFolderPath(platform::nameFromNative(bytes.left(bytes.lastIndexOf('/')))));
        test::writeRawFile(bytes, content);
        EXPECT_TRUE(test::rawExists(bytes));
        return platform::nameFromNative(bytes);
    }
    // A path below the test's folder, given by its bytes.
    QString path(const QByteArray& relative) const
    {
        return platform::nameFromNative(QByteArray(root() + relative));
    }
    void typePassword() { QTest::keyClicks(find<QLineEdit>("Text1"), QStringLiteral("secret")); }
    // Protects the batch, then restores every file the data folder holds, answering "no" to
    // viewing. The restored files' names and contents, by bytes.
    QList<QPair<QByteArray, QByteArray>> protectAndRestore()
    {
        typePassword();
        EXPECT_TRUE(action("mnuEncrypth")->isEnabled());
        action("mnuEncrypth")->trigger();
        EXPECT_EQ(t.port.status.last(), text::kBatchDone);
        window->showFolder(t.context.folders.data());
        for (int row = 0; row < fileList()->model()->rowCount(); ++row)
            selectRow(row, true);
        action("mnuRestore")->trigger();
        t.port.answers << Answer::No;
        action("mnuEncrypth")->trigger();
        QList<QPair<QByteArray, QByteArray>> restored;
        const QByteArray udata = test::bytesOf(t.context.folders.udata());
        for (const QByteArray& name : test::rawNamesIn(udata))
            restored << qMakePair(name, test::readRawFile(udata + '/' + name));
        return restored;
    }
};

TEST_F(MainWindowOddNamesTest, ADroppedAddressOfANameThatIsNotUtf8IsProtectedAndRestoredByteForByte)
{
    rawFile("/drop/caf\xe9.txt", "latin-1 name");
    rawFile("/drop/caf\xe8.txt", "its neighbour");
    open();
    t.context.settings.prsrvName = true;
    // As a file manager drops it: the name's bytes percent-encoded.
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"),
        "file://" + QByteArray(root() + "/drop/caf\xe9.txt").toPercentEncoding("/") + "\r\n");
    // Qt hands a drop only to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_EQ(t.context.batch.list.paths().size(), 1);
    EXPECT_EQ(test::bytesOf(t.context.batch.list.paths().first()), root() + "/drop/caf\xe9.txt");

    const auto restored = protectAndRestore();
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored.first().first, QByteArray("caf\xe9.txt"));
    EXPECT_EQ(restored.first().second, QByteArray("latin-1 name"));
}

// A folder whose name is not UTF-8 (reached here as the Paths menu reaches it: Qt's folder tree
// leaves such names out): its files are listed escaped, picked in the list and go through the
// batch by their bytes.
TEST_F(MainWindowOddNamesTest, AFileInAnOddFolderPickedInTheFileListIsProtectedAndRestoredByteForByte)
{
    const QString file = rawFile("/list/d\xe9/\x93\xfa\x96\x7b.txt", "shift-jis name");
    rawFile("/list/d\xe9/caf\xe8.txt", "left alone");
    open();
    t.context.settings.prsrvName = true;
    window->showFolder(path("/list/d\xe9"));
    QStringList shown;
    for (int row = 0; row < fileList()->model()->rowCount(); ++row)
        shown << fileList()->model()->index(row, 0).data().toString();
    const int row = int(shown.indexOf(QStringLiteral("\\x93\\xfa\\x96{.txt")));
    ASSERT_GE(row, 0) << qPrintable(shown.join(u'|'));
    selectRow(row, true);
    ASSERT_EQ(t.context.batch.list.paths(), QStringList{file});

    const auto restored = protectAndRestore();
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored.first().first, QByteArray("\x93\xfa\x96\x7b.txt"));
    EXPECT_EQ(restored.first().second, QByteArray("shift-jis name"));
}

// The folder chooser shows a folder whose name is not UTF-8 escaped and gives it back by its
// bytes; a name pasted as other programs show it (U+FFFD for the odd byte) is taken as the one
// folder it can stand for, and refused when it stands for two.
TEST_F(MainWindowOddNamesTest, TheFolderChooserGivesBackTheRealFolder)
{
    const QString odd = path("/choose/d\xe9");
    ASSERT_TRUE(platform::makeFolderPath(odd));
    ASSERT_TRUE(platform::makeFolderPath(path("/choose/twin\xe9")));
    ASSERT_TRUE(platform::makeFolderPath(path("/choose/twin\xe8")));
    const QString pastedTwin = t.home() + QStringLiteral("/choose/twin\uFFFD");
    const struct {
        const char* name;
        QString typed; // empty: the folder chosen stays in the box
        QString folder;
        bool accepted;
    } cases[] = {
        {"chosen", {}, odd, true},
        {"pasted", t.home() + QStringLiteral("/choose/d\uFFFD"), odd, true},
        {"pasted, two alike", pastedTwin, pastedTwin, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FolderChooser chooser(QStringLiteral("Folder"), QStringLiteral("Path"), odd);
        chooser.show();
        auto* box = chooser.findChild<QLineEdit*>(QStringLiteral("Text1"));
        EXPECT_EQ(box->text(), t.home() + QStringLiteral("/choose/d\\xe9"));
        if (!c.typed.isEmpty())
            box->setText(c.typed);
        EXPECT_EQ(chooser.folder(), c.folder);
        bool warned = false;
        QTimer::singleShot(0, &chooser, [&warned] {
            if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = true;
                warning->close();
            }
        });
        chooser.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(chooser.resultTag() == ui::FolderChooser::kOk, c.accepted);
        EXPECT_EQ(warned, !c.accepted);
    }
}

// Qt's file dialog cannot enter a folder whose name is not UTF-8: it opens at the nearest one it
// can, and a name typed or pasted as other programs show it comes back as the real one.
TEST_F(MainWindowOddNamesTest, TheFileDialogGivesBackTheRealName)
{
    const QString odd = path("/dialog/d\xe9");
    ASSERT_TRUE(platform::makeFolderPath(odd));
    const struct {
        const char* name;
        QString typed;
        QString chosen;
    } cases[] = {
        {"a new name in the folder", QStringLiteral("d\uFFFD/new.txt"), odd + QStringLiteral("/new.txt")},
        {"the folder", QStringLiteral("d\uFFFD"), odd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString openedAt;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            openedAt = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(c.typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        FileRequest request;
        request.mode = FileRequest::Mode::Save;
        request.folder = odd;
        EXPECT_EQ(qtPort.chooseFile(request), c.chosen);
        EXPECT_EQ(openedAt, t.home() + QStringLiteral("/dialog"));
    }
}

// The viewers and the thumbnail open the file by its bytes, and one that cannot be opened says
// the system's reason; the desktop is handed an address of the name's bytes.
TEST_F(MainWindowOddNamesTest, ViewersShowANameThatIsNotUtf8AndTellWhyOneCannotBeOpened)
{
    const QString text = rawFile("/view/caf\xe9.txt", "words");
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImage image(QSize(40, 30), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
    }
    const QString picture = rawFile("/view/p\xe9.bmp", bmp);
    // Links to themselves: there, yet no account can open them.
    const QString loop = path("/view/loop\xe9.txt");
    const QString loopPicture = path("/view/loop\xe9.bmp");
    for (const QString& link : {loop, loopPicture})
        ASSERT_EQ(::symlink(test::bytesOf(link).constData(), test::bytesOf(link).constData()), 0);
    const QString loopReason = QString::fromLocal8Bit(std::strerror(ELOOP));
    open();
    t.context.options.container = true;
    QList<QUrl> desktop;
    window->setLauncher([&desktop](const QUrl& url) {
        desktop << url;
        return true;
    });
    for (const QString& path : {text, loop, picture, loopPicture})
        t.context.batch.list.appendPath(path);
    QMetaObject::invokeMethod(window.get(), "viewBatch");

    QHash<QString, ui::DocumentViewer*> documents;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<ui::DocumentViewer*>(widget))
            documents.insert(viewer->path(), viewer);
    }
    ASSERT_EQ(documents.keys().size(), 2);
    ASSERT_TRUE(documents.contains(text));
    EXPECT_EQ(documents[text]->shown(), ui::DocumentViewer::Shown::Text);
    EXPECT_EQ(documents[text]->shownText(), QStringLiteral("words"));
    EXPECT_EQ(documents[text]->windowTitle(), t.home() + QStringLiteral("/view/caf\\xe9.txt"));
    Q_EMIT documents[text]->openOutsideRequested();
    ASSERT_EQ(desktop.size(), 1);
    EXPECT_EQ(platform::localPathOf(desktop.first()), text) << qPrintable(desktop.first().toString());

    ASSERT_TRUE(documents.contains(loop));
    EXPECT_EQ(documents[loop]->shown(), ui::DocumentViewer::Shown::Nothing);
    const QString expected
        = text::documentUnreadable(t.home() + QStringLiteral("/view/loop\\xe9.txt"), loopReason);
    QStringList said;
    for (QLabel* label : documents[loop]->findChildren<QLabel*>())
        said << label->text();
    EXPECT_TRUE(said.contains(expected)) << qPrintable(said.join(u'|'));

    const QList<ui::PictureViewer*> pictures = window->findChildren<ui::PictureViewer*>();
    ASSERT_EQ(pictures.size(), 2);
    QStringList problems;
    for (ui::PictureViewer* viewer : pictures) {
        QSignalSpy ready(viewer, &ui::PictureViewer::ready);
        ASSERT_TRUE(viewer->isLoaded() || !viewer->problem().startsWith(text::kLoadingPicture.left(7))
            || ready.wait(10000));
        problems << viewer->problem();
    }
    problems.sort();
    EXPECT_EQ(problems, (QStringList{QString(), text::pictureUnreadable(loopReason)}));

    ui::ThumbnailWindow thumbnail;
    thumbnail.showFile(picture);
    auto* image = thumbnail.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([image] { return !image->pixmap().isNull(); }, 10000));
}

} // namespace
} // namespace orvin
