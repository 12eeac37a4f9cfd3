/*
 * Checks that platform::mountedVolumes lists no root at or below /proc, /sys, /dev or /run. It
 * also checks that searchRoots with true gives every listed root in list order, while with false
 * it gives only the chosen folder.
 */
#include "platform/Volumes.h"
#include "search/SearchCommands.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

TEST(Volumes, ListNoPseudoFileSystemsAndAllDrivesSearchesEveryListedOne)
{
    const QList<platform::Volume> volumes = platform::mountedVolumes();
    QStringList roots;
    for (const platform::Volume& volume : volumes) {
        roots << volume.root;
        for (const char* pseudo : {"/proc", "/sys", "/dev", "/run"}) {
            const QString top = QString::fromLatin1(pseudo);
            // Comparing against the prefix plus a slash means a root such as "/devices" is not
            // counted as lying under "/dev".
            EXPECT_FALSE(volume.root == top || volume.root.startsWith(top + QLatin1Char('/')))
                << volume.root.toStdString();
        }
    }
    // The first volume of the list (often the root file system) is searched too.
    EXPECT_EQ(searchRoots(true, QStringLiteral("/chosen")), roots);
    EXPECT_EQ(searchRoots(false, QStringLiteral("/chosen")), QStringList{QStringLiteral("/chosen")});
}

} // namespace
} // namespace orvin
