#include "ui/BatchListModel.h"

#include "app/PrintableText.h"
#include "batch/BatchList.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace orvin::ui {

BatchListModel::BatchListModel(const BatchList& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list)
{
}

int BatchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.entries().size());
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= list_.entries().size())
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

void BatchListModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace orvin::ui
