#include "ui/FolderChooser.h"

#include "platform/FileSystem.h"
#include "ui/Widgets.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvin::ui {

FolderChooser::FolderChooser(
    const QString& caption, const QString& label, const QString& folder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFolders"));
    setWindowTitle(caption);

    drives_ = new RefreshingComboBox(fillVolumes, this);
    drives_->setObjectName(QStringLiteral("Drive1"));
    drives_->refill();
    connect(drives_, &QComboBox::activated, this, &FolderChooser::changeDrive);

    const FolderTree tree = makeFolderTree(this, this);
    model_ = tree.model;
    folders_ = tree.view;
    connect(
        folders_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderChooser::folderChosen);

    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("Text1"));
    auto* pathLabel = new QLabel(label, this);
    pathLabel->setBuddy(path_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Command2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        resultTag_ = kOk;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drives_);
    layout->addWidget(folders_, 1);
    layout->addWidget(pathLabel);
    layout->addWidget(path_);
    layout->addWidget(buttons);
    resize(420, 460);

    // No folder is offered on a guess: the caller acts on the folder OK confirms (the folder
    // monitor empties it of its plain files).
    if (platform::isFolder(folder))
        selectFolder(folder);
    path_->setFocus();
}

QString FolderChooser::folder() const
{
    return path_->text().trimmed();
}

void FolderChooser::selectFolder(const QString& folder)
{
    const int drive = drives_->findData(QStorageInfo(folder).rootPath());
    if (drive >= 0)
        drives_->setCurrentIndex(drive);
    const QModelIndex index = model_->index(folder);
    if (index.isValid()) {
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    path_->setText(folder);
    path_->selectAll();
}

void FolderChooser::changeDrive(int index)
{
    const QString root = drives_->itemData(index).toString();
    if (platform::isFolder(root))
        selectFolder(root);
}

void FolderChooser::folderChosen()
{
    const QString folder = model_->filePath(folders_->currentIndex());
    if (folder.isEmpty())
        return;
    path_->setText(folder);
    path_->selectAll();
}

} // namespace orvin::ui
