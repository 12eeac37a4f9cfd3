/*
 * Checks how viewBatch routes each file of the batch to a viewer. The three viewer callbacks are
 * replaced by lambdas that record "picture", "document" or "thumbnail", with the path, into shown.
 * The engine fixture's load makes a protected file, and the test port records shown contents, busy
 * changes and messages.
 */
#include "viewers/ViewBatch.h"

#include "app/Messages.h"
#include "engine/EngineFixture.h"

#include <QFile>

namespace orvin::viewers {
namespace {

class ViewBatchTest : public test::EngineFixture {
protected:
    void view()
    {
        viewBatch(context(),
            {[this](const QString& path) { shown << QStringLiteral("picture ") + path; },
                [this](const QString& path) { shown << QStringLiteral("document ") + path; },
                [this] { shown << QStringLiteral("thumbnail"); }});
    }
    QStringList shown;
};

TEST_F(ViewBatchTest, EachFileGoesWhereItsKindIsShown)
{
    // The name alone decides here: this content is not a picture, yet the file goes to the picture
    // viewer, as app.ico does too.
    const QString picture = source(QStringLiteral("cat.JPG"), "not even a picture");
    const QString icon = source(QStringLiteral("app.ico"), "icon");
    const QString text = source(QStringLiteral("note.txt"), "words");
    const QString png = source(QStringLiteral("shot.png"), "\x89PNG");
    const EngineRun made = load(source(QStringLiteral("secret.txt"), "hidden words"));
    ASSERT_EQ(made.outcome, RunOutcome::Done);
    for (const QString& path : {picture, made.outputPath, icon, text, png})
        context().batch.list.appendPath(path);
    context().options.autoShow = false;
    t.port.shownPaths.clear();
    t.port.busyChanges.clear();

    view();

    // The protected file is not in this list, because it is shown through the port instead.
    EXPECT_EQ(shown,
        (QStringList{QStringLiteral("picture ") + picture, QStringLiteral("picture ") + icon,
            QStringLiteral("document ") + text, QStringLiteral("document ") + png}));
    // The protected file was restored and shown with the password at hand, and nothing of it
    // waits in temp afterwards.
    ASSERT_EQ(t.port.shownContents.size(), 1);
    EXPECT_EQ(t.port.shownContents[0], QByteArray("hidden words"));
    EXPECT_FALSE(QFile::exists(context().viewFilePath()));
    EXPECT_FALSE(context().options.autoShow);
    // Busy is set first and cleared last, around the whole batch.
    EXPECT_EQ(t.port.busyChanges.first(), true);
    EXPECT_EQ(t.port.busyChanges.last(), false);
}

TEST_F(ViewBatchTest, ThumbnailIsRefreshedFirstWhenShown)
{
    context().batch.list.appendPath(source(QStringLiteral("a.gif"), "GIF89a"));
    view();
    EXPECT_EQ(shown.size(), 1);
    context().options.thumbnails = true;
    shown.clear();
    view();
    // With thumbnails on, the thumbnail refresh is recorded before the picture, two entries in
    // all.
    EXPECT_EQ(shown.value(0), QStringLiteral("thumbnail"));
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(ViewBatchTest, AProtectedFileWithoutPasswordAsksForOne)
{
    const EngineRun made = load(source(QStringLiteral("secret.txt"), "hidden words"));
    context().batch.list.appendPath(made.outputPath);
    // The password is cleared, and Ok is queued for the prompt that follows.
    context().engine.password.clear();
    t.port.answers.enqueue(Answer::Ok);
    view();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(t.port.shownPaths.isEmpty());
    // Nothing is shown, and the first message asks for the password.
    EXPECT_EQ(t.port.messageTexts().value(0), text::kEnterPassword);
}

} // namespace
} // namespace orvin::viewers
