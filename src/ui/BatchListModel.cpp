#include "ui/BatchListModel.h"

#include "app/PrintableText.h"

#include <QFileIconProvider>

#include <algorithm>

namespace orvin::ui {

BatchListModel::BatchListModel(BatchList& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list)
    , shown_(list.entries())
{
    list_.setObserver(this);
}

BatchListModel::~BatchListModel()
{
    list_.setObserver(nullptr);
}

int BatchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const ListEntry& entry = shown_[index.row()];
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
    const bool rows = takeListIn();
    const bool selected = showSelection();
    return rows || selected;
}

int BatchListModel::listRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= shown_.size())
        return -1;
    return list_.rowOfPath(shown_[viewRow].path);
}

// Replays the removals on the rows shown, in the order they happened, so that every row
// between a removal's begin and end is the row the lists had then; then takes the rows
// appended since in as one insertion.
bool BatchListModel::takeListIn()
{
    const QList<ListEntry>& rows = list_.entries();
    if (std::exchange(replaced_, false)) {
        removals_.clear();
        holdSelection(true);
        beginResetModel();
        shown_ = rows;
        endResetModel();
        holdSelection(false);
        staleFirst_ = staleLast_ = -1;
        markStale(0, static_cast<int>(shown_.size()) - 1);
        return true;
    }
    bool changed = false;
    holdSelection(true);
    for (const Removal& removal : std::exchange(removals_, {})) {
        // Rows appended after the view last looked leave unseen.
        const int last = std::min(removal.last, static_cast<int>(shown_.size()) - 1);
        if (removal.first > last)
            continue;
        beginRemoveRows({}, removal.first, last);
        shown_.remove(removal.first, last - removal.first + 1);
        endRemoveRows();
        changed = true;
    }
    const int first = static_cast<int>(shown_.size());
    if (rows.size() > first) {
        beginInsertRows({}, first, static_cast<int>(rows.size()) - 1);
        shown_.append(rows.mid(first));
        endInsertRows();
        markStale(first, static_cast<int>(rows.size()) - 1);
        changed = true;
    }
    holdSelection(false);
    return changed;
}

bool BatchListModel::showSelection()
{
    const int first = staleFirst_;
    const int last = std::min(staleLast_, static_cast<int>(shown_.size()) - 1);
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
    if (from == 0 && to == shown_.size() - 1) {
        selection_->select(runs, QItemSelectionModel::ClearAndSelect);
    } else {
        selection_->select(QItemSelection(index(from), index(to)), QItemSelectionModel::Deselect);
        selection_->select(runs, QItemSelectionModel::Select);
    }
    return true;
}

void BatchListModel::rowsRemoved(int first, int last)
{
    if (replaced_)
        return;
    removals_.append({first, last});
    if (staleFirst_ >= 0) {
        const int count = last - first + 1;
        staleFirst_ = staleFirst_ > last ? staleFirst_ - count : std::min(staleFirst_, first);
        staleLast_ = staleLast_ >= first ? std::max(first, staleLast_ - count) : staleLast_;
    }
    // The runs on either side of the gap may meet now: their ranges are to become one.
    markStale(std::max(0, first - 1), first);
}

void BatchListModel::rowsReplaced()
{
    replaced_ = true;
}

void BatchListModel::selectionChanged(int row)
{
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
