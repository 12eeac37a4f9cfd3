#include "ZsplitFixture.h"

#include "zsplit/ZsplitCommands.h"

namespace orvin::test {
namespace {

TEST_F(ZsplitFixture, DoWithoutAnExtensionInTheFileNameOnlyClicks)
{
    QDir().mkpath(work() + QStringLiteral("/my.docs"));
    const QString names[] = {
        QString(), write(QStringLiteral("my.docs/notes"), "notes"), write(QStringLiteral(".src"), "hidden")};
    for (const QString& name : names) {
        t.port.sounds.clear();
        state.filePath = name;
        zsplit::run(t.context, state);
        EXPECT_EQ(t.port.sounds.size(), 1) << name.toStdString();
    }
    EXPECT_TRUE(t.port.status.isEmpty());
    EXPECT_TRUE(t.port.fileRequests.isEmpty());
    EXPECT_TRUE(t.port.messages.isEmpty());
    EXPECT_EQ(state.stateText, text::kZsplitReady);
}

TEST_F(ZsplitFixture, DoRebuildsFromASourcePieceAndSplitsAnythingElse)
{
    const QString file = write(QStringLiteral("letter.doc"), "0123456789");
    state.filePath = file;
    t.port.fileChoices << at(QStringLiteral("p.doc"));
    zsplit::run(t.context, state);
    EXPECT_EQ(t.port.status.first(), text::kDataFileLoaded);
    EXPECT_EQ(state.stateText, text::kZsplitDone);

    zsplit::select(state, at(QStringLiteral("p.src")));
    EXPECT_EQ(state.sizeText, QStringLiteral("4"));
    EXPECT_EQ(state.stateText, text::kZsplitReady);
    t.port.fileChoices << at(QStringLiteral("back.doc"));
    zsplit::run(t.context, state);
    EXPECT_TRUE(t.port.status.contains(text::kSourceFileLoaded));
    EXPECT_EQ(readAll(at(QStringLiteral("back.doc"))), QByteArray("0123456789"));
    EXPECT_EQ(state.stateText, text::kZsplitDone);
}

} // namespace
} // namespace orvin::test
