#include "ui/BatchListModel.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orvin {
namespace {

QString pathOf(int i)
{
    return QStringLiteral("/elsewhere/f%1.bin").arg(i);
}

// A list view over the batch list, as the main window has it, with Qt's own checker of the
// model's promises watching (it aborts the tests on a broken one). The view shows the list as
// it was when the model last showed the changes.
class BatchListModelTest : public ::testing::Test {
protected:
    BatchListModelTest()
    {
        view.setModel(&model);
        model.setSelectionModel(view.selectionModel());
    }

    QItemSelectionModel& selection() { return *view.selectionModel(); }
    int runsOfSelectedRows() const
    {
        int runs = 0;
        for (qsizetype row = 0; row < list.entries().size(); ++row)
            runs += list.entries()[row].selected && (row == 0 || !list.entries()[row - 1].selected) ? 1 : 0;
        return runs;
    }
    // The view shows every row, selected as the list has it, with one range per run.
    void expectShown()
    {
        model.showChanges();
        ASSERT_EQ(model.rowCount(), list.entries().size());
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.data(model.index(row), Qt::ToolTipRole).toString(), list.entries()[row].path)
                << row;
            EXPECT_EQ(selection().isSelected(model.index(row)), list.entries()[row].selected) << row;
        }
        EXPECT_EQ(selection().selection().size(), runsOfSelectedRows());
    }

    BatchList list;
    ui::BatchListModel model{list};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QListView view;
};

TEST_F(BatchListModelTest, RowsAddedOneAtATimeComeInTogetherAndKeepOneRangePerRun)
{
    list.changeFolder(QStringLiteral("/shown"), {QStringLiteral("a"), QStringLiteral("b")});
    expectShown();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 3; ++i)
        list.appendEntry(pathOf(i), true);
    EXPECT_EQ(model.rowCount(), 2) << "the view takes new rows in when it next shows the list";
    expectShown();
    EXPECT_EQ(inserted.size(), 1);
    for (int i = 3; i < 50; ++i) {
        list.appendEntry(pathOf(i), true);
        expectShown();
    }
    EXPECT_EQ(selection().selection().size(), 1);
}

TEST_F(BatchListModelTest, RemovedAndRebuiltRowsKeepTheViewInStep)
{
    list.changeFolder(
        QStringLiteral("/shown"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.setSelected(1, true);
    list.setSelected(2, true);
    for (int i = 0; i < 4; ++i)
        list.appendEntry(pathOf(i), i % 2 == 0);
    expectShown();

    list.removeEntry(0); // a row the view shows
    list.appendEntry(pathOf(10), true);
    list.appendEntry(pathOf(11), true);
    list.removeEntry(static_cast<int>(list.entries().size()) - 2); // appended since: never seen
    list.setSelected(2, false); // a run split in two
    // Until it shows the changes, the view keeps the rows it had; each still finds its file.
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.listRow(0), -1) << "a left";
    EXPECT_EQ(model.listRow(1), 0);
    EXPECT_EQ(model.listRow(6), 5);
    expectShown();

    for (int row : {3, 0, 1}) // rows taken out one after another, each counted in the list as it then is
        list.removeEntry(row);
    expectShown();

    list.removeEntries({pathOf(1), pathOf(2), pathOf(3)}); // side by side
    expectShown();
    list.removeEntries({QStringLiteral("/shown/b"), pathOf(11)}); // from all over
    expectShown();
    list.refresh({QStringLiteral("a"), QStringLiteral("d")});
    expectShown();
}

// The view's selection follows the lists without telling anyone: a change told would come
// back to the window as clicks on rows that have moved since.
TEST_F(BatchListModelTest, ChangesMadeByTheListsAreNoClicks)
{
    QSignalSpy clicks(&selection(), &QItemSelectionModel::selectionChanged);
    list.changeFolder(QStringLiteral("/shown"), {QStringLiteral("a"), QStringLiteral("b")});
    list.appendEntry(pathOf(0), true);
    list.setSelected(0, true);
    expectShown();
    list.removeEntry(0); // a selected row leaves
    list.removeEntries({QStringLiteral("/shown/b"), pathOf(0)});
    expectShown();
    EXPECT_TRUE(clicks.isEmpty());
}

} // namespace
} // namespace orvin
