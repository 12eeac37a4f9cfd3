/*
 * A flat list model over SearchResults. append announces only the rows it adds, while change wraps
 * any edit in a model reset so views reread every row.
 */
#include "ui/FoundListModel.h"

namespace orvin::ui {

int FoundListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

QVariant FoundListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= results_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return results_[index.row()].path;
    return {};
}

void FoundListModel::append(const QList<FoundFile>& files)
{
    // For example, 5 rows plus 3 files inserts rows 5 to 7. An empty batch is skipped because its
    // last row would fall before its first.
    if (files.isEmpty())
        return;
    const int first = static_cast<int>(results_.size());
    beginInsertRows({}, first, first + static_cast<int>(files.size()) - 1);
    results_ << files;
    endInsertRows();
}

void FoundListModel::change(const std::function<void(SearchResults&)>& command)
{
    beginResetModel();
    command(results_);
    endResetModel();
}

} // namespace orvin::ui
