/*
 * Checks editing of a mimeapps list. withRemovedAssociation rewrites the list text to add or take
 * out one desktop id under [Removed Associations] for one MIME type, and leaves every other line
 * as it was. setRemovedAssociation applies the same edit to a file on disk, creating it only when
 * something is added and writing through a symbolic link.
 */
#include "app/MimeAppsList.h"

#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

const QString kType = QStringLiteral("application/aes");
const QString kId = QStringLiteral("org.lumox.Orvin.desktop");

struct ListCase {
    const char* name;
    bool removed; // add the program to the removed associations, or take it out
    const char* before;
    // Both texts are whole list files, compared byte for byte.
    const char* after;
};

class RemovedAssociation : public ::testing::TestWithParam<ListCase> { };

TEST_P(RemovedAssociation, ChangesOnlyTheProgramsEntryOfTheType)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(withRemovedAssociation(QByteArray(c.before), kType, kId, c.removed), QByteArray(c.after));
}

// The rows show the rules. A new group goes after a blank line at the end. An existing value has
// the blanks around "=" dropped and gets the id plus ";" appended. A new key goes at the end of
// its group, before the blank line. Taking out the last id removes the whole line. Other groups,
// other types and ids that only start with the same text stay untouched, and a missing final
// newline survives.
INSTANTIATE_TEST_SUITE_P(MimeAppsList, RemovedAssociation,
    ::testing::Values(
        ListCase{"NoListYet", true, "", "[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;\n"},
        ListCase{"OtherGroupsKept", true,
            "[Default Applications]\napplication/aes=org.lumox.Orvin.desktop;\ntext/plain=vim.desktop\n",
            "[Default Applications]\napplication/aes=org.lumox.Orvin.desktop;\ntext/plain=vim.desktop\n\n"
            "[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;\n"},
        ListCase{"JoinsTheTypesList", true, "[Removed Associations]\napplication/aes = a.desktop\n",
            "[Removed Associations]\napplication/aes=a.desktop;org.lumox.Orvin.desktop;\n"},
        ListCase{"NewTypeAtTheEndOfItsGroupBeforeTheBlankLine", true,
            "[Removed Associations]\ntext/plain=a.desktop;\n\n[Added Associations]\nx/y=b.desktop;\n",
            "[Removed Associations]\ntext/plain=a.desktop;\napplication/aes=org.lumox.Orvin.desktop;\n\n"
            "[Added Associations]\nx/y=b.desktop;\n"},
        ListCase{"AlreadyThere", true, "[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;",
            "[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;"},
        ListCase{"TakenOutOthersStay", false,
            "[Removed Associations]\napplication/aes=a.desktop;org.lumox.Orvin.desktop;b.desktop;\n",
            "[Removed Associations]\napplication/aes=a.desktop;b.desktop;\n"},
        ListCase{"TheLastOneTakesTheLineWithIt", false,
            "[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;\ntext/plain=a.desktop;\n",
            "[Removed Associations]\ntext/plain=a.desktop;\n"},
        ListCase{"NotThereNothingChanges", false,
            "# mine\n[Added Associations]\napplication/aes=org.lumox.Orvin.desktop;",
            "# mine\n[Added Associations]\napplication/aes=org.lumox.Orvin.desktop;"},
        ListCase{"SimilarNamesAreOtherPrograms", false,
            "[Removed "
            "Associations]\napplication/aes=org.lumox.Orvin.desktop.old;\napplication/"
            "aesx=org.lumox.Orvin.desktop;\n",
            "[Removed "
            "Associations]\napplication/aes=org.lumox.Orvin.desktop.old;\napplication/"
            "aesx=org.lumox.Orvin.desktop;\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MimeAppsListFile, WrittenOnlyToAddAndThroughALinkWhereTheListLives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/mimeapps.list"));
    // The config folder does not exist yet; taking out an absent entry still succeeds but creates
    // no file.
    ASSERT_TRUE(setRemovedAssociation(path, kType, kId, false));
    EXPECT_FALSE(QFile::exists(path)) << "taking out what is not there makes no list";

    const QString kept = dir.filePath(QStringLiteral("dotfiles.list"));
    {
        // A real list elsewhere, which the config path will link to.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Default Applications]\ntext/plain=vim.desktop;\n");
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    ASSERT_TRUE(QFile::link(kept, path));
    // Adding goes through the link: the path stays a link, and the linked file gets the new group
    // after its own lines.
    ASSERT_TRUE(setRemovedAssociation(path, kType, kId, true));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(test::readAll(kept),
        QByteArray("[Default Applications]\ntext/plain=vim.desktop;\n\n[Removed Associations]\n"
                   "application/aes=org.lumox.Orvin.desktop;\n"));
}

} // namespace
} // namespace orvin
