#include "ui/QtUserPort.h"

#include "app/AppIdentity.h"
#include "app/Messages.h"
#include "app/PrintableText.h"
#include "platform/FileSystem.h"
#include "platform/QtNames.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMediaDevices>
#include <QMessageBox>
#include <QScreen>
#include <QSoundEffect>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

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

// Qt's own file dialog opens small, with its size and date columns cut to "300...MiB": it
// opens large enough to read a full listing, within the screen, every column whole. The
// dialog builds its widgets and takes its own size as it shows, so this runs once it shows.
void fitForReading(QFileDialog& dialog, const QWidget* parent)
{
    dialog.setViewMode(QFileDialog::Detail);
    QTimer::singleShot(0, &dialog, [&dialog, parent] {
        const QScreen* screen = parent ? parent->screen() : dialog.screen();
        const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(900, 600);
        const QSize size = QSize(900, 600).boundedTo(room);
        dialog.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
            parent ? parent->window()->geometry() : QRect(QPoint(), room)));
        if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = list->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    });
}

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
    // Qt's dialog neither lists nor enters a name that is not UTF-8: it opens at the nearest
    // folder it can, and what it gives back is mapped to the file it stands for.
    QFileDialog dialog(dialogParent_, printableText(request.title), platform::nearestQtFolder(request.folder),
        request.pattern);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The logic asks its own replace question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(platform::qtFormOf(request.fileName));
    fitForReading(dialog, dialogParent_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const platform::RealName chosen = platform::realNameFor(dialog.selectedFiles().first());
    if (chosen.match == platform::RealName::Match::Ambiguous) {
        ask({text::ambiguousName(chosen.path), {}, Buttons::Ok, Icon::Warning});
        return {};
    }
    return chosen.path;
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
