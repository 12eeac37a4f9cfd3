/*
 * Checks the info box geometry and saving of the status log. infoBoxPosition parses a stored
 * "left,top" pair in twips into a pixel point. saveStatusLog drives a file dialog and a Yes/No
 * question through the test port, then returns a LogSave outcome.
 */
#include "app/InfoBoxModel.h"
#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(InfoBoxPosition, IsLeftAndTopInTwips)
{
    // The rows use 15 twips per pixel: "1500,3000" becomes (100, 200). A missing or empty part
    // becomes 0, a part is read up to its first non-digit ("150 twips" gives 10), and a third part
    // is ignored ("15,30,45" gives (1, 2)).
    const struct {
        const char* stored;
        QPoint pixels;
    } cases[] = {
        {"0,0", {0, 0}},
        {"1500,3000", {100, 200}},
        {"1500", {100, 0}},
        {"", {0, 0}},
        {"150 twips,x", {10, 0}},
        {"15,30,45", {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(infoBoxPosition(QString::fromLatin1(c.stored)), c.pixels) << c.stored;
    EXPECT_EQ(infoBoxSize(), QSize(316, 205));
}

class SaveLogTest : public ::testing::Test {
protected:
    SaveLogTest()
    {
        t.context.status.appendStatus(QStringLiteral("first"));
        t.context.status.appendStatus(QStringLiteral("second"));
        // Clears the status lines from setup so that only what saving logs is compared.
        t.port.status.clear();
    }
    QString target() const { return t.home() + QStringLiteral("/log.txt"); }

    test::TestContext t;
};

TEST_F(SaveLogTest, YesSavesTheLogAndEmptiesIt)
{
    // Queues the path the file dialog returns and the answer to the clear-log question.
    t.port.fileChoices << target();
    t.port.answers << Answer::Yes;
    EXPECT_EQ(saveStatusLog(t.context), LogSave::Cleared);
    // Each status line is written with CRLF, followed by one more empty CRLF line.
    EXPECT_EQ(test::readAll(target()), QByteArray("first\r\nsecond\r\n\r\n"));
    EXPECT_EQ(
        t.port.messageTexts(), QStringList({QStringLiteral("Log Saved. Click Yes to clear log screen")}));
    EXPECT_TRUE(t.context.status.text().isEmpty());
    EXPECT_EQ(t.port.sounds.size(), 1);
}

TEST_F(SaveLogTest, NoKeepsTheLogAndSaysItWasSaved)
{
    t.port.fileChoices << target();
    t.port.answers << Answer::No;
    EXPECT_EQ(saveStatusLog(t.context), LogSave::Kept);
    EXPECT_EQ(t.port.status, QStringList({QStringLiteral("Log Saved")}));
    EXPECT_TRUE(QFile::exists(target()));
}

TEST_F(SaveLogTest, ACancelledDialogWritesNothingAndStampsTheActivity)
{
    // Cleared so that the stamp is visible; the expected time 12:00:00 comes from the test
    // context.
    t.context.settings.lastActivity.clear();
    // An empty choice stands for a cancelled dialog.
    t.port.fileChoices << QString();
    EXPECT_EQ(saveStatusLog(t.context), LogSave::Cancelled);
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_EQ(t.context.settings.lastActivity, QStringLiteral("12:00:00"));
    EXPECT_FALSE(t.context.status.text().isEmpty());
}

TEST_F(SaveLogTest, AFailedSaveSaysSoAndKeepsTheLog)
{
    // The folders do not exist, so writing fails and the log must stay.
    const QString unwritable = t.home() + QStringLiteral("/no/such/folder/log.txt");
    t.port.fileChoices << unwritable;
    EXPECT_EQ(saveStatusLog(t.context), LogSave::Failed);
    ASSERT_EQ(t.port.messages.size(), 1);
    EXPECT_TRUE(
        t.port.messages[0].text.startsWith(QStringLiteral("The log could not be saved: ") + unwritable));
    EXPECT_FALSE(t.context.status.text().isEmpty());
    EXPECT_FALSE(QFile::exists(unwritable));
}

} // namespace
} // namespace orvin
