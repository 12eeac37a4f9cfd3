/*
 * Runs a keyword search over one drive or all drives on a BackgroundSearch and lists the found
 * files in a FoundListModel, as a non-modal dialog. scan prepares the results through beginScan
 * and starts the search; batches come back through arrived, and finished or stop return the
 * controls to idle through setScanning. A right click on a result offers to show it, which
 * showFound routes either to nothing more or to one of the viewers passed in. Each way of closing
 * ends in done, which stops any scan and hands the selected paths on through takeSelected.
 */
#include "ui/SearchWindow.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/Volumes.h"
#include "ui/FoundListModel.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace orvin::ui {

SearchWindow::SearchWindow(AppContext& context, Viewers viewers, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , viewers_(std::move(viewers))
    , model_(new FoundListModel(this))
{
    setObjectName(QStringLiteral("srchForm"));
    setWindowTitle(text::kSearchTitle);
    setModal(false);

    keyword_ = new QComboBox(this);
    keyword_->setObjectName(QStringLiteral("Combo1"));
    keyword_->setEditable(true);
    // Return does not add the typed text; scan inserts a new keyword at the top itself and skips
    // one already listed.
    keyword_->setInsertPolicy(QComboBox::NoInsert);
    keyword_->setMinimumWidth(320);
    drives_ = new RefreshingComboBox(fillVolumes, this);
    drives_->setObjectName(QStringLiteral("Drive1"));
    // Filled at once, so openWith can look a drive up by its root before the window is first
    // shown.
    drives_->refill();
    exact_ = new QCheckBox(QStringLiteral("Exact match"), this);
    exact_->setObjectName(QStringLiteral("Check1"));
    matchExtension_ = new QCheckBox(QStringLiteral("Match extension"), this);
    matchExtension_->setObjectName(QStringLiteral("Check2"));
    allDrives_ = new QCheckBox(QStringLiteral("All Drives"), this);
    allDrives_->setObjectName(QStringLiteral("Check3"));

    scan_ = new QPushButton(QStringLiteral("&Scan"), this);
    scan_->setObjectName(QStringLiteral("Command1"));
    stop_ = new QPushButton(QStringLiteral("&Stop"), this);
    stop_->setObjectName(QStringLiteral("Command2"));
    clear_ = new QPushButton(QStringLiteral("&Clear"), this);
    clear_->setObjectName(QStringLiteral("Command3"));
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command4"));
    // Without auto-default buttons, Return in the keyword box reaches scan only through the
    // returnPressed connection below.
    for (QPushButton* button : {scan_, stop_, clear_, exit})
        button->setAutoDefault(false);

    results_ = new QListView(this);
    results_->setObjectName(QStringLiteral("List1"));
    results_->setModel(model_);
    results_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    results_->setUniformItemSizes(true);
    results_->setContextMenuPolicy(Qt::CustomContextMenu);
    status_ = new QLabel(text::kSearchReady, this);
    status_->setObjectName(QStringLiteral("Label1"));
    status_->setMinimumWidth(200);
    busy_ = new QProgressBar(this);
    busy_->setObjectName(QStringLiteral("Image3"));
    // A range of 0 to 0 makes the bar busy with no end shown, because the number of folders a scan
    // will visit is not known.
    busy_->setRange(0, 0); // no end known: the bar runs to and fro
    busy_->setTextVisible(false);
    busy_->setFixedWidth(90);
    QSizePolicy keepPlace = busy_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the list does not jump when a scan starts or ends
    busy_->setSizePolicy(keepPlace);
    busy_->hide();

    menu_ = new QMenu(QStringLiteral("Menu"), this);
    QAction* show = menu_->addAction(QStringLiteral("Show"));
    show->setObjectName(QStringLiteral("mnushow"));
    QAction* close = menu_->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuClose"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("keyword"), this), 0, 0);
    layout->addWidget(keyword_, 0, 1, 1, 3);
    layout->addWidget(new QLabel(tr("Drive"), this), 1, 0);
    layout->addWidget(drives_, 1, 1);
    layout->addWidget(allDrives_, 1, 2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(exact_);
    checks->addWidget(matchExtension_);
    checks->addStretch();
    layout->addLayout(checks, 2, 1, 1, 3);
    layout->addWidget(results_, 3, 0, 1, 4);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(busy_);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {scan_, stop_, clear_, exit})
        buttons->addWidget(button);
    layout->addLayout(buttons, 5, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    resize(640, 460);

    connect(scan_, &QPushButton::clicked, this, &SearchWindow::scan);
    connect(keyword_->lineEdit(), &QLineEdit::returnPressed, this, &SearchWindow::scan);

    connect(stop_, &QPushButton::clicked, this, &SearchWindow::stop);
    connect(clear_, &QPushButton::clicked, this, &SearchWindow::clear);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // While All Drives is checked the single drive choice is greyed out, and searchRoots is given
    // the flag instead.
    connect(allDrives_, &QCheckBox::toggled, drives_, &QWidget::setDisabled);
    connect(results_, &QListView::customContextMenuRequested, this, &SearchWindow::resultMenu);
    connect(show, &QAction::triggered, this, &SearchWindow::showResult);
    connect(close, &QAction::triggered, this, &QDialog::close);
    connect(&search_, &BackgroundSearch::found, this, &SearchWindow::arrived);
    connect(&search_, &BackgroundSearch::finished, this, &SearchWindow::finished);
    // Starts idle. From here stop_'s enabled state mirrors whether a scan runs, which setScanning
    // compares against to emit scanningChanged only on a real change.
    setScanning(false);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::openWith(const QString& keyword, const QString& folder)
{
    // A scan under way keeps the keyword and drive it was started with.
    if (!search_.running()) {
        keyword_->setEditText(keyword);
        // findData gives -1 when the folder's root is not among the listed drives, and the current
        // drive is then left as it is.
        const int drive = drives_->findData(platform::volumeRootOf(folder));
        if (drive >= 0)
            drives_->setCurrentIndex(drive);
    }
    show();
    raise();
    activateWindow();
    keyword_->setFocus();
}

MatchMode SearchWindow::mode() const
{
    if (exact_->isChecked())
        return MatchMode::Exact;
    return matchExtension_->isChecked() ? MatchMode::MatchExtension : MatchMode::Contains;
}

void SearchWindow::scan()
{
    // An empty keyword is contained in every name: the scan lists every file.
    const QString keyword = keyword_->currentText();
    // A second scan cannot start while one runs; the keyword box and Scan button are disabled
    // then, but Return may still arrive.
    if (search_.running())
        return;
    const QStringList roots = searchRoots(allDrives_->isChecked(), drives_->currentData().toString());
    // The results are prepared for the new scan inside the model's change, before any batch from
    // the search can be appended.
    model_->change([&](SearchResults& results) { beginScan(context_, results, roots); });
    if (!keyword.isEmpty() && keyword_->findText(keyword) < 0)
        keyword_->insertItem(0, keyword);
    setScanning(true);
    // value(0) yields an empty string when there are no roots, so the status is blanked instead of
    // reading past the end.
    showFolder(roots.value(0));
    search_.start(KeywordMatcher(keyword, mode()), roots, HiddenFiles::LeftOut);
}

void SearchWindow::stop()
{
    if (!search_.running())
        return;
    // The search is stopped before the controls go idle and stopScan reports it through the
    // context.
    search_.stop();
    setScanning(false);
    stopScan(context_);
}

void SearchWindow::clear()
{
    model_->change([this](SearchResults& results) { clearResults(context_, results); });
    keyword_->clearEditText();
    keyword_->setFocus();
}

void SearchWindow::arrived(const QList<FoundFile>& files, const QString& folder)
{
    model_->append(files);
    showFolder(folder);
}

void SearchWindow::finished()
{
    setScanning(false);
    // The folder shown during the scan is replaced by the summary finishScan builds from the
    // collected results.
    status_->setText(finishScan(context_, model_->results()));
}

void SearchWindow::setScanning(bool scanning)
{
    // stop_ still holds the previous state here, since it is updated only below.
    if (scanning != stop_->isEnabled())
        Q_EMIT scanningChanged(scanning);
    busy_->setVisible(scanning);
    scan_->setEnabled(!scanning);
    stop_->setEnabled(scanning);
    keyword_->setEnabled(!scanning);
}

void SearchWindow::showFolder(const QString& folder)
{
    // A long path is shortened in the middle to fit the label, keeping its drive and last folder
    // visible, and the tooltip holds it whole.
    status_->setText(status_->fontMetrics().elidedText(folder, Qt::ElideMiddle, status_->width()));
    status_->setToolTip(folder);
}

void SearchWindow::resultMenu(const QPoint& position)
{
    // The menu opens only over an item; a right click on empty space does nothing.
    if (results_->indexAt(position).isValid())
        menu_->exec(results_->viewport()->mapToGlobal(position));
}

void SearchWindow::showResult()
{
    const QModelIndex current = results_->currentIndex();
    if (!current.isValid())
        return;
    // The model's results follow the list's rows, so the current row indexes them directly.
    const QString path = model_->results()[current.row()].path;
    switch (showFound(context_, path)) {
    // Restored needs nothing more here; the other two cases open the path in the matching viewer.
    case FoundView::Restored:
        break;
    case FoundView::Picture:
        viewers_.picture(path);
        break;
    case FoundView::Desktop:
        viewers_.desktop(path);
        break;
    }
}

void SearchWindow::handOverSelection()
{
    QModelIndexList selected = results_->selectionModel()->selectedRows();
    // QModelIndex orders by row first, so the paths come in list order, whatever order they were
    // clicked in.
    std::sort(selected.begin(), selected.end());
    QStringList paths;
    for (const QModelIndex& index : std::as_const(selected))
        paths << model_->results()[index.row()].path;
    // Taken once: closing the window again does not bring them back into the batch.
    results_->clearSelection();
    if (!paths.isEmpty())
        Q_EMIT takeSelected(paths);
}

void SearchWindow::done(int result)
{
    // Every way out ends here: "E&xit", the menu's close, the title bar, Escape.
    stop();
    handOverSelection();
    QDialog::done(result);
}

} // namespace orvin::ui
