#include "ui/QtUserPort.h"

#include "app/AppIdentity.h"
#include "app/PrintableText.h"
#include "platform/FileSystem.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QTimer>

namespace orvin::ui {
namespace {

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons messageButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Longest a sound may hold the caller; the shipped sounds last well under a second.
constexpr int kSoundLimitMs = 5000;

} // namespace

QtUserPort::QtUserPort(QObject* parent)
    : QObject(parent)
{
}

Answer QtUserPort::ask(const Message& message)
{
    const QString title = message.title.isEmpty() ? identity::kAppTitle : message.title;
    QMessageBox box(messageIcon(message.icon), title, printableText(message.text),
        messageButtons(message.buttons), dialogParent_);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString QtUserPort::chooseFile(const FileRequest& request)
{
    QFileDialog dialog(dialogParent_, request.title, request.folder, request.pattern);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The logic asks its own replace question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void QtUserPort::playSound(const QString& wavePath)
{
    if (!platform::exists(wavePath) || QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect effect;
    QEventLoop loop;
    connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
    });
    QTimer::singleShot(kSoundLimitMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(wavePath));
    effect.play();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtUserPort::yield()
{
    QCoreApplication::processEvents();
}

void QtUserPort::setBusy(bool busy)
{
    if (busy) {
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace orvin::ui
