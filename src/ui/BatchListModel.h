#pragma once

#include "batch/BatchList.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QPointer>

namespace orvin::ui {

// The visible file list as a Qt model over the batch lists, and the view's selection kept as
// the lists have it. Rows removed and lists rebuilt reach the view as they happen; rows
// appended and selections changed are taken in by showChanges, so that a batch grown by
// thousands of files comes in as one insertion, and each change costs what it changed, not
// what the list holds.
class BatchListModel final : public QAbstractListModel, private BatchListObserver {
    Q_OBJECT

public:
    explicit BatchListModel(BatchList& list, QObject* parent = nullptr);
    ~BatchListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The selection model of the view that shows the list. Its changes made here are no
    // clicks: it tells nobody of them.
    void setSelectionModel(QItemSelectionModel* selection) { selection_ = selection; }
    // Takes in the rows appended since and mirrors the selections changed since. Returns
    // whether the view has anything new to paint.
    bool showChanges();

private:
    void rowsAboutToBeRemoved(int first, int last) override;
    void rowsRemoved() override;
    void aboutToReset() override;
    void wasReset() override;
    void selectionChanged(int row) override;
    void markStale(int first, int last);
    // Quietens the selection model while rows change under it.
    void holdSelection(bool held);

    BatchList& list_;
    QPointer<QItemSelectionModel> selection_;
    int shown_ = 0; // the rows the view knows of: the first rows of the list
    int removing_ = 0; // of the rows now leaving, how many the view knows of
    bool selectionWasBlocked_ = false;
    // Rows whose selection the view may not show as the list has it; none when first < 0.
    int staleFirst_ = -1;
    int staleLast_ = -1;
};

} // namespace orvin::ui
