/*
 * A dialog for a key file: a name box, a length box and a label with the file's size. Each button
 * plays a click, then works through shown_ and the boxes. Open copies the boxes into shown_, lets
 * keyfile::open change it and shows the result. Use checks the length and passes the boxes to
 * keyfile::use. Close calls keyfile::close, and Reset clears the boxes. Use (unless refused),
 * Close and Reset emit choiceMade.
 */
#include "ui/KeyFileDialog.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "engine/KeyMaterial.h"
#include "platform/FileSystem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvin::ui {
namespace {

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    // With auto-default off, Enter in a line edit does not press one of these buttons.
    made->setAutoDefault(false);
    return made;
}

} // namespace

KeyFileDialog::KeyFileDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setWindowTitle(text::kKeyFileCaption);
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    fileName_ = new QLineEdit(frame);
    fileName_->setObjectName(QStringLiteral("fileName"));
    keyLength_ = new QLineEdit(frame);
    keyLength_->setObjectName(QStringLiteral("keyLength"));
    keySize_ = new QLabel(frame);
    keySize_->setObjectName(QStringLiteral("keySize"));
    auto* open = button(QStringLiteral("Open"), QStringLiteral("open"), frame);
    auto* use = button(QStringLiteral("Use"), QStringLiteral("use"), frame);
    auto* close = button(QStringLiteral("Close"), QStringLiteral("close"), frame);
    auto* reset = button(QStringLiteral("Reset"), QStringLiteral("reset"), frame);
    grid->addWidget(new QLabel(QStringLiteral("Filename"), frame), 0, 0);
    grid->addWidget(fileName_, 0, 1, 1, 2);
    grid->addWidget(open, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Key Size"), frame), 1, 0);
    grid->addWidget(keySize_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Key Length"), frame), 2, 0);
    grid->addWidget(keyLength_, 2, 1);
    grid->addWidget(use, 3, 1);
    grid->addWidget(close, 3, 2);
    grid->addWidget(reset, 3, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    // The size of the file named, however the name got there.
    connect(fileName_, &QLineEdit::textChanged, this, [this](const QString& name) {
        // The label is empty when the name is not an existing file.
        keySize_->setText(platform::isFile(name) ? QString::number(platform::fileSize(name)) : QString());
    });
    connect(open, &QPushButton::clicked, this, &KeyFileDialog::openFile);
    connect(use, &QPushButton::clicked, this, &KeyFileDialog::useFile);
    connect(close, &QPushButton::clicked, this, &KeyFileDialog::closeFile);
    connect(reset, &QPushButton::clicked, this, &KeyFileDialog::resetFields);
    // Without a parent, the dialog keeps the position the window system gives it.
    if (parent)
        move(parent->x() + parent->width() / 3, parent->y() + parent->height() / 3);
}

void KeyFileDialog::clicked()
{
    context_.port.playSound(context_.folders.asset(QStringLiteral("/sounds/s00.wav")));
}

KeyFileFields KeyFileDialog::fields() const
{
    return {fileName_->text(), keyLength_->text(), keySize_->text()};
}

void KeyFileDialog::showFields()
{
    fileName_->setText(shown_.fileName);
    keyLength_->setText(shown_.keyLength);
    // The name is set first, and its textChanged fills the label from the file. This line then
    // overwrites the label with shown_.size.
    keySize_->setText(shown_.size);
}

void KeyFileDialog::openFile()
{
    clicked();
    // shown_ is taken from the boxes first, so keyfile::open works on what was typed.
    shown_ = fields();
    keyfile::open(context_, shown_);
    showFields();
}

void KeyFileDialog::useFile()
{
    clicked();
    // A key needs three bytes at least: refused here, where the box to mend is. Strong
    // protection takes the whole file instead.
    if (!context_.options.strong && platform::isFile(fileName_->text())
        && convert::numericValue(keyLength_->text()) < kMinimumKeyLength) {
        context_.port.ask({text::kKeyLengthNeeded, text::kKeyFileCaption, Buttons::Ok, Icon::Warning});
        keyLength_->setFocus();
        return;
    }
    // The dialog hides only when keyfile::use succeeds, but choiceMade is emitted either way. The
    // refusal above returns before both.
    if (keyfile::use(context_, fields()))
        hide();
    Q_EMIT choiceMade();
}

void KeyFileDialog::closeFile()
{
    clicked();
    // Close hides the dialog whatever keyfile::close does.
    keyfile::close(context_);
    hide();
    Q_EMIT choiceMade();
}

void KeyFileDialog::resetFields()
{
    clicked();
    clearFields();
    Q_EMIT choiceMade();
}

void KeyFileDialog::clearFields()
{
    // The dialog stays open, and the boxes show the cleared shown_.
    keyfile::reset(shown_);
    showFields();
}

} // namespace orvin::ui
