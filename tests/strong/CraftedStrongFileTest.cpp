#include "app/Messages.h"
#include "engine/EngineFixture.h"
#include "strong/MemoryStream.h"
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <QDir>
#include <QFile>

// Strong files made by someone who shares the password, not by this program: whatever their
// records say, a restore stays inside UData and a stream cut short is refused.
namespace orvin::test {
namespace {

const QString kPassword = QStringLiteral("shared password");

class CraftedStrongFile : public EngineFixture {
protected:
    CraftedStrongFile()
    {
        context().options.restore = true;
        context().engine.password = kPassword;
    }

    // A strong file sealed with the password, holding `content` under the stored `name`,
    // with `change` applied to its bytes.
    QString craft(
        const QString& name, const QByteArray& content,
        const std::function<void(QByteArray&)>& change = [](QByteArray&) {})
    {
        strong::Header header;
        header.kdf = {1, 8}; // the cheapest cost a reader accepts
        header.salt.fill(0x3c);
        const strong::KeyInput input{kPassword, {}};
        const auto key = strong::deriveKey(input, input.sources(), header.kdf, header.salt);
        EXPECT_TRUE(key);
        MemoryStream stream(content);
        EXPECT_EQ(strong::seal(*key, header, {name, 1600000000, 0, quint64(content.size())}, stream.io()),
            strong::StreamResult::Done);
        change(stream.output);
        return t.writeFile(QStringLiteral("/incoming/crafted.orv"), stream.output);
    }

    // Every file below the program folder, by its path from there.
    QStringList everyFile() const
    {
        QStringList files;
        const QDir home(t.home());
        for (const QFileInfo& entry :
            home.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.isDir()) {
                for (const QString& name : QDir(entry.filePath()).entryList(QDir::Files | QDir::Hidden))
                    files << entry.fileName() + u'/' + name;
            } else {
                files << entry.fileName();
            }
        }
        return files;
    }
};

struct StoredName {
    const char* name;
    QString stored;
};

class StoredNames : public CraftedStrongFile, public ::testing::WithParamInterface<StoredName> { };

TEST_P(StoredNames, NeverLeadOutOfUData)
{
    const QStringList before = everyFile();
    const EngineRun run = load(craft(GetParam().stored, "planted"));
    ASSERT_EQ(run.outcome, RunOutcome::Done);
    // The name gives way to the protected file's own.
    EXPECT_EQ(run.savedPath, udataFile(QStringLiteral("crafted")));
    EXPECT_EQ(readAll(run.savedPath), "planted");
    QStringList added = everyFile();
    for (const QString& file : before)
        added.removeOne(file);
    added.removeOne(QStringLiteral("incoming/crafted.orv"));
    EXPECT_EQ(added, QStringList{QStringLiteral("UData/crafted")});
}

INSTANTIATE_TEST_SUITE_P(Crafted, StoredNames,
    ::testing::Values(StoredName{"UpOneFolder", QStringLiteral("../escaped.txt")},
        StoredName{"UpTwoFolders", QStringLiteral("../../x")},
        StoredName{"AbsolutePath", QStringLiteral("/tmp/abs")},
        StoredName{"Subfolder", QStringLiteral("a/b")}, StoredName{"DotDot", QStringLiteral("..")},
        StoredName{"Dot", QStringLiteral(".")}, StoredName{"Empty", QString()},
        StoredName{"LineFeed", QStringLiteral("a\nb.txt")}),
    [](const auto& row) { return std::string(row.param.name); });

// The size in the metadata guards every stream but an empty one: there, only the final
// record tells a whole stream from one cut after its metadata.
TEST_F(CraftedStrongFile, AnEmptyFileWithoutItsFinalRecordIsRefused)
{
    const EngineRun whole = load(craft(QStringLiteral("empty.txt"), {}));
    ASSERT_EQ(whole.outcome, RunOutcome::Done);
    ASSERT_TRUE(QFile::remove(whole.savedPath));
    t.port.messages.clear();

    const EngineRun cut
        = load(craft(QStringLiteral("empty.txt"), {}, [](QByteArray& file) { file.chop(strong::kTagSize); }));
    EXPECT_NE(cut.outcome, RunOutcome::Done);
    EXPECT_EQ(t.port.messageTexts(), QStringList{text::kWrongPassword});
    EXPECT_EQ(QDir(t.home() + QStringLiteral("/UData")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace orvin::test
