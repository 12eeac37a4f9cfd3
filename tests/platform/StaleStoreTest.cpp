#include "platform/FileTimes.h"
#include "platform/KeyValueStore.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

// Another process may save the store within the same clock tick and at the same size, so that
// the file looks unchanged to a process holding an older copy. A change made from that copy
// must still start from the file as it is.
TEST(StaleStore, AChangeStartsFromTheFileEvenWhenItsSizeAndTimeLookUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.json");
    KeyValueStore store(path);
    store.setAppValue(QStringLiteral("FileCount"), QStringLiteral("17"));
    EXPECT_EQ(store.getAppValue(QStringLiteral("FileCount")), QStringLiteral("17"));
    const auto modified = platform::modifiedAt(path);
    ASSERT_TRUE(modified);

    // The other process's save: the same size, in place, with the time put back.
    QByteArray content = test::readAll(path);
    ASSERT_TRUE(content.contains("\"17\""));
    content.replace("\"17\"", "\"42\"");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    ASSERT_TRUE(platform::setModifiedAt(path, *modified));

    store.setAppValue(QStringLiteral("DefaultLevel"), QStringLiteral("Med"));
    KeyValueStore reader(path);
    EXPECT_EQ(reader.getAppValue(QStringLiteral("FileCount")), QStringLiteral("42"));
    EXPECT_EQ(reader.getAppValue(QStringLiteral("DefaultLevel")), QStringLiteral("Med"));
}

} // namespace
} // namespace orvin
