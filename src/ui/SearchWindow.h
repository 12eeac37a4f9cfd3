#pragma once

#include "search/BackgroundSearch.h"
#include "search/SearchCommands.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;

namespace orvin {
struct AppContext;
} // namespace orvin

namespace orvin::ui {

class FoundListModel;
class RefreshingComboBox;

// srchForm, "Find Files - Orvin": searches one volume or all of them for files whose names
// match a keyword, lists the full paths found, shows a found file, and hands the selected
// results to the batch when it closes. The walk runs on a worker thread, so the window keeps
// repainting and "&Stop" takes effect at once.
class SearchWindow final : public QDialog {
    Q_OBJECT

public:
    // Shows a found file that is not a protected one: in the picture window, or on the
    // desktop.
    struct Viewers {
        std::function<void(const QString&)> picture;
        std::function<void(const QString&)> desktop;
    };

    SearchWindow(AppContext& context, Viewers viewers, QWidget* parent = nullptr);
    ~SearchWindow() override;

    // Opens the window with a keyword, on the volume that holds folder.
    void openWith(const QString& keyword, const QString& folder);

Q_SIGNALS:
    // The window closed with these results selected, in list order.
    void takeSelected(const QStringList& paths);
    // A scan began or ended.
    void scanningChanged(bool scanning);

protected:
    void done(int result) override;

private Q_SLOTS:
    void scan();
    void stop();
    void clear();
    void showResult();
    void resultMenu(const QPoint& position);
    void arrived(const QList<FoundFile>& files, const QString& folder);
    void finished();

private:
    void setScanning(bool scanning);
    void showFolder(const QString& folder);
    void handOverSelection();
    MatchMode mode() const;

    AppContext& context_;
    Viewers viewers_;
    BackgroundSearch search_;
    FoundListModel* model_ = nullptr;

    QComboBox* keyword_ = nullptr;
    RefreshingComboBox* drives_ = nullptr;
    QCheckBox* exact_ = nullptr;
    QCheckBox* matchExtension_ = nullptr;
    QCheckBox* allDrives_ = nullptr;
    QPushButton* scan_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* clear_ = nullptr;
    QListView* results_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace orvin::ui
