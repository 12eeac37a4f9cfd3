#pragma once

#include "app/Toggles.h"
#include "app/UserPort.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeView;
class QFileSystemModel;

namespace orvin {
struct AppContext;
struct BrowserEffects;
enum class Transfer;
class IdleCheck;
} // namespace orvin

namespace orvin::ui {

class BatchListModel;
class ClickLabel;
class DescriptorDialog;
class KeyFileDialog;
class MonitorWindow;
class PicturePane;
class QtUserPort;
class RefreshingComboBox;
class ViewerWindows;
class SearchWindow;
class UpdateThrottle;
class ZsplitWindow;

// frmBase: the window people live in. The file browser and the batch on the left; the key,
// the security level, the current settings and the status panel on the right, over the
// background picture. The logic lives in app/ and batch/; this class shows it and forwards
// the person's actions to it.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Opens a file or page with the desktop; replaceable because tests have no desktop.
    using Launcher = std::function<bool(const QUrl&)>;

    MainWindow(AppContext& context, QtUserPort& port, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step. Returns the number of the group of steps that failed, if one did.
    std::optional<int> load();
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Shows a folder in the browser, as choosing it in the folder list does.
    void showFolder(const QString& folder);
    // Files given on the command line join the batch, as "&Open" adds them.
    void openGiven(const QStringList& paths);
    // "Folder &Monitor" while checked: ends monitoring and gives the controls back. The idle
    // check runs it after "&Abort"; nothing happens when no monitoring runs.
    void stopMonitor();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private Q_SLOTS:
    void exitProgram();
    void openFile();
    void selectAll();
    void selectNone();
    void rememberPaths();
    void clearRecentFiles();
    void clearStatusReport();
    void chooseLevel(int index);
    void clickLevel(Qt::MouseButton button);
    void passwordChanged();
    void showKeyText(bool shown);
    void showHelp();
    void changeBackground();
    void changeDrive(int index);
    void folderChosen(const QModelIndex& index);
    void fileTypeChosen(int index);
    void listSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void listMenu(const QPoint& position);
    void showFileTypes();
    void toolbarClicked();
    void runBatch();
    void haltBatch();
    void saveViewed();
    void switchKeyFile();
    void switchStrong();
    void automaticMemoLog();
    void manualMemoLog();
    void deleteMemoLog();
    void protectMemoLog();
    void viewMemoLog();
    void showRestoredContent(const QString& path, const QString& shownName);
    void deleteFiles();
    void showProperties();
    void flushMemory();
    void runShareFormat();
    void describe();
    void viewBatch();
    void refreshThumbnail();
    void openSearch();
    void takeSearchResults(const QStringList& paths);
    void showZsplit();
    void switchMonitor();

private:
    void initActions();
    void initMenus();
    void initToolbar();
    void initViewers(QSplitter* splitter);
    void initZsplit();
    QWidget* buildBrowserPane();
    QWidget* buildRightPane();
    QWidget* buildKeyPane();
    QWidget* buildSettingsPane();
    QWidget* buildBatchPane();
    QWidget* buildStatusPane();

    QAction* addAction(const QString& name, const QString& caption, bool checkable = false);
    QAction* action(const QString& name) const { return actions_.value(name); }
    void toggle(Toggle which);
    void revealFolder(const QString& folder);
    // The file a path from Qt's folder tree names (platform/QtNames); nothing, said in the
    // status log, when two files show as it.
    std::optional<QString> realPathOf(const QString& qtPath);

    bool passwordPresent() const;
    void applyBatch();
    void applyEffects(const BrowserEffects& effects);
    void applyCommands();
    void applyOptions();
    void applyLevel();
    void showLevel();
    void rebuildHistoryMenus();
    void openRecentFile(const QString& path);
    void openForViewing(const QString& path);
    void scrubPassword();
    void showProgress(ProgressBar bar, int percent);
    void lockForRun(bool locked);
    // Enables or disables a command; while a run holds the commands, the state it will
    // have when the run ends.
    void setCommandEnabled(QAction* command, bool enabled);
    bool running() const { return !enabledBeforeRun_.isEmpty(); }
    void showRun();
    void showLastFiles();
    void showMemoLogWork();
    void showDescriptor();
    void initFileOperations();
    void applyFileOperationCommands();
    void transfer(Transfer how);
    void startMonitor();
    void lockForMonitor(bool locked);

    // The idle timer, the disguise, the options dialog and the information box
    // (MainWindowDisguise.cpp, MainWindowOptions.cpp). The folder monitor's binding sets
    // idleCheck().runMonitorCommand.
    struct DisguiseParts;
    IdleCheck& idleCheck();
    void initDisguise();
    void initOptions();
    bool commandRunning() const;
    void idleTick();
    // Long work of another window (a search's scan) holds the idle timer until it ends.
    void holdIdleTimer(bool held);
    void engageDisguise();
    void unlockDisguise();
    void endAtOnce();
    void openOptions();
    void showInfoBox(bool shown);
    void statusMenu(const QPoint& position);

    AppContext& context_;
    QtUserPort& port_;
    Launcher launcher_;
    QHash<QString, QAction*> actions_;
    QList<QAction*> levelActions_;
    QHash<int, QCheckBox*> indicators_;
    QMenu* recentMenu_ = nullptr;
    QMenu* pathsMenu_ = nullptr;
    QMenu* listMenu_ = nullptr;
    KeyFileDialog* keyFileDialog_ = nullptr;
    DescriptorDialog* descriptorDialog_ = nullptr;
    ViewerWindows* viewers_ = nullptr;
    SearchWindow* searchWindow_ = nullptr;
    ZsplitWindow* zsplitWindow_ = nullptr;
    QHash<QAction*, bool> enabledBeforeRun_; // filled while a batch runs
    UpdateThrottle* throttle_ = nullptr; // paces what a run shows
    QHash<QObject*, bool> enabledBeforeMonitor_; // filled while the folder monitor runs
    QPointer<MonitorWindow> monitorWindow_;

    PicturePane* background_ = nullptr;
    QWidget* browserPane_ = nullptr;
    QWidget* batchPane_ = nullptr;
    QWidget* settingsPane_ = nullptr;
    RefreshingComboBox* drives_ = nullptr;
    QTreeView* folders_ = nullptr;
    QFileSystemModel* folderModel_ = nullptr;
    RefreshingComboBox* fileTypes_ = nullptr;
    QListView* fileList_ = nullptr;
    BatchListModel* fileModel_ = nullptr;
    QCheckBox* checkAll_ = nullptr;
    QLabel* infoLine_ = nullptr;
    QLineEdit* password_ = nullptr;
    ClickLabel* level_ = nullptr;
    QComboBox* lastFile_ = nullptr;
    QComboBox* findBox_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QStringList searchResultsWaiting_; // handed back by the search window during a run
    QLabel* lamp_ = nullptr;
    QPlainTextEdit* statusLog_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    DisguiseParts* disguise_ = nullptr; // owned; deleted in the destructor
};

} // namespace orvin::ui
