/*
 * Tests platform::setHidden, which keeps a ".hidden" list of names in the entry's folder. Hiding
 * adds the entry's name once, even when asked twice. Showing it again removes only that line, and
 * the list file is deleted once no names are left in it.
 */
#include "platform/HiddenEntry.h"

#include "support/TestContext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(HiddenEntry, KeepsOtherNamesOfTheListAndRemovesAnEmptiedList)
{
    test::TestContext t;
    const QString list = t.writeFile(QStringLiteral("/.hidden"), "notes\n");
    const QString data = t.home() + QStringLiteral("/Data");

    ASSERT_TRUE(platform::setHidden(data, true));
    // Other names already in the list are kept in front of the new line.
    EXPECT_EQ(test::readAll(list), QByteArray("notes\nData\n"));
    ASSERT_TRUE(platform::setHidden(data, true));
    EXPECT_EQ(test::readAll(list), QByteArray("notes\nData\n"));

    ASSERT_TRUE(platform::setHidden(data, false));
    EXPECT_EQ(test::readAll(list), QByteArray("notes\n"));
    // "notes" was never hidden through setHidden, yet showing it removes the last line, and with
    // it the whole file.
    ASSERT_TRUE(platform::setHidden(t.home() + QStringLiteral("/notes"), false));
    EXPECT_FALSE(QFile::exists(list));
}

TEST(HiddenEntry, ShowingAnEntryThatWasNeverHiddenChangesNothing)
{
    test::TestContext t;
    EXPECT_TRUE(platform::setHidden(t.home() + QStringLiteral("/Data"), false));
    // With nothing to remove, no list file is created.
    EXPECT_FALSE(QFile::exists(t.home() + QStringLiteral("/.hidden")));
}

} // namespace
} // namespace orvin
