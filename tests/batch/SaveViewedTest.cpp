#include "batch/SaveViewed.h"
#include "app/Messages.h"
#include "engine/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvin {
namespace {

// A restore in view mode has left "notes" (a txt file) in "/temp/meo.swp".
class SaveViewedTest : public test::EngineFixture {
protected:
    SaveViewedTest()
    {
        const EngineRun made = load(source(QStringLiteral("notes.txt"), "the notes"));
        load(made.outputPath);
        t.port.status.clear();
    }
    QString target(const QString& name) const { return udataFile(name); }

    const QByteArray viewed = "the notes";
};

TEST_F(SaveViewedTest, ANameWithoutExtensionGetsTheRestoredOne)
{
    ASSERT_TRUE(context().engine.saveEnabled);
    t.port.fileChoices << target(QStringLiteral("kept"));
    EXPECT_TRUE(saveViewedFile(context()));
    EXPECT_EQ(test::readAll(target(QStringLiteral("kept.txt"))), viewed);
    EXPECT_EQ(t.port.fileRequests.first().folder, t.home() + QStringLiteral("/UData/"));
    EXPECT_EQ(t.port.fileRequests.first().pattern, QStringLiteral("*.txt"));
    EXPECT_TRUE(t.port.status.contains(text::kFileSaved + target(QStringLiteral("kept.txt"))));
}

// A chosen name gets the restored extension as the restore's own save dialog gives it: one
// "." and the whole extension, nothing for content that had none, nothing to a name with a ".".
TEST_F(SaveViewedTest, ANameGetsTheRestoredExtensionAsARestoreGivesIt)
{
    const struct {
        const char* source;
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"x.c", "foo", "foo.c"},
        {"x.md", "readme", "readme.md"},
        {"bare", "bar", "bar"},
        {"x.txt", "kept.bak", "kept.bak"},
        {"x.txt", "dotted.", "dotted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const EngineRun made = load(source(QString::fromLatin1(c.source), "content"));
        load(made.outputPath);
        t.port.fileChoices << target(QString::fromLatin1(c.chosen));
        EXPECT_TRUE(saveViewedFile(context()));
        EXPECT_EQ(QDir(t.home() + QStringLiteral("/UData")).entryList(QDir::Files),
            QStringList{QString::fromLatin1(c.saved)});
        QFile::remove(target(QString::fromLatin1(c.saved)));
    }
}

TEST_F(SaveViewedTest, CancellingSavesNothing)
{
    t.port.fileChoices << QString();
    EXPECT_FALSE(saveViewedFile(context()));
    EXPECT_EQ(t.port.status, QStringList{text::kFileNotSaved});
    EXPECT_TRUE(QDir(t.home() + QStringLiteral("/UData")).isEmpty());
}

// A taken name is asked for again unless the person agrees to replace it.
TEST_F(SaveViewedTest, ATakenNameIsReplacedOnlyWhenThePersonAgrees)
{
    struct Case {
        const char* name;
        bool confirmDelete;
        QList<Answer> answers;
        QByteArray oldFileAfter;
    };
    for (const Case& row :
        {Case{"NoConfirmAsksAgain", false, {}, "old"}, Case{"DeclinedAsksAgain", true, {Answer::No}, "old"},
            Case{"AgreedReplaces", true, {Answer::Yes}, "the notes"}}) {
        SCOPED_TRACE(row.name);
        const QString taken = t.writeFile(QStringLiteral("/UData/taken.txt"), "old");
        const QString other = target(QStringLiteral("other.txt"));
        QFile::remove(other);
        context().options.confirmDelete = row.confirmDelete;
        t.port.answers.append(row.answers);
        t.port.fileChoices << taken << other;
        EXPECT_TRUE(saveViewedFile(context()));
        EXPECT_EQ(test::readAll(taken), row.oldFileAfter);
        EXPECT_EQ(QFile::exists(other), row.oldFileAfter == "old");
        t.port.fileChoices.clear();
    }
}

// Yes to the replace question gives the old file up only for a complete successor. Here the
// save fails after the answer (its source and any staged copy vanish): the old file stays.
TEST_F(SaveViewedTest, AFailedSaveKeepsTheFileItWasToReplace)
{
    const QString taken = t.writeFile(QStringLiteral("/UData/taken.txt"), "old");
    context().options.confirmDelete = true;
    t.port.onAsk = [&](const Message&) {
        QFile::remove(context().viewFilePath());
        for (const QFileInfo& entry :
            QDir(context().folders.udata()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (entry.absoluteFilePath() != taken)
                QFile::remove(entry.absoluteFilePath());
        }
    };
    t.port.answers << Answer::Yes;
    t.port.fileChoices << taken;
    EXPECT_FALSE(saveViewedFile(context()));
    EXPECT_EQ(test::readAll(taken), "old");
    EXPECT_TRUE(t.port.status.filter(text::kFileSaved).isEmpty());
}

TEST_F(SaveViewedTest, AFailedCopyIsNeverReportedAsSaved)
{
    t.port.fileChoices << t.home() + QStringLiteral("/missing/folder/kept.txt");
    EXPECT_FALSE(saveViewedFile(context()));
    EXPECT_TRUE(t.port.status.filter(text::kFileSaved).isEmpty());
    EXPECT_EQ(t.port.status.filter(text::kWriteFailed).size(), 1);
}

} // namespace
} // namespace orvin
