#pragma once

#include "search/SearchCommands.h"

#include <QAbstractListModel>

#include <functional>

namespace orvin::ui {

// The search window's result list as a Qt model: it owns the results, grows by batches as
// the walk finds them, and lets the logic change the list as a whole.
class FoundListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const SearchResults& results() const { return results_; }
    void append(const QList<FoundFile>& files);
    // Runs a command that may change the list anywhere (clear it, for one).
    void change(const std::function<void(SearchResults&)>& command);

private:
    SearchResults results_;
};

} // namespace orvin::ui
