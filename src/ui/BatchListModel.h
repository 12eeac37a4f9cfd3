#pragma once

#include <QAbstractListModel>

namespace orvin {
class BatchList;
}

namespace orvin::ui {

// The visible file list as a Qt model over the batch lists. The selection itself is the
// view's; the window copies the logic's selected flags into it after every change.
class BatchListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit BatchListModel(const BatchList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows the lists as they are now.
    void reload();

private:
    const BatchList& list_;
};

} // namespace orvin::ui
