/*
 * A modal folder picker made of a drive combo, a folder tree and a path box. Choosing a drive
 * selects its root. Moving the tree's current item shows that folder in the box through
 * showChosen, which keeps the exact path in chosen_ because the box holds only a printable form.
 * OK runs confirm, which refuses a typed name that realNameFor calls ambiguous and otherwise sets
 * the tag to kOk. folder() then answers from chosen_ or from the typed text.
 */
#include "ui/FolderChooser.h"

#include "app/Messages.h"
#include "app/PrintableText.h"
#include "platform/FileSystem.h"
#include "platform/QtNames.h"
#include "platform/Volumes.h"
#include "ui/Widgets.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    // The combo is filled before any folder is selected, so selectFolder can find the folder's
    // volume root in it.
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
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderChooser::confirm);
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
    const QString typed = path_->text().trimmed();
    // For example, a chosen folder whose name has a byte that is not UTF-8 shows it as "\xNN".
    // While the box is unchanged, the real path is returned. Once the person edits it, the text is
    // resolved instead.
    if (!chosen_.isEmpty() && typed == printableText(chosen_))
        return chosen_;
    return platform::realNameFor(typed).path;
}

void FolderChooser::confirm()
{
    const QString typed = path_->text().trimmed();
    // On an ambiguous name the dialog stays open and the tag stays kCancelled.
    if (platform::realNameFor(typed).match == platform::RealName::Match::Ambiguous) {
        QMessageBox::warning(this, windowTitle(), text::ambiguousName(typed));
        return;
    }
    resultTag_ = kOk;
    accept();
}

void FolderChooser::showChosen(const QString& folder)
{
    chosen_ = folder;
    path_->setText(printableText(folder));
    path_->selectAll();
}

void FolderChooser::selectFolder(const QString& folder)
{
    // A root that is not listed gives -1, and the combo is left as it is.
    const int drive = drives_->findData(platform::volumeRootOf(folder));
    if (drive >= 0)
        drives_->setCurrentIndex(drive);
    // If the model has no index for the path, the tree keeps its current item, but the box still
    // shows the folder.
    const QModelIndex index = model_->index(platform::qtFormOf(folder));
    if (index.isValid()) {
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    showChosen(folder);
}

void FolderChooser::changeDrive(int index)
{
    const QString root = drives_->itemData(index).toString();
    // A drive whose root is not a folder, such as an empty drive, changes nothing.
    if (platform::isFolder(root))
        selectFolder(root);
}

void FolderChooser::folderChosen()
{
    // With no current item the path is empty and the box is left alone.
    const QString folder = model_->filePath(folders_->currentIndex());
    if (!folder.isEmpty())
        showChosen(platform::realNameFor(folder).path);
}

} // namespace orvin::ui
