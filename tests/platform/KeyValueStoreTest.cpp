/*
 * Tests KeyValueStore, which keeps app values and class keys in a JSON file at the given path. A
 * store reads the file as it is on disk, so two stores on one path see each other's writes, and a
 * value whose save failed reads as absent. A file that is not a store is moved aside once as
 * "store.json.corrupt-" plus a suffix, and reported through the onSetAside callback. Only then is
 * a new store written in its place. Several stores writing at once from threads lose no value, and
 * JSON numbers written by other tools read back as decimal text.
 */
#include "platform/KeyValueStore.h"
#include "platform/AtomicFile.h"
#include "support/RowNames.h"
#include "support/TestContext.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace orvin {
namespace {

using orvin::test::PrintTo;

// One row of the parameterized test: the file content to start with, and whether the store must
// set that file aside.
struct StoreFileCase {
    const char* name;
    // QByteArray() is null, while QByteArray("") is empty but not null, which is what tells
    // "missing" apart from "empty".
    QByteArray content; // null: no file at all
    bool keptAside; // not a store: moved aside, never saved over

    friend void PrintTo(const StoreFileCase& c, std::ostream* os) { *os << c.name; }
};

class StoreFileContent : public ::testing::TestWithParam<StoreFileCase> { };

// Starts from the row's file, reads both kinds of value as absent, saves one value and reads it
// back through a fresh store. It then checks whether the old file was set aside and reported once.
TEST_P(StoreFileContent, ReadsAsAbsentValuesAndKeepsAFileThatIsNoStore)
{
    const StoreFileCase& row = GetParam();
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/Config");
    const QString path = config + QStringLiteral("/store.json");
    if (!row.content.isNull()) {
        QDir().mkpath(config);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.content);
    }
    KeyValueStore store(path);
    QStringList told;
    store.onSetAside([&told](const QString& keptAs) { told << keptAs; });
    EXPECT_EQ(store.getAppValue(QStringLiteral("DefaultExt")), QString());
    EXPECT_EQ(store.getClassValue(QStringLiteral(".aes"), QString()), QString());

    store.setAppValue(QStringLiteral("DefaultExt"), QStringLiteral("meo"));
    // A second store on the same path reads from disk, so this proves the value was saved.
    EXPECT_EQ(KeyValueStore(path).getAppValue(QStringLiteral("DefaultExt")), QStringLiteral("meo"));

    const QStringList kept = QDir(config).entryList({QStringLiteral("store.json.corrupt-*")}, QDir::Files);
    if (!row.keptAside) {
        EXPECT_TRUE(told.isEmpty());
        EXPECT_TRUE(kept.isEmpty());
        return;
    }
    ASSERT_EQ(told.size(), 1) << "told once";
    ASSERT_EQ(kept.size(), 1);
    // The callback receives the full path of the kept file inside the Config folder.
    EXPECT_EQ(told.first(), config + u'/' + kept.first());
    // The kept name ends in eight digits, a dash and six digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^store\\.json\\.corrupt-\\d{8}-\\d{6}$"))
                    .match(kept.first())
                    .hasMatch())
        << kept.first().toStdString();
    // The kept file holds the original bytes unchanged.
    EXPECT_EQ(test::readAll(told.first()), row.content);
}

// "{}" is a valid store with nothing in it. An empty file, cut-off JSON, non-JSON bytes, an array
// and a "values" section that is not an object are all treated as no store.
INSTANTIATE_TEST_SUITE_P(Store, StoreFileContent,
    ::testing::Values(StoreFileCase{"missing", QByteArray(), false},
        StoreFileCase{"emptyObject", QByteArray("{}"), false}, StoreFileCase{"empty", QByteArray(""), true},
        StoreFileCase{"cutShort", QByteArray("{\"classes\": {},\"values\": {\"DefaultLevel\": \"Hi"), true},
        StoreFileCase{"garbage", QByteArray("\x01\xff{{ not json"), true},
        StoreFileCase{"array", QByteArray("[1,2,3]"), true},
        StoreFileCase{"wrongSections", QByteArray("{\"values\":7}"), true}),
    ::testing::PrintToStringParamName());

// Programs sharing a folder find the store garbled at once: it is kept aside once, and a store
// one of them saved since is never taken for the garbled one.
TEST(KeyValueStore, AStoreGarbledUnderSeveralProgramsIsKeptOnceAndNoChangeIsLost)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    ASSERT_TRUE(saveFileAtomically(path, "{ garbled"));
    constexpr int kPrograms = 6;
    std::atomic<int> told = 0;
    // Each thread counts itself ready and spins until all six are, so every thread starts reading
    // the garbled file at about the same time.
    std::atomic<int> ready = 0;
    std::vector<std::thread> programs;
    for (int p = 0; p < kPrograms; ++p) {
        programs.emplace_back([&, p] {
            KeyValueStore store(path);
            store.onSetAside([&told](const QString&) { ++told; });
            ++ready;
            while (ready < kPrograms)
                std::this_thread::yield();
            // The read comes before the write, so every thread meets the garbled file before any
            // of them saves over it.
            store.getAppValue(QStringLiteral("DefaultLevel"));
            store.setAppValue(QStringLiteral("p%1").arg(p), QStringLiteral("set"));
        });
    }
    for (std::thread& program : programs)
        program.join();
    // The count is summed over all six stores' callbacks, so exactly one of them set the file
    // aside.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("store.json.corrupt-*")}, QDir::Files).size(), 1);
    KeyValueStore store(path);
    for (int p = 0; p < kPrograms; ++p)
        EXPECT_EQ(store.getAppValue(QStringLiteral("p%1").arg(p)), QStringLiteral("set")) << p;
}

TEST(KeyValueStore, ValuesReadBackExactlyAsWritten)
{
    // The values include a null string, line breaks, separators, quotes, backslashes, non-ASCII
    // letters and surrounding spaces, all of which must come back exactly.
    const QStringList values = {
        QStringLiteral("abc"),
        QString(),
        QStringLiteral("line one\r\nline two\nthree"),
        QStringLiteral("a=b=c"),
        QStringLiteral("x,y, z"),
        QStringLiteral("say \"hi\" 'there'"),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("Grüße, 日本語, €"),
        QStringLiteral("  padded  "),
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    {
        // The first store goes out of scope before the reopen, so the reads below rely only on
        // what was saved.
        KeyValueStore store(path);
        for (int i = 0; i < values.size(); ++i)
            store.setAppValue(QStringLiteral("v%1").arg(i), values[i]);
    }
    KeyValueStore reopened(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(reopened.getAppValue(QStringLiteral("v%1").arg(i)), values[i]) << i;
}

TEST(KeyValueStore, NumbersStoredByAnotherToolReadAsDecimalText)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The values are written as a JSON number, a fraction and a boolean rather than as strings.
    file.write(R"({"values": {"FileCount": 5, "Ratio": 2.5, "Flag": true}})");
    file.close();
    KeyValueStore store(path);
    EXPECT_EQ(store.getAppValue(QStringLiteral("FileCount")), QStringLiteral("5"));
    EXPECT_EQ(store.getAppValue(QStringLiteral("Ratio")), QStringLiteral("2.5"));
    // A boolean reads back the same as an absent value.
    EXPECT_EQ(store.getAppValue(QStringLiteral("Flag")), QString());
}

TEST(KeyValueStore, TwoStoresOnOneFileSeeEachOthersWrites)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    KeyValueStore first(path);
    KeyValueStore second(path);
    first.setAppValue(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(second.getAppValue(QStringLiteral("A")), QStringLiteral("1"));
    second.setAppValue(QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(first.getAppValue(QStringLiteral("B")), QStringLiteral("2"));
    // A change from the second store kept what the first had written.
    EXPECT_EQ(first.getAppValue(QStringLiteral("A")), QStringLiteral("1")) << "second kept first's value";
}

TEST(KeyValueStore, ClassKeysHoldDefaultAndNamedValuesAndDeleteWithTheirSubkeys)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.path() + QStringLiteral("/store.json"));
    const QString program = QStringLiteral("orvin.2");
    // A null value name addresses the key's default value, and a named value sits under the same
    // key.
    store.setClassValue(QStringLiteral(".aes"), QString(), program);
    store.setClassValue(
        QStringLiteral(".aes"), QStringLiteral("Content Type"), QStringLiteral("application/aes"));
    // Subkeys are written as one string with backslashes between the key names.
    store.setClassValue(program + QStringLiteral("\\Shell\\Open"), QString(), QStringLiteral("Open"));
    store.setClassValue(program + QStringLiteral("\\Shell\\Open\\Command"), QString(), QStringLiteral("cmd"));
    store.setClassValue(program + QStringLiteral("\\ShellEx"), QString(), QStringLiteral("kept"));

    EXPECT_EQ(store.getClassValue(QStringLiteral(".aes"), QString()), program);
    EXPECT_EQ(store.getClassValue(QStringLiteral(".aes"), QStringLiteral("Content Type")),
        QStringLiteral("application/aes"));

    // With a trailing backslash, the key and every subkey under it are deleted.
    store.deleteClassKey(program + QStringLiteral("\\Shell\\"));
    EXPECT_EQ(store.getClassValue(program + QStringLiteral("\\Shell\\Open\\Command"), QString()), QString());
    EXPECT_EQ(store.getClassValue(program + QStringLiteral("\\Shell\\Open"), QString()), QString());
    EXPECT_EQ(store.getClassValue(program + QStringLiteral("\\ShellEx"), QString()), QStringLiteral("kept"))
        << "a key that only starts with the same letters is another key";
    // Keys outside the deleted branch are kept.
    EXPECT_EQ(store.getClassValue(QStringLiteral(".aes"), QString()), program);
}

TEST(KeyValueStore, FailedSaveOnAFullDiskKeepsThePreviousValues)
{
    test::TinyDisk disk;
    if (!disk.valid())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString path = disk.path() + QStringLiteral("/store.json");
    KeyValueStore store(path);
    for (int i = 0; i < 20; ++i)
        store.setAppValue(QStringLiteral("Key%1").arg(i), QStringLiteral("value %1").arg(i));
    const QByteArray before = test::readAll(path);
    // After filling, the 8000-character value cannot be saved.
    disk.fill(1024);

    store.setAppValue(QStringLiteral("Big"), QString(8000, QLatin1Char('b')));
    EXPECT_TRUE(store.lastSaveFailed());
    // The file still holds exactly the bytes from before the failed save.
    EXPECT_EQ(test::readAll(path), before);
    EXPECT_EQ(store.getAppValue(QStringLiteral("Big")), QString()) << "reads what is on disk";
    // A fresh store still reads the values saved before the disk filled.
    EXPECT_EQ(KeyValueStore(path).getAppValue(QStringLiteral("Key19")), QStringLiteral("value 19"));
}

// Each thread opens the file on its own, as another process would; the lock is per open file.
TEST(KeyValueStore, WritersAtTheSameTimeLoseNoValue)
{
    QTemporaryDir dir;
    // The Config folder does not exist yet, so the first saves must also create it while three
    // writers race.
    const QString path = dir.path() + QStringLiteral("/Config/store.json");
    constexpr int kWriters = 3;
    constexpr int kValues = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&path, w] {
            KeyValueStore store(path);
            for (int i = 0; i < kValues; ++i)
                store.setAppValue(QStringLiteral("w%1-%2").arg(w).arg(i), QString::number(i));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    KeyValueStore store(path);
    int missing = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValues; ++i)
            missing += store.getAppValue(QStringLiteral("w%1-%2").arg(w).arg(i)).isEmpty() ? 1 : 0;
    }
    // 3 writers times 40 values gives 120 keys, and none may read back empty.
    EXPECT_EQ(missing, 0);
}

TEST(KeyValueStore, HugeNumbersFromAnotherToolReadWithoutOverflow)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    // 1.5e19 is larger than the greatest signed 64-bit integer, so it can only be held as a
    // double.
    ASSERT_TRUE(saveFileAtomically(path, R"({"values":{"FileCount":1.5e19,"Small":-3}})"));
    KeyValueStore store(path);
    // The large number reads back in exponent form, while the small integer keeps its plain form.
    EXPECT_EQ(store.getAppValue(QStringLiteral("FileCount")), QStringLiteral("1.5e+19"));
    EXPECT_EQ(store.getAppValue(QStringLiteral("Small")), QStringLiteral("-3"));
}

} // namespace
} // namespace orvin
