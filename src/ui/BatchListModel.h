#pragma once

#include "batch/BatchList.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QPointer>

namespace orvin::ui {

// The visible file list as a Qt model over the batch lists, and the view's selection kept as
// the lists have it. The view shows the lists as they were when showChanges last ran: rows
// appended since come in as one insertion, rows removed since leave, selections changed
// since are mirrored; so a batch grown or worked through by thousands of files costs the
// window what changed, shown a few times a second, not once per file.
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
    // Brings the view up to date with the lists. Returns whether it has anything new to paint.
    bool showChanges();
    // The row of the lists that a row of the view shows, or -1 when that file left them.
    int listRow(int viewRow) const;

private:
    struct Removal {
        int first;
        int last;
    };

    void rowsRemoved(int first, int last) override;
    void rowsReplaced() override;
    void selectionChanged(int row) override;
    bool takeListIn();
    bool showSelection();
    void markStale(int first, int last);
    // Quietens the selection model while rows change under it.
    void holdSelection(bool held);

    BatchList& list_;
    QPointer<QItemSelectionModel> selection_;
    QList<ListEntry> shown_; // the rows as the view has them
    // Since the view last took the lists in: rows removed, in order, or the whole list replaced.
    QList<Removal> removals_;
    bool replaced_ = false;
    bool selectionWasBlocked_ = false;
    // Rows whose selection the view may not show as the lists have it; none when first < 0.
    int staleFirst_ = -1;
    int staleLast_ = -1;
};

} // namespace orvin::ui
