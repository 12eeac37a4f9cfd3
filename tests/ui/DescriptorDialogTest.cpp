/*
 * Tests the content description dialog through its widgets. Each fixture has its own program
 * folder holding a two-entry file type list, and it shows the dialog. The tests drive fields, the
 * combo box and buttons as a person would, then check field texts, the window title, the memo log,
 * played sounds and the last-activity time taken from the fake clock.
 */
#include "ui/DescriptorDialog.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvin {
namespace {

struct DialogFixture {
    DialogFixture()
    {
        // Written before the dialog is made; the two-entry check in the first test relies on this
        // list.
        t.writeFile(QStringLiteral("/filetypes.dat"), "doc,txt\r\n");
        dialog = std::make_unique<ui::DescriptorDialog>(t.context);
        dialog->show();
    }
    QLineEdit* field(int index)
    {
        // Fields are found by object name: field0, field1 and so on.
        return dialog->findChild<QLineEdit*>(QStringLiteral("field%1").arg(index));
    }
    // Relies on the file type list being the dialog's first combo box.
    QComboBox* fileTypes() { return dialog->findChildren<QComboBox*>().first(); }

    test::TestContext t;
    std::unique_ptr<ui::DescriptorDialog> dialog;
};

TEST(DescriptorDialog, FileTypeChoiceRewritesTheExtensionAndPlaysTheClick)
{
    DialogFixture f;
    ASSERT_EQ(f.fileTypes()->count(), 2) << "doc,txt gives two entries";
    f.field(0)->setText(QStringLiteral("letter.doc"));
    f.fileTypes()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which stands for a user's choice, so the test
    // emits it by hand.
    Q_EMIT f.fileTypes()->activated(1);
    EXPECT_EQ(f.field(0)->text(), QStringLiteral("letter.txt"));
    ASSERT_EQ(f.t.port.sounds.size(), 1);
    EXPECT_TRUE(f.t.port.sounds.first().endsWith(QStringLiteral("/s00.wav")));
}

TEST(DescriptorDialog, EditingRetitlesAndEachSaveAppendsABlockAndMarksTheCaption)
{
    DialogFixture f;
    // Typing alone leaves the title plain; only saving marks it.
    QTest::keyClicks(f.field(3), QStringLiteral("tax papers"));
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Orvin Plus - Content Description"));
    auto* save = f.dialog->findChild<QPushButton*>(QStringLiteral("save"));
    save->click();
    save->click();
    // Each save click appends its own " - Saved", so two clicks leave two marks.
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Orvin Plus - Content Description - Saved - Saved"));
    const QByteArray log = test::readAll(f.t.home() + QStringLiteral("/memolog.txt"));
    // Each save appends a block with the description line, so two saves leave that line twice in
    // the log.
    EXPECT_EQ(log.count("Content Description: tax papers\r\n"), 2);
}

TEST(DescriptorDialog, LeavingAFieldCapitalisesItExceptFreeTextFields)
{
    DialogFixture f;
    // Field 1 is left out. Fields 2 and 3 are the free-text ones that keep their case.
    for (int index : {0, 2, 3, 4}) {
        f.field(index)->setText(QStringLiteral("word"));
        // A synthetic FocusOut event stands in for focus leaving the field, so no real window
        // focus is needed.
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(f.field(index), &leave);
    }
    EXPECT_EQ(f.field(0)->text(), QStringLiteral("Word"));
    EXPECT_EQ(f.field(2)->text(), QStringLiteral("word"));
    EXPECT_EQ(f.field(3)->text(), QStringLiteral("word"));
    EXPECT_EQ(f.field(4)->text(), QStringLiteral("Word"));

    f.dialog->findChild<QPushButton*>(QStringLiteral("reset"))->click();
    // Reset empties all five fields, including field 1, which this test never filled.
    for (int index = 0; index < 5; ++index)
        EXPECT_TRUE(f.field(index)->text().isEmpty()) << index;
}

// Every control of the dialog counts as activity for the idle check, "&Close" included.
TEST(DescriptorDialog, EveryControlMarksTheLastActivity)
{
    DialogFixture f;
    // Matches the button text including its "&" mnemonic. It returns null after recording a
    // failure, which makes that control's step crash rather than pass.
    const auto button = [&f](const char* text) {
        for (QPushButton* found : f.dialog->findChildren<QPushButton*>()) {
            if (found->text() == QLatin1String(text))
                return found;
        }
        ADD_FAILURE() << text;
        return static_cast<QPushButton*>(nullptr);
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } controls[] = {
        {"typing", [&] { QTest::keyClicks(f.field(3), QStringLiteral("x")); }},
        {"file type", [&] { Q_EMIT f.fileTypes()->activated(0); }},
        {"reset", [&] { button("&Reset")->click(); }},
        {"close", [&] { button("&Close")->click(); }},
    };
    for (const auto& control : controls) {
        // Cleared before each control, so the check passes only if that control stamped the time
        // itself.
        f.t.context.settings.lastActivity.clear();
        control.act();
        EXPECT_EQ(f.t.context.settings.lastActivity, QStringLiteral("12:00:00")) << control.name;
    }
}

} // namespace
} // namespace orvin
