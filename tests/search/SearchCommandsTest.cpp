/*
 * Tests the search commands around a result list. beginScan asks before mixing in a rescan of a
 * volume already listed. finishScan reports the count and plays the finished sound, takeIntoBatch
 * adds selected results once each, and showFound picks a viewer by extension or routes a protected
 * file to a restore. Each test talks to the app through the TestContext port, queuing answers and
 * reading back messages and sounds.
 */
#include "search/SearchCommands.h"

#include "app/Messages.h"
#include "app/Sounds.h"
#include "batch/BrowserCommands.h"
#include "support/SearchTree.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

class SearchCommands : public ::testing::Test {
protected:
    test::TestContext t;
    AppContext& context = t.context;
    const QString home = QStringLiteral("/home");
    // Two results, both from the /home root, which the scan tests compare new roots against.
    SearchResults results = {{QStringLiteral("/home/a/x.doc"), home}, {QStringLiteral("/home/b.doc"), home}};
};

TEST_F(SearchCommands, SecondScanOfTheSameVolumeAsksToClearTheList)
{
    struct Case {
        const char* name;
        QStringList roots;
        QList<Answer> answers;
        qsizetype left;
    };
    // Answers are queued ahead of the question. For the same volume one question is asked: Yes
    // clears the list to 0 and No keeps both results. Roots holding / and /home also ask once,
    // while another volume asks nothing and keeps 2.
    const Case cases[] = {
        {"same volume, yes", {home}, {Answer::Yes}, 0},
        {"same volume, no", {home}, {Answer::No}, 2},
        {"all volumes, one of them the same", {QStringLiteral("/"), home}, {Answer::Yes}, 0},
        {"another volume", {QStringLiteral("/media/usb")}, {}, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh copy and a cleared port, so one case's answers cannot carry into
        // the next.
        SearchResults list = results;
        t.port.messages.clear();
        t.port.answers.clear();
        for (Answer answer : c.answers)
            t.port.answers.enqueue(answer);
        beginScan(context, list, c.roots);
        EXPECT_EQ(list.size(), c.left) << c.name;
        EXPECT_EQ(t.port.messageTexts(),
            c.answers.isEmpty() ? QStringList() : QStringList{text::kClearListQuestion})
            << c.name;
        if (!t.port.messages.isEmpty()) {
            EXPECT_EQ(t.port.messages.first().buttons, Buttons::YesNo) << c.name;
        }
    }
}

TEST_F(SearchCommands, FinishingCountsTheWholeList)
{
    // The text counts the whole list, two here; after clearResults it reports 0.
    EXPECT_EQ(finishScan(context, results), QStringLiteral("Done. Found: 2 matches."));
    EXPECT_TRUE(t.port.sounds.last().endsWith(soundFile(Sound::Finished)));
    clearResults(context, results);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(finishScan(context, results), QStringLiteral("Done. Found: 0 matches."));
}

TEST_F(SearchCommands, SelectedResultsJoinTheBatchOnceEach)
{
    test::SearchTree tree;
    const QStringList files = tree.paths(
        {QStringLiteral("Report.DOC"), QStringLiteral("README"), QStringLiteral("docs/manual.doc")});
    // README is already in the batch before the take, added with the flag false.
    addByPath(context, files[1], false);
    // files[0] appears twice, but the batch gets it once, after README, which was there before.
    // All three end up selected, README included, and the work file is the first taken.
    takeIntoBatch(context, {files[0], files[1], files[2], files[0]}, true);
    EXPECT_EQ(context.batch.list.paths(), (QStringList{files[1], files[0], files[2]}));
    QStringList selectedRows;
    for (const ListEntry& entry : context.batch.list.entries()) {
        if (entry.selected)
            selectedRows << entry.path;
    }
    EXPECT_EQ(selectedRows, (QStringList{files[1], files[0], files[2]}));
    EXPECT_EQ(context.engine.work.workFilePath, files[0]);
    EXPECT_TRUE(context.batch.commands.protect);
}

// The picture window takes files by their extension, whatever they hold; the desktop the rest.
TEST_F(SearchCommands, ShowChoosesTheViewerByTheExtension)
{
    // Only .jpg, .ico and .dib, in any case, go to the picture window; .png and .jpeg go to the
    // desktop, so the choice is by exact extension.
    const struct {
        const char* name;
        FoundView view;
    } cases[] = {
        {"notes.txt", FoundView::Desktop},
        {"README", FoundView::Desktop},
        {"photo.JPG", FoundView::Picture},
        {"icon.ico", FoundView::Picture},
        {"old.dib", FoundView::Picture},
        {"drawing.png", FoundView::Desktop},
        {"photo.jpeg", FoundView::Desktop},
    };
    for (const auto& c : cases) {
        // Each file is written into UData and becomes the work file when shown.
        const QString path = t.writeFile(QStringLiteral("/UData/") + QString::fromLatin1(c.name), "hello");
        EXPECT_EQ(showFound(context, path), c.view) << c.name;
        EXPECT_EQ(context.engine.work.workFilePath, path);
    }

    // No password: the engine says so and nothing is shown.
    context.settings.defExt = QStringLiteral("meo");
    // With defExt set to meo, a .meo file is treated as protected: it goes to a restore, and the
    // password message is shown and answered Ok.
    const QString protectedFile = t.writeFile(QStringLiteral("/Data/x.meo"), "xyz");
    t.port.answers.enqueue(Answer::Ok);
    EXPECT_EQ(showFound(context, protectedFile), FoundView::Restored);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kEnterPassword});
}

} // namespace
} // namespace orvin
