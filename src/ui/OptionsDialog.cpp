/*
 * Edits the stored options as an OptionsFields record in a dialog of five tabs. The constructor
 * builds the pages, whose builders store their input widgets in members, tags each tab with a key,
 * then loads the options through loadOptions and shows them with showFields. Update reads the
 * widgets back with fields, lets refusedField refuse with a warning, and otherwise stores them
 * with updateOptions and the file-type target, accepts and emits updated; Cancel only rejects.
 * Browse goes through the chooseFolder_ function pointer, which starts as chooseFolder.
 */
#include "ui/OptionsDialog.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "ui/FolderChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvin::ui {

// The same chooser the folder monitor uses.
QString chooseFolder(QWidget* parent, const QString& start)
{
    // Runs the folder chooser modally, starting at the given folder.
    FolderChooser chooser(text::kSelectFolderCaption, text::kStartInFolderLabel, start, parent);
    chooser.exec();
    // Any result other than kOk gives an empty string, which browse treats as "keep the current
    // text".
    return chooser.resultTag() == FolderChooser::kOk ? chooser.folder() : QString();
}

OptionsDialog::OptionsDialog(AppContext& context, FileTypeTarget fileType, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , fileType_(std::move(fileType))
    , chooseFolder_(&ui::chooseFolder)
{
    setObjectName(QStringLiteral("frmsettings"));
    setWindowTitle(text::kOptionsCaption);

    tabs_ = new QTabWidget(this);
    // The pages are built here, before the layout, so every member widget exists by the time
    // showFields runs; each tab gets its key as tab data.
    const QList<std::tuple<QWidget*, QString, QString>> pages = {
        {buildFolderPage(), text::kStartInFolderLabel, QStringLiteral("folder")},
        {buildProgramPage(), QStringLiteral("Program Security"), QStringLiteral("program")},
        {buildDataPage(), QStringLiteral("Data Security"), QStringLiteral("data")},
        {buildFilePage(), QStringLiteral("File Security"), QStringLiteral("file")},
        {buildShellPage(), QStringLiteral("Shell"), QStringLiteral("shell")},
    };
    for (const auto& [page, caption, key] : pages) {
        const int index = tabs_->addTab(page, caption);
        tabs_->tabBar()->setTabData(index, key);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* update = buttons->addButton(QStringLiteral("Update"), QDialogButtonBox::AcceptRole);
    update->setObjectName(QStringLiteral("Command1"));
    update->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(update, &QPushButton::clicked, this, &OptionsDialog::update);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);

    // Fields are shown only after all five pages exist, because showFields writes into widgets on
    // every page.
    setMinimumWidth(600);
    showFields(loadOptions(context_));
    startFolder_->selectAll();
    startFolder_->setFocus();
}

QWidget* OptionsDialog::buildFolderPage()
{
    // Created without a parent; addTab gives the tab widget ownership.
    auto* page = new QWidget;
    startFolder_ = new QLineEdit(page);
    startFolder_->setObjectName(QStringLiteral("Text1"));
    auto* browse = new QPushButton(QStringLiteral("Browse"), page);
    browse->setObjectName(QStringLiteral("Command3"));
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::browse);
    // The file system always shows at start; the box says so and cannot be changed.
    auto* showFileSystem = new QCheckBox(QStringLiteral("Show File System on Start"), page);
    showFileSystem->setObjectName(QStringLiteral("Check3"));
    // Always checked and disabled, so fields has nothing to read from it.
    showFileSystem->setChecked(true);
    showFileSystem->setEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(startFolder_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text::kStartInFolderLabel, page));
    layout->addLayout(row);
    layout->addWidget(showFileSystem);
    layout->addStretch();
    return page;
}

// The box has no parent until the caller adds it to a layout.
QCheckBox* OptionsDialog::toggleBox(const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    // The sound follows clicked, not toggled, so setChecked calls from showFields stay silent.
    connect(box, &QCheckBox::clicked, this,
        [this] { playSound(context_.port, context_.folders, Sound::Toggle); });
    return box;
}

QWidget* OptionsDialog::buildProgramPage()
{
    auto* page = new QWidget;
    level_ = new QComboBox(page);
    level_->setObjectName(QStringLiteral("Combo2"));
    level_->addItems(defaultLevelChoices());
    // "Low" is only the starting choice; showFields replaces it with the stored level.
    level_->setCurrentText(QStringLiteral("Low"));
    connect(level_, &QComboBox::activated, this,
        [this] { playSound(context_.port, context_.folders, Sound::Click); });

    auto* disguise = new QGroupBox(QStringLiteral("Disguise"), page);
    note_ = new QRadioButton(QStringLiteral("Notepad"), disguise);
    note_->setObjectName(QStringLiteral("Option1_0"));
    exitProgram_ = new QRadioButton(QStringLiteral("Exit Program"), disguise);
    exitProgram_->setObjectName(QStringLiteral("Option1_1"));
    for (QRadioButton* option : {note_, exitProgram_}) {
        connect(option, &QRadioButton::clicked, this,
            [this] { playSound(context_.port, context_.folders, Sound::Toggle); });
    }
    idleSeconds_ = new QLineEdit(disguise);
    idleSeconds_->setObjectName(QStringLiteral("Text2"));
    idleSeconds_->setMaximumWidth(70);
    // Every edit, typed or set from code, passes through idleSecondsEdited.
    connect(idleSeconds_, &QLineEdit::textChanged, this, &OptionsDialog::idleSecondsEdited);
    auto* idleRow = new QHBoxLayout;
    idleRow->addWidget(new QLabel(QStringLiteral("Disguise after"), disguise));
    idleRow->addWidget(idleSeconds_);
    idleRow->addWidget(new QLabel(QStringLiteral("sec. Idle"), disguise));
    idleRow->addStretch();
    auto* disguiseLayout = new QVBoxLayout(disguise);
    disguiseLayout->addWidget(note_);
    disguiseLayout->addWidget(exitProgram_);
    disguiseLayout->addLayout(idleRow);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Default Security"), level_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(disguise);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildDataPage()
{
    auto* page = new QWidget;
    const QStringList captions = {QStringLiteral("Clean History (Recent Files) on exit"),
        QStringLiteral("Clean Favorite Folders (Paths) on exit"), QStringLiteral("Auto Show on start")};
    auto* layout = new QVBoxLayout(page);
    // Index 0 is history cleaning, 1 path cleaning, 2 auto show; showFields and fields use the
    // same order.
    for (int i = 0; i < 3; ++i) {
        dataChecks_[i] = toggleBox(QStringLiteral("Check1_%1").arg(i), captions[i]);
        layout->addWidget(dataChecks_[i]);
    }
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildFilePage()
{
    auto* page = new QWidget;
    extension_ = new QComboBox(page);
    extension_->setObjectName(QStringLiteral("Combo1"));
    extension_->setEditable(true);
    extension_->addItems(defaultExtensionChoices());
    // A starting value only; showFields sets the stored extension, and the editable box can hold
    // text not on the list.
    extension_->setCurrentText(QStringLiteral("meo"));
    connect(extension_, &QComboBox::activated, this,
        [this] { playSound(context_.port, context_.folders, Sound::Click); });
    serial_ = new QLineEdit(page);
    serial_->setObjectName(QStringLiteral("Text3"));
    fileName_ = new QLineEdit(page);
    fileName_->setObjectName(QStringLiteral("Text4"));
    preserveName_ = new QCheckBox(QStringLiteral("Preserve Filename"), page);
    preserveName_->setObjectName(QStringLiteral("Check2"));
    // toggled, unlike clicked, also fires when showFields sets the box, so the file name field
    // follows code changes too.
    connect(preserveName_, &QCheckBox::toggled, this, &OptionsDialog::preserveNameChanged);
    preserveChars_ = new QLineEdit(page);
    preserveChars_->setObjectName(QStringLiteral("Text5"));
    preserveChars_->setMaximumWidth(50);
    separator_ = new QLineEdit(page);
    separator_->setObjectName(QStringLiteral("Text6"));
    separator_->setMaximumWidth(50);

    auto* preserveRow = new QHBoxLayout;
    preserveRow->addWidget(preserveName_);
    preserveRow->addWidget(preserveChars_);
    preserveRow->addWidget(new QLabel(QStringLiteral("Chars"), page));
    preserveRow->addWidget(new QLabel(QStringLiteral("Separate with "), page));
    preserveRow->addWidget(separator_);
    preserveRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Default Extension"), extension_);
    form->addRow(QStringLiteral("File Serial"), serial_);
    form->addRow(QStringLiteral("File Name"), fileName_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(preserveRow);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildShellPage()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Shell Integration"), page);
    auto* groupLayout = new QVBoxLayout(group);
    const QStringList captions = {QStringLiteral("Register Icon"), QStringLiteral("Open with...")};
    for (int i = 0; i < 2; ++i) {
        // Plain boxes, not toggleBox, so these two play no sound.
        shellChecks_[i] = new QCheckBox(captions[i], group);
        shellChecks_[i]->setObjectName(QStringLiteral("Check4_%1").arg(i));
        groupLayout->addWidget(shellChecks_[i]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// Copies a record into the widgets; the Notepad radio is checked when noteMethod is true and Exit
// Program otherwise, and the two radios share a group box, so checking one clears the other.
void OptionsDialog::showFields(const OptionsFields& f)
{
    startFolder_->setText(f.startInFolder);
    dataChecks_[0]->setChecked(f.historyClean);
    dataChecks_[1]->setChecked(f.cleanPaths);
    dataChecks_[2]->setChecked(f.autoShow);
    extension_->setCurrentText(f.defaultExt);
    idleSeconds_->setText(f.idleSeconds);
    // A stored level that is not on the list leaves the list at "High".
    level_->setCurrentText(
        defaultLevelChoices().contains(f.defaultLevel) ? f.defaultLevel : QStringLiteral("High"));
    serial_->setText(f.fileSerial);
    fileName_->setText(f.fileName);
    (f.noteMethod ? note_ : exitProgram_)->setChecked(true);
    preserveName_->setChecked(f.preserveName);
    // Called directly because toggled does not fire when the state is unchanged, for example an
    // unchecked box given false, and the file name field must still be set either way.
    preserveNameChanged(f.preserveName);
    preserveChars_->setText(f.preserveChars);
    separator_->setText(f.preserveSeparator);
    shellChecks_[0]->setChecked(f.registerIcon);
    shellChecks_[1]->setChecked(f.openWith);
}

// Reads every widget back into a fresh record; the level comes from a fixed list, while the
// extension may be typed text.
OptionsFields OptionsDialog::fields() const
{
    OptionsFields f;
    f.startInFolder = startFolder_->text();
    f.historyClean = dataChecks_[0]->isChecked();
    f.cleanPaths = dataChecks_[1]->isChecked();
    f.autoShow = dataChecks_[2]->isChecked();
    f.defaultLevel = level_->currentText();
    f.noteMethod = note_->isChecked();
    f.idleSeconds = idleSeconds_->text();
    // Editable box, so this is whatever was typed, not necessarily a list entry.
    f.defaultExt = extension_->currentText();
    f.fileSerial = serial_->text();
    f.fileName = fileName_->text();
    f.preserveName = preserveName_->isChecked();
    f.preserveChars = preserveChars_->text();
    f.preserveSeparator = separator_->text();
    f.registerIcon = shellChecks_[0]->isChecked();
    f.openWith = shellChecks_[1]->isChecked();
    return f;
}

// A preserved name disables the file name field; its base colour becomes the button colour for
// every palette group, and white again when the box is cleared.
void OptionsDialog::preserveNameChanged(bool checked)
{
    fileName_->setEnabled(!checked);
    QPalette palette = fileName_->palette();
    // The same colour goes into all three groups, so the field looks alike whether the window is
    // active, inactive or the field disabled.
    const QColor background = checked ? palette.color(QPalette::Active, QPalette::Button) : QColor(Qt::white);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    fileName_->setPalette(palette);
}

void OptionsDialog::idleSecondsEdited(const QString& text)
{
    // idleSecondsRule returns the text as it is to be kept.
    const QString ruled = idleSecondsRule(text);
    // setText emits textChanged and re-enters this slot with the ruled text; writing only on a
    // difference means text the rule leaves unchanged is not set again.
    if (ruled != text)
        idleSeconds_->setText(ruled);
}

void OptionsDialog::browse()
{
    // The chooser starts in the folder currently typed; an empty result leaves the field as it
    // was.
    const QString folder = chooseFolder_(this, startFolder_->text());
    if (!folder.isEmpty())
        startFolder_->setText(folder);
}

void OptionsDialog::update()
{
    const OptionsFields f = fields();
    // A refused record shows a warning naming the reason; the dialog stays open and nothing is
    // stored.
    if (const auto refused = refusedField(f)) {
        context_.port.ask({*refused, windowTitle(), Buttons::Ok, Icon::Warning});
        return;
    }
    // Options are stored before accept, so they are saved by the time the dialog closes and
    // updated is emitted.
    updateOptions(context_, f, fileType_);
    accept();
    playSound(context_.port, context_.folders, Sound::Click);
    context_.markActivity();
    // Emitted last; openOptions connects it to applyLevel on the main window.
    Q_EMIT updated();
}

void OptionsDialog::cancel()
{
    reject();
    // Cancelling also counts as activity, like Update.
    context_.markActivity();
}

} // namespace orvin::ui
