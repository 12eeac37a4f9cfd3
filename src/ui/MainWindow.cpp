/*
 * Builds and runs the main window: the constructor lays out the two panes, registers every command
 * as a named QAction in actions_, then builds menus, the toolbar and the "Current Settings" boxes
 * by looking those names up again. Because of that lookup, initActions must run before initMenus,
 * initToolbar and the kMirrors loop. Command handlers write into the shared AppContext (options,
 * settings, engine, status) and then call applyOptions, applyLevel or applyBatch to bring the
 * check marks and labels back in line with it. Status lines, progress and percent text from the
 * QtUserPort pass through UpdateThrottle before they reach the widgets. Closing is refused while a
 * run holds the commands, and otherwise ends by overwriting the password field.
 */
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/NameSettings.h"
#include "app/PrintableText.h"
#include "app/SettingsLoader.h"
#include "app/Shutdown.h"
#include "app/Sounds.h"
#include "app/StoreNames.h"
#include "batch/BrowserCommands.h"
#include "engine/SecurityLevel.h"
#include "memolog/MemoLogProtection.h"
#include "platform/FileSystem.h"
#include "platform/QtNames.h"
#include "platform/SecureWipe.h"
#include "platform/Volumes.h"
#include "strong/StrongEngine.h"
#include "ui/QtUserPort.h"
#include "ui/UpdateThrottle.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeView>

namespace orvin::ui {
namespace {

// Menu check marks and the "Current Settings" boxes that mirror them (-1: no box).
struct OptionMirror {
    // Object name of the QAction this entry mirrors; it is looked up with action(), so it must
    // match a name registered in initActions.
    const char* action;
    // Key into indicators_; with -1, indicators_.value returns null and only the menu check mark
    // is kept in step.
    int indicator;
    // Member of Options that holds the state; applyOptions reads it as context_.options.*option.
    bool Options::*option;
};
// Options::restore appears twice, so "mnuRestore" and the list menu's "LmnuRestore" always show
// the same check state.
constexpr OptionMirror kMirrors[] = {
    {"mnuAutoShow", 0, &Options::autoShow},
    {"mnuContainer", 1, &Options::container},
    {"mnuConfirmDel", 2, &Options::confirmDelete},
    {"mnuRememberPaths", 3, &Options::rememberPaths},
    {"mnuAlertFinished", 4, &Options::alertFinished},
    {"mnuClockIt", 5, &Options::clockIt},
    {"mnuKeyFile", 6, &Options::keyFile},
    {"mnuMonitor", 8, &Options::monitor},
    {"mnuRestore", 9, &Options::restore},
    {"mnuDeleteDone", 10, &Options::deleteWhenDone},
    {"mnuAutoDesc", 11, &Options::autoDesc},
    {"LmnuRestore", -1, &Options::restore},
    {"mnuThumbnails", -1, &Options::thumbnails},
    {"mnuDescriptor", -1, &Options::descriptor},
    {"mnuStop", -1, &Options::stop},
    {"mnuISF", -1, &Options::isf},
    {"mnuStrong", 12, &Options::strong},
};

} // namespace

// The panes are built before initActions because it connects the Window-menu items to
// browserPane_, batchPane_ and settingsPane_.
MainWindow::MainWindow(AppContext& context, QtUserPort& port, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
    , port_(port)
    , launcher_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setWindowTitle(identity::kMainCaption);
    setWindowIcon(QIcon(context_.folders.asset(QStringLiteral("/icons/orvin.svg"))));
    setAcceptDrops(true);
    // Created before the port connections below, which all route through it.
    throttle_ = new UpdateThrottle(this);

    auto* splitter = new QSplitter(this);
    browserPane_ = buildBrowserPane();
    splitter->addWidget(browserPane_);
    splitter->addWidget(buildRightPane());
    // A 2:3 ratio: of any extra width, the browser pane takes two fifths and the right pane three.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);

    initActions();
    action(QStringLiteral("mnuStop"))->setEnabled(false); // until a run gives it something to halt
    initMenus();
    initToolbar();
    // A "Current Settings" box runs the command it mirrors, as its menu item does; it can be
    // clicked exactly when that command can run.
    for (const OptionMirror& mirror : kMirrors) {
        // Null for indicator -1 and for any key no box was registered under.
        QCheckBox* box = indicators_.value(mirror.indicator);
        QAction* command = action(QString::fromLatin1(mirror.action));
        if (!box)
            continue;
        // The box starts with the command's enabled state and then follows it, since
        // QAction::changed fires when setEnabled changes it.
        box->setEnabled(command->isEnabled());
        connect(command, &QAction::changed, box, [box, command] { box->setEnabled(command->isEnabled()); });
        // For a checkable command, trigger() flips its check and runs its handler; applyOptions
        // then resets both the box and the menu mark from context_.options, so the box shows the
        // option's real state even when the handler left it unchanged.
        connect(box, &QCheckBox::clicked, command, [this, command] {
            command->trigger();
            applyOptions();
        });
    }
    initFileOperations();
    initViewers(splitter);
    initDisguise();

    // Dialogs the port opens are parented to this window from here on.
    port_.setDialogParent(this);
    // What the start-up step logged before the window was there (a damaged settings store).
    for (const QString& entry : context_.status.text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        statusLog_->appendPlainText(printableText(entry));
    // Status lines go through the throttle, which hands them on in batches, rather than straight
    // into the log.
    connect(&port_, &QtUserPort::statusEntry, throttle_, &UpdateThrottle::statusLine);
    // Clearing the throttle as well as the log stops lines still waiting in it from reappearing
    // after the clear.
    connect(&port_, &QtUserPort::statusCleared_, this, [this] {
        throttle_->statusCleared();
        statusLog_->clear();
    });
    connect(&port_, &QtUserPort::progress, this, &MainWindow::showProgress);
    connect(&port_, &QtUserPort::percentText, throttle_, &UpdateThrottle::percentText);
    // One append per batch, with the batch's lines joined by newlines.
    connect(throttle_, &UpdateThrottle::showStatusLines, statusLog_,
        [this](const QStringList& lines) { statusLog_->appendPlainText(lines.join(u'\n')); });
    connect(throttle_, &UpdateThrottle::showProgress, progressBar_, &QProgressBar::setValue);
    connect(throttle_, &UpdateThrottle::showPercentText, percentLabel_, &QLabel::setText);
    connect(throttle_, &UpdateThrottle::showRunState, this, [this] {
        applyBatch();
        showMemoLogWork();
        showLastFiles();
    });
    connect(&port_, &QtUserPort::contentShown, this, &MainWindow::showRestoredContent);
    // Puts the marks and the batch view into their start state before load() reads the stored
    // settings and applies them again.
    applyOptions();
    applyBatch();
    resize(1220, 770);
}

// Registers the action under its name in actions_; QHash::insert replaces an earlier action with
// the same name, which stays a child of the window but is no longer reachable through action().
QAction* MainWindow::addAction(const QString& name, const QString& caption, bool checkable)
{
    auto* created = new QAction(caption, this);
    created->setObjectName(name);
    created->setCheckable(checkable);
    actions_.insert(name, created);
    return created;
}

// Creates every named command; those made without a connect here get no handler from this method.
void MainWindow::initActions()
{
    connect(addAction(QStringLiteral("mnuOpen"), QStringLiteral("&Open")), &QAction::triggered, this,
        &MainWindow::openFile);
    action(QStringLiteral("mnuOpen"))->setShortcut(QKeySequence::Open);
    connect(addAction(QStringLiteral("mnuSave"), QStringLiteral("Sav&e As..")), &QAction::triggered, this,
        &MainWindow::saveViewed);
    connect(addAction(QStringLiteral("mnuRememberPaths"), QStringLiteral("&Remember Paths"), true),
        &QAction::triggered, this, &MainWindow::rememberPaths);
    connect(addAction(QStringLiteral("mnuResetHostory"), QStringLiteral("&Clear Recent Files")),
        &QAction::triggered, this, &MainWindow::clearRecentFiles);
    connect(addAction(QStringLiteral("mnuProtectRcd"), QStringLiteral("&Protect Memo-log")),
        &QAction::triggered, this, &MainWindow::protectMemoLog);
    connect(addAction(QStringLiteral("mnuViewRcd"), QStringLiteral("View Memo-log")), &QAction::triggered,
        this, &MainWindow::viewMemoLog);
    connect(addAction(QStringLiteral("mnuDeleteRcd"), QStringLiteral("Delete &Memo-log")),
        &QAction::triggered, this, &MainWindow::deleteMemoLog);
    connect(addAction(QStringLiteral("mnuAutoDesc"), QStringLiteral("&Automatic"), true), &QAction::triggered,
        this, &MainWindow::automaticMemoLog);
    connect(addAction(QStringLiteral("mnuDescriptor"), QStringLiteral("&Manual"), true), &QAction::triggered,
        this, &MainWindow::manualMemoLog);
    connect(addAction(QStringLiteral("mnuExit"), QStringLiteral("E&xit")), &QAction::triggered, this,
        &MainWindow::exitProgram);
    action(QStringLiteral("mnuExit"))->setShortcut(QKeySequence::Quit);

    connect(addAction(QStringLiteral("mnuClearStat"), QStringLiteral("&Clear Status Report")),
        &QAction::triggered, this, &MainWindow::clearStatusReport);
    connect(addAction(QStringLiteral("mnuSelectAll"), QStringLiteral("Select &All")), &QAction::triggered,
        this, &MainWindow::selectAll);
    connect(addAction(QStringLiteral("mnuSelectNone"), QStringLiteral("&Select None")), &QAction::triggered,
        this, &MainWindow::selectNone);
    addAction(QStringLiteral("mnuCopy"), QStringLiteral("&Copy"));
    addAction(QStringLiteral("mnuMove"), QStringLiteral("&Move"));
    addAction(QStringLiteral("mnuDelete"), QStringLiteral("&Delete File(s)"));
    addAction(QStringLiteral("mnuFlush"), QStringLiteral("&Flush Memory"));

    // Both this Tools item and the list menu's "LmnuProcess" run the batch.
    connect(addAction(QStringLiteral("mnuEncrypth"), QStringLiteral("&Protect/Unprotect")),
        &QAction::triggered, this, &MainWindow::runBatch);
    addAction(QStringLiteral("mnuISF"), QStringLiteral("&Internet Share Format (ISF)"));
    addAction(QStringLiteral("mnuView"), QStringLiteral("&View"));
    connect(addAction(QStringLiteral("mnuStop"), QStringLiteral("&Halt - Abort"), true), &QAction::triggered,
        this, &MainWindow::haltBatch);
    connect(addAction(QStringLiteral("mnuMonitor"), QStringLiteral("Folder &Monitor"), true),
        &QAction::triggered, this, &MainWindow::switchMonitor);
    connect(addAction(QStringLiteral("mnuKeyFile"), QStringLiteral("&Key File"), true), &QAction::triggered,
        this, &MainWindow::switchKeyFile);
    addAction(QStringLiteral("tbDisguise"), tr("Disguise"));
    // Called here so that what it registers already exists when initMenus and initToolbar look up
    // names.
    initZsplit();
    addAction(QStringLiteral("tbDescribe"), tr("Describe"));

    // One checkable action per entry of menuLevels, named mnuSqlvl0, mnuSqlvl1 and so on;
    // levelActions_ keeps the same order, which chooseLevel, applyLevel and applyOptions rely on
    // when they index both lists with k.
    for (int k = 0; k < level::menuLevels().size(); ++k) {
        QAction* level = addAction(QStringLiteral("mnuSqlvl%1").arg(k), level::menuLevels()[k], true);
        connect(level, &QAction::triggered, this, [this, k] { chooseLevel(k); });
        levelActions_ << level;
    }
    connect(addAction(QStringLiteral("mnuStrong"), QStringLiteral("&Strong Protection"), true),
        &QAction::triggered, this, &MainWindow::switchStrong);

    // toggles and captions are parallel lists matched by index (nine entries each), so toggles[i]
    // gets captions[i]; a new toggle needs its caption at the same position.
    const QList<QPair<QString, Toggle>> toggles = {
        {QStringLiteral("mnuAutoShow"), Toggle::AutoShow},
        {QStringLiteral("mnuContainer"), Toggle::Container},
        {QStringLiteral("mnuConfirmDel"), Toggle::ConfirmDelete},
        {QStringLiteral("mnuAlertFinished"), Toggle::AlertFinished},
        {QStringLiteral("mnuClockIt"), Toggle::ClockIt},
        {QStringLiteral("mnuDeleteDone"), Toggle::DeleteWhenDone},
        {QStringLiteral("mnuThumbnails"), Toggle::Thumbnails},
        {QStringLiteral("mnuRestore"), Toggle::Restore},
        {QStringLiteral("LmnuRestore"), Toggle::Restore},
    };
    const QStringList captions
        = {QStringLiteral("&Auto Show"), QStringLiteral("Show in ") + identity::kMainCaption,
            QStringLiteral("Confirm &Delete"), QStringLiteral("Alert when &Finished"),
            QStringLiteral("Clock &it"), QStringLiteral("Delete when Done"),
            QStringLiteral("Show Th&umbnails"), QStringLiteral("&Restore"), QStringLiteral("&Restore")};
    for (qsizetype i = 0; i < toggles.size(); ++i) {
        const Toggle which = toggles[i].second;
        connect(addAction(toggles[i].first, captions[i], true), &QAction::triggered, this,
            [this, which] { toggle(which); });
    }
    addAction(QStringLiteral("mnuSettings"), QStringLiteral("&Options"));
    connect(addAction(QStringLiteral("mnuLoadBG"), QStringLiteral("Change Background")), &QAction::triggered,
        this, &MainWindow::changeBackground);

    // Each item starts checked, and unchecking it hides its pane through setVisible; the pane
    // pointers must already be set when this runs.
    const QList<QPair<QString, QWidget*>> panes = {
        {QStringLiteral("mnuMyComputer"), browserPane_},
        {QStringLiteral("mnuBatchWindow"), batchPane_},
        {QStringLiteral("mnuCtrlBox"), settingsPane_},
    };
    const QStringList paneCaptions
        = {QStringLiteral("&My Computer"), QStringLiteral("Batch &Window"), QStringLiteral("&Info Box")};
    for (qsizetype i = 0; i < panes.size(); ++i) {
        QAction* pane = addAction(panes[i].first, paneCaptions[i], true);
        pane->setChecked(true);
        connect(pane, &QAction::toggled, panes[i].second, &QWidget::setVisible);
    }
    addAction(QStringLiteral("mnuCloseAll"), QStringLiteral("Close &All Screens"));
    addAction(QStringLiteral("mnuTileH"), QStringLiteral("Tile &Horizontally"));
    addAction(QStringLiteral("mnuTileV"), QStringLiteral("Tile &Vertically"));
    addAction(QStringLiteral("mnuCascade"), QStringLiteral("&Cascade"));
    connect(addAction(QStringLiteral("mnuShowHelp"), QStringLiteral("&Help")), &QAction::triggered, this,
        &MainWindow::showHelp);
    action(QStringLiteral("mnuShowHelp"))->setShortcut(QKeySequence::HelpContents);

    connect(addAction(QStringLiteral("LmnuProcess"), QStringLiteral("&Standard Process")),
        &QAction::triggered, this, &MainWindow::runBatch);
    addAction(QStringLiteral("LmnuISF"), QStringLiteral("&Internet Share Format"));
    connect(addAction(QStringLiteral("LmnuFileTypes"), QStringLiteral("File T&ypes")), &QAction::triggered,
        this, &MainWindow::showFileTypes);
    addAction(QStringLiteral("LmnuCloseAll"), QStringLiteral("&Close Windows"));
    addAction(QStringLiteral("LmnuProperties"), QStringLiteral("&Properties"));
}

// Builds the menu bar and the list context menu from action names; an empty name in a list becomes
// a separator.
void MainWindow::initMenus()
{
    const auto fill = [this](QMenu* menu, const QStringList& names) {
        for (const QString& name : names) {
            if (name.isEmpty())
                menu->addSeparator();
            else
                menu->addAction(action(name));
        }
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    fill(file, {QStringLiteral("mnuOpen"), QStringLiteral("mnuSave"), QString()});
    recentMenu_ = file->addMenu(QStringLiteral("Recent &Files"));
    pathsMenu_ = file->addMenu(QStringLiteral("&Paths"));
    // The lists change under many commands; the menus show them as they are when opened.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::rebuildHistoryMenus);
    connect(pathsMenu_, &QMenu::aboutToShow, this, &MainWindow::rebuildHistoryMenus);
    fill(file,
        {QStringLiteral("mnuRememberPaths"), QStringLiteral("mnuResetHostory"), QString(),
            QStringLiteral("mnuProtectRcd"), QStringLiteral("mnuViewRcd"), QStringLiteral("mnuDeleteRcd")});
    fill(file->addMenu(QStringLiteral("&Memo log")),
        {QStringLiteral("mnuAutoDesc"), QStringLiteral("mnuDescriptor")});
    fill(file, {QString(), QStringLiteral("mnuRestore"), QString(), QStringLiteral("mnuExit")});

    fill(menuBar()->addMenu(QStringLiteral("&Edit")),
        {QStringLiteral("mnuSelectAll"), QStringLiteral("mnuSelectNone"), QString(),
            QStringLiteral("mnuCopy"), QStringLiteral("mnuMove"), QStringLiteral("mnuDelete"), QString(),
            QStringLiteral("mnuFlush"), QStringLiteral("mnuClearStat")});
    fill(menuBar()->addMenu(QStringLiteral("&Tools")),
        {QStringLiteral("mnuEncrypth"), QStringLiteral("mnuISF"), QStringLiteral("mnuView"),
            QStringLiteral("mnuStop"), QString(), QStringLiteral("mnuMonitor"), QStringLiteral("mnuKeyFile"),
            QString(), QStringLiteral("mnuSpliter")});
    // The level items are not in an exclusive group; chooseLevel and applyLevel keep only one of
    // them checked.
    QMenu* security = menuBar()->addMenu(QStringLiteral("Securit&y"));
    security->addActions(levelActions_);
    security->addSeparator();
    security->addAction(action(QStringLiteral("mnuStrong")));
    fill(menuBar()->addMenu(QStringLiteral("&Preferences")),
        {QStringLiteral("mnuAutoShow"), QStringLiteral("mnuContainer"), QStringLiteral("mnuConfirmDel"),
            QStringLiteral("mnuAlertFinished"), QStringLiteral("mnuClockIt"), QStringLiteral("mnuDeleteDone"),
            QStringLiteral("mnuThumbnails"), QString(), QStringLiteral("mnuSettings"),
            QStringLiteral("mnuLoadBG")});
    fill(menuBar()->addMenu(QStringLiteral("&Window")),
        {QStringLiteral("mnuMyComputer"), QStringLiteral("mnuBatchWindow"), QStringLiteral("mnuCtrlBox"),
            QString(), QStringLiteral("mnuCloseAll"), QStringLiteral("mnuTileH"), QStringLiteral("mnuTileV"),
            QStringLiteral("mnuCascade")});
    fill(menuBar()->addMenu(QStringLiteral("&Help")), {QStringLiteral("mnuShowHelp")});

    // A context menu that is not in the menu bar; it shares "mnuSelectAll" and "mnuSelectNone"
    // with the Edit menu, so both menus show the same actions.
    listMenu_ = new QMenu(QStringLiteral("ListMenu"), this);
    fill(listMenu_,
        {QStringLiteral("LmnuProcess"), QStringLiteral("LmnuISF"), QStringLiteral("LmnuFileTypes"), QString(),
            QStringLiteral("mnuSelectAll"), QStringLiteral("mnuSelectNone"), QString(),
            QStringLiteral("LmnuCloseAll"), QStringLiteral("LmnuRestore"), QStringLiteral("LmnuProperties")});
}

void MainWindow::initToolbar()
{
    // key names both the icon file and the value stored as the action's data; fallback is the
    // style icon used when that file is missing.
    struct Button {
        const char* key;
        const char* action;
        const char* label;
        QStyle::StandardPixmap fallback;
    };
    const Button buttons[] = {
        {"protect", "mnuEncrypth", "Protect", QStyle::SP_DialogApplyButton},
        {"disguise", "tbDisguise", "Disguise", QStyle::SP_TitleBarMinButton},
        {"halt", "mnuStop", "Halt", QStyle::SP_BrowserStop},
        {"view", "mnuView", "View", QStyle::SP_FileDialogContentsView},
        {"split", "tbSplit", "Zsplit", QStyle::SP_FileDialogListView},
        {"describe", "tbDescribe", "Describe", QStyle::SP_FileDialogDetailedView},
        {"mycomp", "mnuMyComputer", "My Computer", QStyle::SP_ComputerIcon},
        {"properties", "mnuCtrlBox", "Info Box", QStyle::SP_FileDialogInfoView},
        {"delete", "mnuDelete", "Delete", QStyle::SP_TrashIcon},
    };
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar2"));
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(28, 28));
    for (const Button& button : buttons) {
        QAction* command = action(QString::fromLatin1(button.action));
        // One drawn set, so that every button has the same size and style whatever the
        // desktop's icon theme holds; the style's own icon where the set is missing.
        const QString drawn = context_.folders.asset(
            QStringLiteral("/icons/toolbar/") + QString::fromLatin1(button.key) + QStringLiteral(".svg"));
        // For key "halt", the drawn icon is asset("/icons/toolbar/halt.svg"); if that file does
        // not exist, the style's SP_BrowserStop is used.
        command->setIcon(platform::exists(drawn) ? QIcon(drawn) : style()->standardIcon(button.fallback));
        command->setIconText(QString::fromLatin1(button.label));
        // The toolbar key is kept in the action's data.
        command->setData(QString::fromLatin1(button.key));
        // A menu shows a checkable item's icon in place of its check mark.
        command->setIconVisibleInMenu(!command->isCheckable());
        bar->addAction(command);
    }
    // Every toolbar button also counts as activity through toolbarClicked.
    connect(bar, &QToolBar::actionTriggered, this, &MainWindow::toolbarClicked);
}

// Returns 0 only when the default background picture cannot be set, and nullopt otherwise; the
// steps after that point report no failure.
std::optional<int> MainWindow::load()
{
    if (!background_->setPicture(context_.folders.asset(QStringLiteral("/bg/default.jpg"))))
        return 0;
    // The recent files are loaded first, then the stored settings, and the name fallbacks only
    // after those settings are in place.
    context_.recentFiles.load(context_.recentFilesPath());
    loadSettingsAtStart(context_);
    applyNameSettingFallbacks(context_);
    // A stored background replaces the default; if it cannot be shown, its return value is ignored
    // and the default stays.
    if (!context_.backgroundPath.isEmpty())
        background_->setPicture(context_.backgroundPath);
    markMemoLogState(context_);
    // The memo-log menu caption comes from the state markMemoLogState just set.
    action(QStringLiteral("mnuProtectRcd"))->setText(context_.memoLog.caption);
    context_.markActivity();
    applyOptions();
    applyLevel();
    rebuildHistoryMenus();
    // With no stored browser folder, the browser opens at the home folder.
    showFolder(context_.browserFolder.isEmpty() ? QDir::homePath() : context_.browserFolder);
    context_.status.appendStatus(text::welcome(identity::kAppTitle));
    return std::nullopt;
}

// Selects the drive whose item data is the folder's volume root (findData gives -1 when none
// matches, and the combo is left as it is), records the folder in the context, opens the tree down
// to it and refreshes the batch view.
void MainWindow::showFolder(const QString& folder)
{
    const int drive = drives_->findData(platform::volumeRootOf(folder));
    if (drive >= 0)
        drives_->setCurrentIndex(drive);
    changeFolder(context_, folder);
    revealFolder(folder);
    applyBatch();
}

// Example with "/a/b/c": "/" is expanded, then "/a", then "/a/b", and finally "/a/b/c" is
// selected; the last folder itself is not expanded.
void MainWindow::revealFolder(const QString& folder)
{
    // Each expanded parent loads its children, and its directoryLoaded brings us back here
    // to go one level deeper.
    const QString shown = platform::qtFormOf(folder);
    QString ancestor;
    for (const QString& part : shown.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // An empty ancestor stands for the root "/".
        const QModelIndex parent = folderModel_->index(ancestor.isEmpty() ? QStringLiteral("/") : ancestor);
        // That level is not loaded yet; a later pass, started when it has loaded, goes further.
        if (!parent.isValid())
            return;
        folders_->expand(parent);
        ancestor += QLatin1Char('/') + part;
    }
    const QModelIndex index = folderModel_->index(shown);
    if (!index.isValid())
        return;
    folders_->setCurrentIndex(index);
    folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// --- key, level and toggles ---------------------------------------------------------------

void MainWindow::passwordChanged()
{
    // The old password is wiped before the engine's copy is replaced with the field's text.
    secure::wipe(context_.engine.password);
    context_.engine.password = password_->text();
    forgetStrongKeysWithoutPassword(context_);
    // "Protect" is available only when the batch holds paths and the key is not empty.
    context_.batch.commands.protect = !context_.batch.list.paths().isEmpty() && !password_->text().isEmpty();
    applyCommands();
    context_.markActivity();
}

// Plays the toggle sound and switches the key field between showing the text and masking it.
void MainWindow::showKeyText(bool shown)
{
    playSound(context_.port, context_.folders, Sound::Toggle);
    password_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

// Unchecks every level item except the chosen one, since the menu does not do this itself, and
// stores that level's text as the setting.
void MainWindow::chooseLevel(int index)
{
    for (int k = 0; k < levelActions_.size(); ++k) {
        if (k != index)
            levelActions_[k]->setChecked(false);
    }
    context_.settings.securityLevel = level::menuLevels()[index];
    showLevel();
}

// A left click steps the level up and a right click steps it down; level::next is given keyFile so
// that key-file mode limits the choice. The sound plays before the button is checked, so another
// button plays it without changing the level.
void MainWindow::clickLevel(Qt::MouseButton button)
{
    // The run's records name the level its files went out at.
    if (running())
        return;
    playSound(context_.port, context_.folders, Sound::Toggle);
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const auto step = button == Qt::LeftButton ? level::Step::Up : level::Step::Down;
    context_.settings.securityLevel
        = level::next(context_.settings.securityLevel, step, context_.options.keyFile);
    applyLevel();
}

// Checks only the menu item whose index menuIndex gives for the stored level, then updates the
// label and the engine.
void MainWindow::applyLevel()
{
    const int checked = level::menuIndex(context_.settings.securityLevel);
    for (int k = 0; k < levelActions_.size(); ++k)
        levelActions_[k]->setChecked(k == checked);
    showLevel();
}

// The engine reads the label, not SecurityLevel, to decide whether the password is reversed.
void MainWindow::showLevel()
{
    // While strong protection is on the label shows the strong text, but the engine's levelLabel
    // still gets the stored level.
    level_->setText(context_.options.strong ? text::kStrongLevel : context_.settings.securityLevel);
    context_.engine.levelLabel = context_.settings.securityLevel;
}

// Strong protection replaces the levels for the files protected while it is on; restoring
// needs no switch, since a strong file says what it is.
void MainWindow::switchStrong()
{
    // Flips the option and logs the new state; applyOptions refreshes the marks and showLevel
    // refreshes the label.
    context_.options.strong = !context_.options.strong;
    context_.status.appendStatus(context_.options.strong ? text::kStrongOn : text::kStrongOff);
    context_.markActivity();
    applyOptions();
    showLevel();
}

void MainWindow::toggle(Toggle which)
{
    // flip changes the option and writes to the status log; applyOptions then brings every mark in
    // line with the result.
    flip(which, context_.options, context_.status);
    applyOptions();
}

// Writes every kMirrors entry to its menu mark and its box, if it has one. While a run holds the
// commands the level items are left alone, since running() means their enabled states are being
// held in enabledBeforeRun_.
void MainWindow::applyOptions()
{
    for (const OptionMirror& mirror : kMirrors) {
        const bool on = context_.options.*mirror.option;
        action(QString::fromLatin1(mirror.action))->setChecked(on);
        if (QCheckBox* box = indicators_.value(mirror.indicator))
            box->setChecked(on);
    }
    // In key-file mode only the levels a key file works at can be chosen.
    if (!running()) {
        for (int k = 0; k < levelActions_.size(); ++k)
            levelActions_[k]->setEnabled(
                !context_.options.keyFile || level::isKeyFileLevel(level::menuLevels()[k]));
    }
}

// The click sound came before the command (initFileOperations).
void MainWindow::toolbarClicked()
{
    context_.markActivity();
}

// --- other commands -----------------------------------------------------------------------

void MainWindow::clearStatusReport()
{
    // Clears the status report text kept in the context.
    context_.status.clear();
}

void MainWindow::showHelp()
{
    // The help page's path comes from the assets folder.
    const QString page = context_.folders.asset(QStringLiteral("/Help/help.html"));
    // Without a desktop to open it, the page is shown here rather than not at all.
    if (!launcher_(QUrl::fromLocalFile(page))) {
        // A window with no parent that deletes itself when closed; closeEvent closes it with the
        // other top-level windows.
        auto* viewer = new QTextBrowser;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName(QStringLiteral("helpViewer"));
        viewer->setOpenExternalLinks(true);
        viewer->setSource(QUrl::fromLocalFile(page));
        // Uses the page's HTML title, or the file path when the page has none.
        viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? page : viewer->documentTitle());
        viewer->resize(760, 560);
        viewer->show();
    }
    // Adds 2 to the stored HelpRead count on each call: a stored "3" becomes "5", written in its
    // shortest decimal form.
    const double read = convert::numericValue(context_.store.getAppValue(names::HelpRead));
    context_.store.setAppValue(names::HelpRead, convert::shortestDecimal(read + 2));
}

void MainWindow::changeBackground()
{
    // The file dialog starts in the folder that holds the default background.
    FileRequest request;
    request.title = text::kLoadBackgroundTitle;
    request.folder = QFileInfo(context_.folders.asset(QStringLiteral("/bg/default.jpg"))).absolutePath();
    request.pattern = tr("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)");
    const QString path = context_.port.chooseFile(request);
    // Cancelled, or not a picture: the background stays as it is.
    if (path.isEmpty() || !background_->setPicture(path))
        return;
    // The path is kept both in the context and in the store under DefaultBG.
    context_.backgroundPath = path;
    context_.store.setAppValue(names::DefaultBG, path);
}

// Only the main bar's progress is shown here, through the throttle; other bars are ignored.
void MainWindow::showProgress(ProgressBar bar, int percent)
{
    if (bar == ProgressBar::Main)
        throttle_->progress(percent);
}

// --- shutdown -----------------------------------------------------------------------------

void MainWindow::exitProgram()
{
    // The closing suffix is shown in the title and logged; yield gives the port a chance to show
    // that before close(), which can still be refused in closeEvent.
    setWindowTitle(windowTitle() + text::kClosingSuffix);
    context_.status.appendStatus(windowTitle());
    context_.port.yield();
    close();
}

// Checks run in this order: a running batch defers the close, the memo-log check can cancel it,
// and only after both come the password scrub, the shutdown step and closing the other windows.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // The run's files are open in the engine: the run ends after the current file and
    // closes the window then (a termination signal comes this way too).
    if (running()) {
        event->ignore();
        // The message is logged only once, even if closing is asked for again during the same run.
        if (!context_.batch.closeRequested)
            context_.status.appendStatus(text::closesAfterFile(identity::kAppTitle));
        context_.batch.closeRequested = true;
        return;
    }
    if (memoLogShutdownCheck(context_) == CloseDecision::Cancel) {
        event->ignore();
        // After a cancel, focus goes back to the key field.
        password_->setFocus();
        return;
    }
    scrubPassword();
    finishShutdown(context_);
    // Any other visible top-level window, such as a help viewer, closes with this one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    event->accept();
}

// Setting the text colour to the base colour keeps the contents of both fields invisible while
// they are overwritten.
void MainWindow::scrubPassword()
{
    for (QWidget* field : {static_cast<QWidget*>(password_), static_cast<QWidget*>(lastFile_)}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, palette.color(QPalette::Base));
        field->setPalette(palette);
    }
    QRandomGenerator& random = *QRandomGenerator::global();
    // Once the field holds the next text, `previous` is the last holder of the old buffer, so
    // wiping it overwrites the password itself rather than a copy.
    for (int round = 0; round <= kScrubRounds; ++round) {
        QString previous = password_->text();
        password_->setText(round < kScrubRounds ? scrubRound(previous, random) : QString());
        secure::wipe(previous);
    }
    // The last-file box is emptied after the key field has been scrubbed.
    lastFile_->clear();
}

} // namespace orvin::ui
