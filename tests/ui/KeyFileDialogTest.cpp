/*
 * Drives the key-file dialog through its named child widgets and then checks what it wrote into a
 * shared test context and onto the test port. The fixture builds one dialog per test on that
 * context, so whatever a test seeds into the context before clicking is what the dialog reads.
 * Paths for the "open" button come from a queue on the port. The messages and status lines the
 * dialog raises are recorded on the port for the assertions.
 */
#include "ui/KeyFileDialog.h"
#include "app/Messages.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orvin::test {
namespace {

class KeyFileDialogTest : public ::testing::Test {
protected:
    // Looks the button up by its object name on each call, so any button the dialog names can be
    // pressed with a real mouse click.
    void click(const char* name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Dereferences the lookup at once, so the name must belong to a line edit in the dialog.
    QString text(const char* name) const { return dialog.findChild<QLineEdit*>(QLatin1String(name))->text(); }

    TestContext t;
    // Declared after t, so t is built first and its context already exists when the dialog
    // receives it; swapping these two members would hand the dialog an unbuilt context.
    ui::KeyFileDialog dialog{t.context};
};

TEST_F(KeyFileDialogTest, OpenFillsTheNameAndTheKeyLengthFromTheFileSize)
{
    // The file holds 42 bytes of 'k', so the length box and the size label are both expected to
    // read "42". writeFile returns the full path, which the name box must show.
    const QString key = t.writeFile(QStringLiteral("/k.key"), QByteArray(42, 'k'));
    // The port gives this queued path to the dialog's file chooser when "open" is clicked.
    t.port.fileChoices.enqueue(key);
    click("open");
    EXPECT_EQ(text("fileName"), key);
    EXPECT_EQ(text("keyLength"), QStringLiteral("42"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("keySize"))->text(), QStringLiteral("42"));
}

TEST_F(KeyFileDialogTest, UseSwitchesKeyFileModeOnAtAKeyFileLevel)
{
    // Starting at "Med", a successful Use is expected to raise the level to "High" in both the
    // settings and the engine's label, with exactly one status line about it.
    t.context.settings.securityLevel = QStringLiteral("Med");
    const QString key = t.writeFile(QStringLiteral("/k.key"), "0123456789");
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(key);
    // A fractional length of "7.6" is expected to reach the engine as 8, so the box's text is
    // rounded rather than cut off.
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QStringLiteral("7.6"));
    // Counts choiceMade emissions; exactly one is expected after a successful Use.
    QSignalSpy made(&dialog, &ui::KeyFileDialog::choiceMade);
    // Shown first, so the later hidden check proves that Use closed it.
    dialog.show();
    click("use");
    EXPECT_TRUE(t.context.options.keyFile);
    EXPECT_EQ(t.context.engine.keyFilePath, key);
    EXPECT_EQ(t.context.engine.keyLength, 8);
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("High"));
    EXPECT_EQ(t.context.engine.levelLabel, QStringLiteral("High"));
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Switched to High SL")});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(made.count(), 1);
}

TEST_F(KeyFileDialogTest, UseOfAMissingFileChangesNothing)
{
    // This name under the test home was never written, so the file check fails: one message, no
    // mode change, and the dialog stays open.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(t.home() + QStringLiteral("/none.key"));
    dialog.show();
    click("use");
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("File not found !!")});
    EXPECT_TRUE(dialog.isVisible());
}

// "Use" with an empty name only switches key-file mode off; the window stays for a name.
TEST_F(KeyFileDialogTest, UseWithAnEmptyNameOnlyLeavesKeyFileMode)
{
    t.context.options.keyFile = true;
    dialog.show();
    click("use");
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(t.port.messages.isEmpty());
}

TEST_F(KeyFileDialogTest, UseRefusesAKeyLengthUnderThreeAtItsBox)
{
    const QString key = t.writeFile(QStringLiteral("/k.key"), "0123456789");
    // The size label is expected to follow a typed name as well, not only a file picked with
    // "open".
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(key);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("keySize"))->text(), QStringLiteral("10"))
        << "a typed name shows its size too";
    dialog.show();
    // Tries three refused lengths: empty, "0" and "2". Messages pile up across the passes, so only
    // the newest is compared, and each pass must leave key-file mode off and the dialog open.
    for (const char* length : {"", "0", "2"}) {
        dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QLatin1String(length));
        click("use");
        EXPECT_FALSE(t.context.options.keyFile) << length;
        EXPECT_TRUE(dialog.isVisible()) << length;
        EXPECT_EQ(t.port.messageTexts().last(), text::kKeyLengthNeeded) << length;
    }
}

// Strong protection takes the whole file: the length box is not asked for, and the log says so.
TEST_F(KeyFileDialogTest, StrongProtectionNeedsNoKeyLength)
{
    // With strong mode on, an empty length box is accepted; no message is raised and the status
    // list carries the strong-mode note instead.
    t.context.options.strong = true;
    const QString key = t.writeFile(QStringLiteral("/k.key"), QByteArray(64, 'k'));
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(key);
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QString());
    dialog.show();
    click("use");
    EXPECT_TRUE(t.context.options.keyFile);
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_TRUE(t.port.status.contains(text::kKeyLengthNotForStrong));
}

// With files in the batch, a key file makes the batch runnable as a password does.
TEST_F(KeyFileDialogTest, UseEnablesTheRunOfABatchWithFiles)
{
    const QString key = t.writeFile(QStringLiteral("/k.key"), "0123456789");
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(key);
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QStringLiteral("10"));
    // One file in the batch, so after Use the batch's protect command is expected to be on.
    t.context.batch.list.appendPath(t.writeFile(QStringLiteral("/a.bin"), "a"));
    click("use");
    EXPECT_TRUE(t.context.batch.commands.protect);
}

TEST_F(KeyFileDialogTest, CloseLeavesKeyFileModeAndItsLevels)
{
    // Key-file mode on at level "Vigh"; Close is expected to switch it off and set the level to
    // "High".
    t.context.options.keyFile = true;
    t.context.settings.securityLevel = QStringLiteral("Vigh");
    click("close");
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("High"));
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Switched to High SL")});
}

TEST_F(KeyFileDialogTest, ResetEmptiesTheFields)
{
    // Both boxes are filled first, so their emptiness afterwards comes from reset.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(QStringLiteral("x"));
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QStringLiteral("9"));
    click("reset");
    EXPECT_TRUE(text("fileName").isEmpty());
    EXPECT_TRUE(text("keyLength").isEmpty());
}

} // namespace
} // namespace orvin::test
