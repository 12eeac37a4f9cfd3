/*
 * Tests BatchList, which keeps the browser's rows alongside an ordered set of batch paths and
 * answers row and membership lookups. The rows are the current folder's files first, then rows
 * carried over or added from elsewhere. Each parameterized case applies one change to a shared
 * starting list. It then compares the rows with their expected names and selections, and compares
 * the lookups with a plain walk over the rows and paths.
 */
#include "batch/BatchList.h"

#include "support/RowNames.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace orvin {
namespace {

using orvin::test::PrintTo;

const QString kFolder = QStringLiteral("/data/shown");

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// Builds the full path of a file in the shown folder with BatchList::pathIn, so it compares equal
// to the list's own entry paths.
QString shown(const char* name)
{
    return BatchList::pathIn(kFolder, QString::fromLatin1(name));
}

QString elsewhere(const char* name)
{
    return QStringLiteral("/data/elsewhere/") + QString::fromLatin1(name);
}

// Rows as "name" or "name*" when selected, in list order.
QStringList rowsOf(const BatchList& list)
{
    QStringList rows;
    for (const ListEntry& entry : list.entries())
        rows << entry.name + (entry.selected ? QStringLiteral("*") : QString());
    return rows;
}

// The lookups answer as a walk over the lists would.
void expectIndexAgrees(const BatchList& list, const QStringList& gone)
{
    // Every row must be found at its own index through rowOfPath, and selectedCount must match a
    // count of the flags. Each gone path must be found neither as a row nor in the batch, and each
    // batch path must report inBatch.
    qsizetype selected = 0;
    for (qsizetype row = 0; row < list.entries().size(); ++row) {
        const ListEntry& entry = list.entries()[row];
        EXPECT_EQ(list.rowOfPath(entry.path), row) << entry.path.toStdString();
        selected += entry.selected ? 1 : 0;
    }
    EXPECT_EQ(list.selectedCount(), selected);
    for (const QString& path : gone) {
        EXPECT_EQ(list.rowOfPath(path), -1) << path.toStdString();
        EXPECT_FALSE(list.inBatch(path)) << path.toStdString();
    }
    for (const QString& path : list.paths())
        EXPECT_TRUE(list.inBatch(path)) << path.toStdString();
}

// The folder shows a b c d e; x and y were added from elsewhere, x selected.
BatchList startingList()
{
    // Rows after this are a b* c d* e x* y, and the batch paths are b, d, x in that order; y is a
    // row but not in the batch.
    BatchList list;
    list.changeFolder(kFolder, names({"a", "b", "c", "d", "e"}));
    for (int row : {1, 3}) {
        list.setSelected(row, true);
        list.appendPath(list.entries()[row].path);
    }
    list.appendEntry(elsewhere("x"), true);
    list.appendPath(elsewhere("x"));
    list.appendEntry(elsewhere("y"), false);
    return list;
}

struct IndexCase {
    const char* name;
    std::function<void(BatchList&)> change;
    QStringList rows;
    QStringList gone; // paths no row shows and the batch no longer holds
};

class BatchListIndex : public ::testing::TestWithParam<IndexCase> { };

TEST_P(BatchListIndex, FindsEveryRowAfterTheChange)
{
    BatchList list = startingList();
    GetParam().change(list);
    EXPECT_EQ(rowsOf(list), GetParam().rows);
    expectIndexAgrees(list, GetParam().gone);
}

INSTANTIATE_TEST_SUITE_P(Changes, BatchListIndex,
    ::testing::Values(IndexCase{"TopRowsRemovedOneByOne",
                          [](BatchList& list) {
                              // Removing row 0 twice takes a and then b; b stays a batch path, so
                              // only a counts as gone.
                              list.removeEntry(0);
                              list.removeEntry(0);
                              list.appendEntry(elsewhere("z"), true);
                          },
                          names({"c", "d*", "e", "x*", "y", "z*"}), {shown("a")}},
        IndexCase{"MiddleRowRemoved",
            [](BatchList& list) {
                list.removePath(shown("b"));
                list.removeEntry(1);
            },
            names({"a", "c", "d*", "e", "x*", "y"}), {shown("b")}},
        IndexCase{"LastRowRemoved", [](BatchList& list) { list.removeEntry(6); },
            names({"a", "b*", "c", "d*", "e", "x*"}), {elsewhere("y")}},
        IndexCase{"RowsSideBySideRemovedTogether",
            [](BatchList& list) {
                // removeEntries works by path; c was never a batch path, yet its row goes with the
                // others.
                list.removePaths({shown("b"), shown("d")});
                list.removeEntries({shown("b"), shown("c"), shown("d")});
            },
            names({"a", "e", "x*", "y"}), {shown("b"), shown("c"), shown("d")}},
        IndexCase{"RowsFromAllOverRemovedTogether",
            [](BatchList& list) {
                list.removePaths({shown("d")});
                // The path never has no row and is skipped without effect.
                list.removeEntries({shown("a"), shown("d"), elsewhere("y"), elsewhere("never")});
            },
            names({"b*", "c", "e", "x*"}), {shown("a"), shown("d"), elsewhere("y")}},
        // The folder's file b was renamed b2 and c went: the selected b keeps its row.
        IndexCase{"FolderRefreshedAfterARename",
            [](BatchList& list) {
                // c left the folder while unselected, so it is dropped; the selected b moves after
                // the folder's rows and ahead of x, and d keeps its selection.
                list.refresh(names({"a", "b2", "d", "e"}));
            },
            names({"a", "b2", "d*", "e", "b*", "x*", "y"}), {shown("c")}},
        // Moving to another folder keeps the selected rows only; back again, b and d are the
        // folder's own rows once more.
        IndexCase{"MovedToAnotherFolderAndBack",
            [](BatchList& list) {
                // Leaving drops the unselected y; coming back, b and d fold into the folder's rows
                // in folder order instead of staying carried rows.
                list.changeFolder(QStringLiteral("/data/other"), names({"p", "q"}));
                list.changeFolder(kFolder, names({"a", "b", "c", "d", "e"}));
            },
            names({"a", "b*", "c", "d*", "e", "x*"}), {elsewhere("y")}},
        IndexCase{"AnAppendedPathThatHasARowSelectsIt",
            [](BatchList& list) { list.appendEntry(shown("c"), true); },
            names({"a", "b*", "c*", "d*", "e", "x*", "y"}), {}},
        IndexCase{"GivenTheRowsOfAnotherList",
            [](BatchList& list) {
                BatchList other;
                other.changeFolder(QStringLiteral("/data/other"), names({"p", "q"}));
                // Assignment replaces the rows, the batch paths and the lookups, so both the old
                // folder row a and the old batch path x are gone.
                list = other;
            },
            names({"p", "q"}), {shown("a"), elsewhere("x")}}),
    ::testing::PrintToStringParamName());

// A row removed from the folder's own rows leaves the rows carried in or added after them
// still known as such: deselected, they leave the list as they should.
TEST(BatchList, RemovingAFolderRowKeepsTheAddedRowsApart)
{
    BatchList list = startingList();
    // Once row 0 goes, only the first four rows, b c d e, still count as folder files.
    list.removeEntry(0);
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(list.isFolderFile(row)) << row;
    EXPECT_FALSE(list.isFolderFile(4)) << "x was added, not a file of the folder";
}

TEST(BatchList, BatchPathsStayInTheOrderOfSelectionAndOnce)
{
    BatchList list;
    // The second c is a duplicate and is ignored, so the paths read c, a, b.
    for (const QString& path : {elsewhere("c"), elsewhere("a"), elsewhere("c"), elsewhere("b")})
        list.appendPath(path);
    list.removePath(elsewhere("a"));
    list.removePath(elsewhere("never"));
    list.appendPath(elsewhere("a"));
    EXPECT_EQ(list.paths(), (QStringList{elsewhere("c"), elsewhere("b"), elsewhere("a")}));
    // removePathAt indexes the batch paths, not the rows, so index 0 here is c.
    list.removePathAt(0);
    list.removePaths({elsewhere("a")});
    EXPECT_EQ(list.paths(), QStringList{elsewhere("b")});
    EXPECT_FALSE(list.inBatch(elsewhere("c")));
    EXPECT_FALSE(list.inBatch(elsewhere("a")));
    list.clearPaths();
    EXPECT_FALSE(list.inBatch(elsewhere("b")));
}

} // namespace
} // namespace orvin
