#include "ui/BatchListModel.h"

#include "app/PrintableText.h"

#include <QFileIconProvider>
#include <QItemSelectionModel>

#include <algorithm>

namespace orvin::ui {

BatchListModel::BatchListModel(BatchList& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list)
    , shown_(static_cast<int>(list.entries().size()))
{
    list_.setObserver(this);
}

BatchListModel::~BatchListModel()
{
    list_.setObserver(nullptr);
}

int BatchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_)
        return {};
    const ListEntry& entry = list_.entries()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return printableText(entry.name);
    case Qt::ToolTipRole:
        return printableText(entry.path);
    case Qt::DecorationRole: {
        static const QFileIconProvider icons;
        return icons.icon(QFileIconProvider::File);
    }
    default:
        return {};
    }
}

bool BatchListModel::showChanges()
{
    const int size = static_cast<int>(list_.entries().size());
    if (size > shown_) {
        const int first = shown_;
        holdSelection(true);
        beginInsertRows({}, first, size - 1);
        shown_ = size;
        endInsertRows();
        holdSelection(false);
        markStale(first, size - 1);
    }
    const int first = staleFirst_;
    const int last = std::min(staleLast_, shown_ - 1);
    staleFirst_ = staleLast_ = -1;
    if (first < 0 || first > last || !selection_)
        return false;

    // The selection model keeps one range for each run of selected rows, and a view asks it
    // about each row it paints, going through every range: the runs touching the changed rows
    // are taken out whole and put back as one range each, so that their number stays the
    // number of runs (one, for a batch added file by file) and not the number of changes.
    int from = first;
    int to = last;
    for (const QItemSelectionRange& range : selection_->selection()) {
        if (range.bottom() >= first - 1 && range.top() <= last + 1) {
            from = std::min(from, range.top());
            to = std::max(to, range.bottom());
        }
    }
    QItemSelection runs;
    int runStart = from < first ? from : -1;
    const auto endRun = [&](int end) {
        if (runStart >= 0)
            runs.select(index(runStart), index(end));
        runStart = -1;
    };
    const QList<ListEntry>& rows = list_.entries();
    for (int row = first; row <= last; ++row) {
        if (!rows[row].selected)
            endRun(row - 1);
        else if (runStart < 0)
            runStart = row;
    }
    if (to > last && runStart < 0)
        runStart = last + 1;
    endRun(to);

    const QSignalBlocker quiet(selection_);
    if (from == 0 && to == shown_ - 1) {
        selection_->select(runs, QItemSelectionModel::ClearAndSelect);
    } else {
        selection_->select(QItemSelection(index(from), index(to)), QItemSelectionModel::Deselect);
        selection_->select(runs, QItemSelectionModel::Select);
    }
    return true;
}

void BatchListModel::rowsAboutToBeRemoved(int first, int last)
{
    // Rows appended since the view last looked leave unseen.
    removing_ = std::max(0, std::min(last, shown_ - 1) - first + 1);
    if (staleFirst_ >= 0) {
        const int count = last - first + 1;
        staleFirst_ = staleFirst_ > last ? staleFirst_ - count : std::min(staleFirst_, first);
        staleLast_ = staleLast_ >= first ? std::max(first, staleLast_ - count) : staleLast_;
    }
    if (removing_ == 0)
        return;
    holdSelection(true);
    beginRemoveRows({}, first, first + removing_ - 1);
}

void BatchListModel::rowsRemoved()
{
    if (removing_ == 0)
        return;
    shown_ -= removing_;
    removing_ = 0;
    endRemoveRows();
    holdSelection(false);
}

void BatchListModel::aboutToReset()
{
    holdSelection(true);
    beginResetModel();
}

void BatchListModel::wasReset()
{
    shown_ = static_cast<int>(list_.entries().size());
    endResetModel();
    holdSelection(false);
    staleFirst_ = staleLast_ = -1;
    markStale(0, shown_ - 1);
}

void BatchListModel::selectionChanged(int row)
{
    if (row < shown_)
        markStale(row, row);
}

void BatchListModel::markStale(int first, int last)
{
    if (first > last)
        return;
    if (staleFirst_ < 0) {
        staleFirst_ = first;
        staleLast_ = last;
        return;
    }
    staleFirst_ = std::min(staleFirst_, first);
    staleLast_ = std::max(staleLast_, last);
}

void BatchListModel::holdSelection(bool held)
{
    if (!selection_)
        return;
    if (held)
        selectionWasBlocked_ = selection_->blockSignals(true);
    else
        selection_->blockSignals(selectionWasBlocked_);
}

} // namespace orvin::ui
