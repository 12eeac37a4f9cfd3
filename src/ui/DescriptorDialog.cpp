/*
 * A dialog that collects a description of a file and hands it to saveDescription with the current
 * time. Five line edits sit in fields_, indexed by the Field enum, beside combo boxes for the file
 * type and the data type. Edits, focus changes and button presses mark activity on the AppContext.
 * An event filter capitalises a field's first letter when focus leaves it. Browsing or choosing a
 * file type folds the type into the original name through withFileType. Close only hides the
 * dialog, so the fields survive until the next opening.
 */
#include "ui/DescriptorDialog.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/Sounds.h"
#include "memolog/Descriptor.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvin::ui {
namespace {

// These indexes select entries in fields_, and they also give the object names field0 to field4.
enum Field { OriginalName = 0, FileName = 1, DiskLabel = 2, Content = 3, KeyFile = 4 };

} // namespace

DescriptorDialog::DescriptorDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setWindowTitle(QStringLiteral("Orvin - Memo"));
    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    // This field is built by hand rather than through addField because it shares its row with the
    // Browse button. Below, it is given the object name, event filter and edit signal that
    // addField gives the other fields.
    fields_[FileName] = new QLineEdit(this);
    auto* browseButton = new QPushButton(QStringLiteral("&Browse"), this);
    nameRow->addWidget(fields_[FileName]);
    nameRow->addWidget(browseButton);
    form->addRow(QStringLiteral("Filename"), nameRow);
    addField(OriginalName, QStringLiteral("Original Filename"), form);
    fileType_ = new QComboBox(this);
    form->addRow(QStringLiteral("File Type"), fileType_);
    dataType_ = new QComboBox(this);
    dataType_->addItems(dataTypes());
    // No data type is chosen at first, so currentText is empty, and that empty text is what save
    // records.
    dataType_->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Data Type"), dataType_);
    addField(Content, QStringLiteral("Content Description"), form);
    addField(DiskLabel, QStringLiteral("Disk Label"), form);
    addField(KeyFile, QStringLiteral("Key File"), form);
    fields_[FileName]->setObjectName(QStringLiteral("field1"));
    fields_[FileName]->installEventFilter(this);
    connect(fields_[FileName], &QLineEdit::textEdited, this, &DescriptorDialog::edited);

    auto* buttons = new QDialogButtonBox(this);
    // Save is an action role, and Close's only effect comes from closeDialog, because the box's
    // accepted and rejected signals are not connected.
    auto* saveButton = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::ActionRole);
    auto* closeButton = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    auto* resetButton = buttons->addButton(QStringLiteral("&Reset"), QDialogButtonBox::ResetRole);
    saveButton->setObjectName(QStringLiteral("save"));
    resetButton->setObjectName(QStringLiteral("reset"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(browseButton, &QPushButton::clicked, this, &DescriptorDialog::browse);
    connect(fileType_, &QComboBox::activated, this, &DescriptorDialog::fileTypeChosen);
    connect(dataType_, &QComboBox::activated, this, [this] { context_.markActivity(); });
    connect(saveButton, &QPushButton::clicked, this, &DescriptorDialog::save);
    connect(resetButton, &QPushButton::clicked, this, &DescriptorDialog::reset);
    connect(closeButton, &QPushButton::clicked, this, &DescriptorDialog::closeDialog);
    reloadFileTypes();
    // The dialog is 520 pixels wide and only as tall as the layout needs.
    resize(520, sizeHint().height());
}

QLineEdit* DescriptorDialog::addField(int index, const QString& label, QFormLayout* form)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("field%1").arg(index));
    form->addRow(label, field);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, &DescriptorDialog::edited);
    fields_[index] = field;
    return field;
}

void DescriptorDialog::reloadFileTypes()
{
    fileType_->clear();
    fileType_->addItems(readFileTypes(context_.folders.asset(QStringLiteral("/filetypes.dat"))));
    // Index -1 leaves no type chosen, so browse adds no type to the original name until the person
    // picks one.
    fileType_->setCurrentIndex(-1);
}

bool DescriptorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field capitalises its first letter, except for the disk label and the
    // content description, which are free text.
    if (event->type() == QEvent::FocusOut && watched != fields_[DiskLabel] && watched != fields_[Content]) {
        // The cast skips watched objects that are not line edits; only the line edits install this
        // filter.
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // The text is rewritten on every focus loss, even when it has not changed.
            field->setText(capitalizedFirst(field->text()));
            context_.markActivity();
        }
    }
    // The event is passed on either way, so normal focus handling still happens.
    return QDialog::eventFilter(watched, event);
}

void DescriptorDialog::browse()
{
    context_.markActivity();
    const QString path
        = context_.port.chooseFile({FileRequest::Mode::Open, QStringLiteral("Browse"), {}, {}, {}});
    // An empty path leaves every field as it was.
    if (path.isEmpty())
        return;
    fields_[FileName]->setText(path);
    // The original name becomes the chosen file's name without its folder; for example, a path
    // ending in notes.txt gives notes.txt.
    fields_[OriginalName]->setText(QFileInfo(path).fileName());
    // A file type chosen before browsing is folded into the new name at once, just as
    // fileTypeChosen would do.
    if (fileType_->currentIndex() >= 0)
        fields_[OriginalName]->setText(withFileType(fields_[OriginalName]->text(), fileType_->currentText()));
}

void DescriptorDialog::fileTypeChosen()
{
    playSound(context_.port, context_.folders, Sound::Click);
    context_.markActivity();
    // The type is applied to whatever the original name holds now, so choosing types one after
    // another passes each through withFileType.
    fields_[OriginalName]->setText(withFileType(fields_[OriginalName]->text(), fileType_->currentText()));
}

void DescriptorDialog::save()
{
    context_.markActivity();
    Description description;
    description.originalFileName = fields_[OriginalName]->text();
    description.fileName = fields_[FileName]->text();
    description.diskLabel = fields_[DiskLabel]->text();
    description.content = fields_[Content]->text();
    description.keyFile = fields_[KeyFile]->text();
    description.fileType = fileType_->currentText();
    description.dataType = dataType_->currentText();
    // When saving fails, the title and the focus stay as they are, so nothing shows as saved.
    if (!saveDescription(context_.folders, description, QDateTime::currentDateTime()))
        return;
    // The suffix is appended to the current title. edited sets a fresh title, so the suffix lasts
    // until the next edit.
    setWindowTitle(windowTitle() + QStringLiteral(" - Saved"));
    fields_[FileName]->setFocus();
    // Selecting the file name lets the person type over it for the next description.
    fields_[FileName]->selectAll();
}

void DescriptorDialog::reset()
{
    context_.markActivity();
    // All five line edits are cleared here, and the combo boxes return to no choice below.
    for (QLineEdit* field : fields_)
        field->clear();
    fileType_->setCurrentIndex(-1);
    dataType_->setCurrentIndex(-1);
}

void DescriptorDialog::closeDialog()
{
    playSound(context_.port, context_.folders, Sound::Toggle);
    context_.markActivity();
    // Hiding instead of closing keeps every field and choice for the next opening.
    hide();
}

void DescriptorDialog::edited()
{
    context_.markActivity();
    // An edit in any of the five fields sets this title, which drops a Saved suffix left by an
    // earlier save.
    setWindowTitle(identity::kAppTitle + QStringLiteral(" - Content Description"));
}

} // namespace orvin::ui
