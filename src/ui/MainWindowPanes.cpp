// The main window's panes: built once by the constructor.
#include "ui/MainWindow.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/Sounds.h"
#include "batch/BatchList.h"
#include "batch/BrowserCommands.h"
#include "platform/QtNames.h"
#include "ui/BatchListModel.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace orvin::ui {
namespace {

// Creates a titled group box parented to the given widget; callers give it a layout and contents.
QGroupBox* group(const QString& title, QWidget* parent)
{
    return new QGroupBox(title, parent);
}

// Where the "Current Settings" boxes sit, by element number.
struct IndicatorCaption {
    // Element number; it becomes the suffix of the box's object name and its key in indicators_.
    int element;
    const char* caption;
};
// Element 7 has no entry, so the twelve boxes carry names Check3_0 to Check3_12 without Check3_7,
// and their grid positions follow list order, not element numbers.
constexpr IndicatorCaption kIndicators[] = {
    {0, "Auto Show"},
    {1, "Show in Orvin"},
    {2, "Confirm Delete"},
    {3, "Remember Paths"},
    {4, "Alert when Finished"},
    {5, "Clock it"},
    {6, "Key File"},
    {8, "Folder Monitor"},
    {9, "Restore"},
    {10, "Delete when Done"},
    {11, "Recorder"},
    {12, "Strong Protection"},
};

} // namespace

// Builds the left pane and stores its widgets in members (drives_, folders_, folderModel_,
// fileTypes_, fileModel_, fileList_, checkAll_, infoLine_) that other MainWindow methods use, so
// it must run before any of them.
QWidget* MainWindow::buildBrowserPane()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("browserPane"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(6, 6, 6, 6);

    // The drive box fills itself through fillVolumes; refill here gives it its first contents.
    drives_ = new RefreshingComboBox(fillVolumes, pane);
    drives_->setObjectName(QStringLiteral("Drive1"));
    drives_->refill();
    connect(drives_, &QComboBox::activated, this, &MainWindow::changeDrive);

    const FolderTree tree = makeFolderTree(this, pane);
    folderModel_ = tree.model;
    folders_ = tree.view;
    connect(folders_, &QTreeView::clicked, this, &MainWindow::folderChosen);
    // Folders load in the background: open the way to the current folder as its parents'
    // children arrive.
    connect(folderModel_, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        // An invalid parent index gives an empty path, which the next test skips.
        const QString loaded = folderModel_->filePath(parent);
        const QString current = context_.batch.list.folder();
        // The current folder is revealed only when its Qt-form path starts with the loaded
        // folder's path, that is, when the newly listed children lie on the way to it.
        if (!loaded.isEmpty() && platform::qtFormOf(current).startsWith(BatchList::pathIn(loaded, QString())))
            revealFolder(current);
    });
    // Rows sorted in later can push the current folder out of sight.
    connect(folderModel_, &QFileSystemModel::layoutChanged, this,
        [this] { folders_->scrollTo(folders_->currentIndex(), QAbstractItemView::PositionAtCenter); });
    // activated also covers keyboard activation, so choosing a folder does not need the mouse.
    connect(folders_, &QTreeView::activated, this, &MainWindow::folderChosen);

    fileTypes_ = new RefreshingComboBox(
        [this](QComboBox& box) {
            box.clear();
            box.addItems(fileTypeChoices(context_.folders.asset(QStringLiteral("/filetypes.dat"))));
        },
        pane);
    fileTypes_->setObjectName(QStringLiteral("Combo3"));
    // Until the filler runs, "*.*" is the only choice; each refill clears the box and reloads the
    // choices from filetypes.dat.
    fileTypes_->addItem(QStringLiteral("*.*"));
    fileTypes_->setToolTip(tr("Show only files of one type"));
    // The box keeps room for at least six characters and an icon rather than growing to its
    // longest entry.
    fileTypes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fileTypes_->setMinimumContentsLength(6);
    connect(fileTypes_, &QComboBox::activated, this, &MainWindow::fileTypeChosen);

    fileModel_ = new BatchListModel(context_.batch.list, this);
    fileList_ = new QListView(pane);
    fileList_->setObjectName(QStringLiteral("List1"));
    fileList_->setModel(fileModel_);
    // The model is handed the view's selection model so that it can read and set which rows are
    // selected.
    fileModel_->setSelectionModel(fileList_->selectionModel());
    // Every row is an icon and a name: the list lays out thousands without measuring each.
    fileList_->setUniformItemSizes(true);
    // In MultiSelection each click toggles one row without a modifier key, which makes rows act as
    // checkboxes.
    fileList_->setSelectionMode(QAbstractItemView::MultiSelection);
    fileList_->setContextMenuPolicy(Qt::CustomContextMenu);
    fileList_->setAlternatingRowColors(true);
    // Queued, so listSelectionChanged runs only after the view has finished handling the click
    // that changed the selection.
    connect(fileList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &MainWindow::listSelectionChanged, Qt::QueuedConnection);
    connect(fileList_, &QListView::customContextMenuRequested, this, &MainWindow::listMenu);

    auto* thumbnails = new QCheckBox(QStringLiteral("Show Thumbnails"), pane);
    thumbnails->setObjectName(QStringLiteral("Check2_0"));
    // Disabled here; initViewers finds the box by its name Check2_0, enables it and ties it to the
    // mnuThumbnails command, so this name must stay in step with that lookup.
    thumbnails->setEnabled(false);
    checkAll_ = new QCheckBox(QStringLiteral("Check/Uncheck All"), pane);
    checkAll_->setObjectName(QStringLiteral("Check2_1"));
    // clicked fires only on a user click, not on setChecked, so updating the box from code never
    // selects or clears the whole list.
    connect(checkAll_, &QCheckBox::clicked, this, [this](bool checked) {
        playSound(context_.port, context_.folders, Sound::Toggle);
        if (checked)
            selectAll();
        else
            selectNone();
    });
    auto* checks = new QHBoxLayout;
    checks->addWidget(checkAll_);
    checks->addWidget(thumbnails);
    checks->addStretch();

    infoLine_ = new QLabel(pane);
    infoLine_->setObjectName(QStringLiteral("Label1"));
    infoLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* folderLabel = new QLabel(tr("&Folders"), pane);
    folderLabel->setBuddy(folders_);
    auto* fileLabel = new QLabel(tr("F&iles"), pane);
    fileLabel->setBuddy(fileList_);
    layout->addWidget(drives_);
    layout->addWidget(folderLabel);
    // Stretch factors 2 and 3 share extra height between the folder tree and the file list in a
    // 2:3 ratio.
    layout->addWidget(folders_, 2);
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(fileLabel);
    filesRow->addStretch();
    filesRow->addWidget(fileTypes_);
    layout->addLayout(filesRow);
    layout->addWidget(fileList_, 3);
    layout->addLayout(checks);
    layout->addWidget(infoLine_);
    return pane;
}

QWidget* MainWindow::buildKeyPane()
{
    // Parented to background_, so buildRightPane has to create background_ before calling this.
    auto* box = group(tr("Key"), background_);
    auto* layout = new QGridLayout(box);
    password_ = new QLineEdit(box);
    password_->setObjectName(QStringLiteral("Text1"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(tr("Type the password"));
    password_->setToolTip(tr("The password that protects and restores the batch"));
    password_->setClearButtonEnabled(true);
    connect(password_, &QLineEdit::textChanged, this, &MainWindow::passwordChanged);
    auto* show = new QCheckBox(QStringLiteral("Show/Hide Key Text"), box);
    show->setObjectName(QStringLiteral("Check1"));
    connect(show, &QCheckBox::toggled, this, &MainWindow::showKeyText);

    // The label starts at "Low"; clickLevel handles both mouse buttons as the tooltip describes.
    level_ = new ClickLabel(QStringLiteral("Low"), box);
    level_->setObjectName(QStringLiteral("Label4"));
    level_->setAlignment(Qt::AlignCenter);
    level_->setMinimumWidth(72);
    level_->setCursor(Qt::PointingHandCursor);
    level_->setToolTip(tr("Left click: next level. Right click: previous level."));
    level_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; border: 1px solid palette(mid);"
                                         " border-radius: 4px; padding: 3px 8px;"
                                         " background: palette(base); }"));
    connect(level_, &ClickLabel::clicked, this, &MainWindow::clickLevel);

    layout->addWidget(password_, 0, 0, 1, 2);
    layout->addWidget(show, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Security Level"), box), 0, 2, Qt::AlignRight);
    layout->addWidget(level_, 0, 3);
    // Only the password column stretches, so the level label keeps its minimum width of 72.
    layout->setColumnStretch(0, 1);
    return box;
}

QWidget* MainWindow::buildSettingsPane()
{
    auto* box = group(QStringLiteral("Current Settings"), background_);
    box->setObjectName(QStringLiteral("settingsPane"));
    auto* layout = new QGridLayout(box);
    // Running position in the grid, separate from the element number.
    int at = 0;
    for (const IndicatorCaption& indicator : kIndicators) {
        auto* check = new QCheckBox(QString::fromLatin1(indicator.caption), box);
        // Named after the element, not the position, so "Folder Monitor" is Check3_8 although it
        // is the eighth box created.
        check->setObjectName(QStringLiteral("Check3_%1").arg(indicator.element));
        // The boxes only display settings, so they are kept out of keyboard focus.
        check->setFocusPolicy(Qt::NoFocus);
        // Keyed by element number; lookups for element 7 find nothing.
        indicators_.insert(indicator.element, check);
        // Fills column by column, four rows deep: at 0 to 3 go to column 0, at 4 ("Alert when
        // Finished") goes to row 0, column 1, and the twelve entries end in column 2.
        layout->addWidget(check, at % 4, at / 4);
        ++at;
    }
    return box;
}

QWidget* MainWindow::buildBatchPane()
{
    auto* box = group(tr("Batch"), background_);
    box->setObjectName(QStringLiteral("batchPane"));
    auto* layout = new QGridLayout(box);
    lastFile_ = new QComboBox(box);
    lastFile_->setObjectName(QStringLiteral("Combo1"));
    findBox_ = new QComboBox(box);
    findBox_->setObjectName(QStringLiteral("Combo2"));
    // Editable, so the person can type a name or extension; openSearch passes currentText to the
    // search window.
    findBox_->setEditable(true);
    findBox_->lineEdit()->setPlaceholderText(tr("File name or extension"));
    findButton_ = new QPushButton(QStringLiteral("&Find"), box);
    findButton_->setObjectName(QStringLiteral("Command2"));
    connect(findButton_, &QPushButton::clicked, this, &MainWindow::openSearch);
    lamp_ = new QLabel(box);
    lamp_->setObjectName(QStringLiteral("Led"));
    lamp_->setFixedSize(18, 18);
    layout->addWidget(new QLabel(QStringLiteral("Last File Processed"), box), 0, 0);
    layout->addWidget(lastFile_, 0, 1, 1, 2);
    layout->addWidget(lamp_, 0, 3);
    layout->addWidget(new QLabel(tr("Find"), box), 1, 0);
    layout->addWidget(findBox_, 1, 1);
    layout->addWidget(findButton_, 1, 2);
    layout->setColumnStretch(1, 1);
    return box;
}

QWidget* MainWindow::buildStatusPane()
{
    auto* box = group(tr("Status"), background_);
    auto* layout = new QGridLayout(box);
    statusLog_ = new QPlainTextEdit(box);
    statusLog_->setObjectName(QStringLiteral("Text2"));
    statusLog_->setReadOnly(true);
    statusLog_->setFont(QFont(QStringLiteral("Arial")));
    // Keeps at least five lines of the log visible, whatever size the window is given.
    statusLog_->setMinimumHeight(statusLog_->fontMetrics().lineSpacing() * 5);
    // The log follows its newest line, also after the panes above it change size, unless the
    // person has scrolled up to read.
    QScrollBar* scroll = statusLog_->verticalScrollBar();
    // Shared by both lambdas, so the flag lives as long as either connection.
    auto following = std::make_shared<bool>(true);
    // Following is true only while the bar sits at its maximum; scrolling up by even one step
    // turns it off, and scrolling back to the bottom turns it on again.
    connect(scroll, &QScrollBar::valueChanged, statusLog_,
        [scroll, following](int value) { *following = value == scroll->maximum(); });
    // When new lines or a resize grow the range, a following log jumps to the new maximum; that
    // emits valueChanged with value equal to maximum, so following stays true.
    connect(scroll, &QScrollBar::rangeChanged, statusLog_, [scroll, following](int, int maximum) {
        if (*following)
            scroll->setValue(maximum);
    });
    progressBar_ = new QProgressBar(box);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar shows percentages, 0 to 100.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    // Starts with the status's current percent text, so a pane built mid-run is not blank.
    percentLabel_ = new QLabel(context_.status.percentText(), box);
    percentLabel_->setObjectName(QStringLiteral("Label3"));
    percentLabel_->setMinimumWidth(40);
    percentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(statusLog_, 0, 0, 1, 3);
    layout->addWidget(progressBar_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Percentaje Done"), box), 1, 1);
    layout->addWidget(percentLabel_, 1, 2);
    layout->setColumnStretch(0, 1);
    return box;
}

QWidget* MainWindow::buildRightPane()
{
    // Assigned first because the key, settings, batch and status panes are all parented to
    // background_.
    background_ = new PicturePane(this);
    background_->setObjectName(QStringLiteral("background"));
    // Cards over the picture: the panes stay readable whatever picture is chosen.
    background_->setStyleSheet(QStringLiteral(
        "QGroupBox { background: rgba(255, 255, 255, 220); border: 1px solid rgba(30, 50, 70, 70);"
        " border-radius: 8px; margin-top: 0; padding: 28px 8px 8px 8px; }"
        "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; left: 12px;"
        " top: 7px; color: #1f3f5f; font-weight: bold; }"));
    auto* layout = new QVBoxLayout(background_);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    QWidget* keyPane = buildKeyPane();
    settingsPane_ = buildSettingsPane();
    batchPane_ = buildBatchPane();
    // These panes keep the height their rows need; the status log takes what is left, and the
    // window cannot be made so small that rows overlap.
    for (QWidget* pane : {keyPane, settingsPane_, batchPane_}) {
        // Only the vertical policy becomes Fixed; the horizontal one is kept as it was.
        pane->setSizePolicy(pane->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        layout->addWidget(pane);
    }
    // The only stretch factor in this layout, so every bit of spare height goes to the status
    // pane.
    layout->addWidget(buildStatusPane(), 1);
    return background_;
}

} // namespace orvin::ui
