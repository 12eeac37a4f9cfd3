/*
 * Drives the Z Split window, opened from the main window's menu or toolbar, through its open, do
 * and reset buttons. File choices are queued on the test port in the order the window asks for
 * them. The helpers find the single ZsplitWindow child of the main window, click its buttons by
 * object name, and read its Info labels by index. The test splits a ten-byte file into named
 * pieces, rebuilds the file from the .src piece, aborts a split, and resets the window.
 */
#include "ui/ZsplitWindow.h"

#include "MainWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvin {
namespace {

class ZsplitWindowTest : public MainWindowFixture {
protected:
    ui::ZsplitWindow* zsplitWindow() const { return window->findChild<ui::ZsplitWindow*>(); }
    void click(const char* button) const
    {
        zsplitWindow()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    QString label(int index) const
    {
        return zsplitWindow()->findChild<QLabel*>(QStringLiteral("Info%1").arg(index))->text();
    }
};

TEST_F(ZsplitWindowTest, SpliterAndTheSplitButtonOpenOneWindow)
{
    open();
    action("mnuSpliter")->trigger();
    ASSERT_NE(zsplitWindow(), nullptr);
    EXPECT_EQ(zsplitWindow()->windowTitle(), QStringLiteral("Z Split"));
    zsplitWindow()->close();
    action("tbSplit")->trigger();
    EXPECT_TRUE(zsplitWindow()->isVisible());
    // Both commands reach the same window: only one such child exists.
    EXPECT_EQ(window->findChildren<ui::ZsplitWindow*>().size(), 1);
    EXPECT_TRUE(menu("&Tools")->actions().contains(action("mnuSpliter")));
}

TEST_F(ZsplitWindowTest, OpenThenDoSplitsIntoTheNamesGivenAndRebuildsFromTheSourcePiece)
{
    open();
    const QString data = t.writeFile(QStringLiteral("/Data/letter.doc"), "ABCDEFGHIJ");
    const QString pieces = t.home() + QStringLiteral("/UData/pieces.doc");
    action("mnuSpliter")->trigger();
    // Two choices are queued: the file to open, then the name for the pieces.
    t.port.fileChoices << data << pieces;
    auto* fileBox = zsplitWindow()->findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_TRUE(fileBox->isReadOnly()) << "the file is chosen with Open";
    EXPECT_EQ(fileBox->palette().color(QPalette::Base), fileBox->palette().color(QPalette::Window))
        << "and the box does not look like one to type into";
    click("open");
    EXPECT_EQ(fileBox->text(), data);
    // Info0 shows 10, the length of "ABCDEFGHIJ".
    EXPECT_EQ(label(0), QStringLiteral("10"));
    EXPECT_FALSE(label(1).isEmpty());
    EXPECT_EQ(label(2), QStringLiteral("Ready"));
    click("do");

    ASSERT_EQ(t.port.fileRequests.size(), 2);
    EXPECT_EQ(t.port.fileRequests[0].folder, t.context.folders.data());
    EXPECT_EQ(t.port.fileRequests[1].title, QStringLiteral("Enter a Filename for the src file"));
    const QString chain = t.home() + QStringLiteral("/UData/pieces.chl");
    const QString source = t.home() + QStringLiteral("/UData/pieces.src");
    // Of the ten bytes, "DEFG" goes to the .src piece and "HIJ" ends the .chl file. Both files are
    // named after pieces.doc with their own extensions.
    EXPECT_EQ(test::readAll(source), QByteArray("DEFG"));
    EXPECT_EQ(test::readAll(chain).right(3), QByteArray("HIJ"));
    EXPECT_EQ(label(2), QStringLiteral("Done"));
    EXPECT_TRUE(t.port.status.contains(
        QStringLiteral("File saved as: ") + source + QStringLiteral("  and ") + chain));
    EXPECT_EQ(t.context.batch.lamp, Lamp::Idle);

    const QString rebuilt = t.home() + QStringLiteral("/UData/rebuilt");
    // Opening the .src piece makes do rebuild. The rebuilt file is the chosen name with .dat
    // appended, and it holds all ten bytes again.
    t.port.fileChoices << source << rebuilt;
    click("open");
    click("do");
    EXPECT_EQ(t.port.fileRequests.last().title, QStringLiteral("Enter a filename for the finished file"));
    EXPECT_EQ(test::readAll(rebuilt + QStringLiteral(".dat")), QByteArray("ABCDEFGHIJ"));
    EXPECT_EQ(t.port.status.last(), QStringLiteral("Finished rebuilding data file"));

    // An aborted split shows "Done" too.
    t.port.fileChoices << data << QString();
    t.port.answers << Answer::Yes;
    click("open");
    click("do");
    EXPECT_EQ(label(2), QStringLiteral("Done"));

    // Reset empties the file box and the size label, and sets the state label back to "Ready".
    click("reset");
    EXPECT_TRUE(zsplitWindow()->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
    EXPECT_TRUE(label(0).isEmpty());
    EXPECT_EQ(label(2), QStringLiteral("Ready"));
}

} // namespace
} // namespace orvin
