#include "ui/KeyFileDialog.h"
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
    void click(const char* name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    QString text(const char* name) const { return dialog.findChild<QLineEdit*>(QLatin1String(name))->text(); }

    TestContext t;
    ui::KeyFileDialog dialog{t.context};
};

TEST_F(KeyFileDialogTest, OpenFillsTheNameAndTheKeyLengthFromTheFileSize)
{
    const QString key = t.writeFile(QStringLiteral("/k.key"), QByteArray(42, 'k'));
    t.port.fileChoices.enqueue(key);
    click("open");
    EXPECT_EQ(text("fileName"), key);
    EXPECT_EQ(text("keyLength"), QStringLiteral("42"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("keySize"))->text(), QStringLiteral("42"));
}

TEST_F(KeyFileDialogTest, UseSwitchesKeyFileModeOnAtAKeyFileLevel)
{
    t.context.settings.securityLevel = QStringLiteral("Med");
    const QString key = t.writeFile(QStringLiteral("/k.key"), "0123456789");
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(key);
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QStringLiteral("7.6"));
    QSignalSpy made(&dialog, &ui::KeyFileDialog::choiceMade);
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
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(t.home() + QStringLiteral("/none.key"));
    dialog.show();
    click("use");
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_EQ(t.port.messageTexts(), QStringList{QStringLiteral("File not found !!")});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(KeyFileDialogTest, CloseLeavesKeyFileModeAndItsLevels)
{
    t.context.options.keyFile = true;
    t.context.settings.securityLevel = QStringLiteral("Vigh");
    click("close");
    EXPECT_FALSE(t.context.options.keyFile);
    EXPECT_EQ(t.context.settings.securityLevel, QStringLiteral("High"));
    EXPECT_EQ(t.port.status, QStringList{QStringLiteral("Switched to High SL")});
}

TEST_F(KeyFileDialogTest, ResetEmptiesTheFields)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(QStringLiteral("x"));
    dialog.findChild<QLineEdit*>(QStringLiteral("keyLength"))->setText(QStringLiteral("9"));
    click("reset");
    EXPECT_TRUE(text("fileName").isEmpty());
    EXPECT_TRUE(text("keyLength").isEmpty());
}

} // namespace
} // namespace orvin::test
