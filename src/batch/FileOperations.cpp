/*
 * Carries out the file commands on the browser's selection: copying or moving the selected files
 * into the UData folder, deleting them, showing a row's properties, and flushing the session.
 * Transferring copies out the selected entries first and then works through them one at a time,
 * taking each file that arrived out of the batch; a failed or declined file is logged and the loop
 * goes on. Transfers, deletion and flushing end in settleCommands, so the selection, protect and
 * restore groups and the lamp match whatever the batch still holds.
 */
#include "batch/FileOperations.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "engine/KeyFileChoice.h"
#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"
#include "platform/FileMove.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "platform/NativeName.h"
#include "run/ReplaceCheck.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace orvin {
namespace {

// The selection commands follow the batch: with nothing left in it, nothing is to be done.
void settleCommands(AppContext& context)
{
    // Example: after the last batch path is gone, selection, protect and restore all go off and
    // the lamp is Idle; with a path left, only selection is set on and the rest keep their state.
    BatchSession& batch = context.batch;
    const bool any = !batch.list.paths().isEmpty();
    batch.commands.selection = any;
    if (!any) {
        batch.commands.protect = false;
        batch.commands.restore = false;
        batch.lamp = Lamp::Idle;
    }
}

// An empty canonical form of the first path counts as no match, so two paths that cannot be
// resolved are never taken for the same file.
bool sameFile(const QString& first, const QString& second)
{
    const QString a = platform::canonicalPath(first);
    return !a.isEmpty() && a == platform::canonicalPath(second);
}

class Transferring {
public:
    Transferring(AppContext& context, Transfer transfer)
        : context_(context)
        , transfer_(transfer)
        , list_(context.batch.list)
    {
    }

    void run();

private:
    // Each returns true when the file reached UData.
    bool copy(const QString& source, const QString& target);
    bool move(const QString& source, const QString& target);
    void declined(const QString& name) { context_.status.appendStatus(name + text::kNotMoved); }
    void failed(const QString& source, const QString& reason)
    {
        context_.status.appendStatus(
            transfer_ == Transfer::Copy ? text::notCopied(source, reason) : text::notMoved(source, reason));
    }

    AppContext& context_;
    const Transfer transfer_;
    BatchList& list_;
    const std::function<void()> yield_ = [this] { context_.port.yield(); };
};

void Transferring::run()
{
    // The selected entries are copied before the loop because the list loses rows as files arrive;
    // each row is found again by its path for the same reason.
    QList<ListEntry> selected;
    for (const ListEntry& entry : list_.entries()) {
        if (entry.selected)
            selected << entry;
    }
    context_.status.appendStatus(
        transfer_ == Transfer::Copy ? text::copying(selected.size()) : text::moving(selected.size()));
    context_.port.setBusy(true);
    for (const ListEntry& entry : std::as_const(selected)) {
        const QString target = context_.folders.udata() + QLatin1Char('/') + entry.name;
        // A file already in UData under that name would be its own target, so it is skipped with a
        // note.
        if (sameFile(entry.path, target)) {
            context_.status.appendStatus(text::alreadyInUData(entry.path));
            continue;
        }
        const bool done = transfer_ == Transfer::Copy ? copy(entry.path, target) : move(entry.path, target);
        context_.port.yield();
        if (!done)
            continue;
        const int row = list_.rowOfPath(entry.path);
        if (transfer_ == Transfer::Copy) {
            // Deselected, the row is out of the batch, as a click would take it out: a later
            // command acts only on what shows selected.
            if (row >= 0)
                clickEntry(context_, row, false, false);
            list_.removePath(entry.path);
            context_.status.appendStatus(entry.path + text::kCopiedToUData);
            continue;
        }
        // The file has left its folder: it leaves the batch and the list with it.
        if (row >= 0)
            list_.removeEntry(row);
        list_.removePath(entry.path);
        // removeFirstName takes one occurrence of the name, not every one.
        list_.removeFirstName(entry.name);
        context_.status.appendStatus(entry.path + text::kMovedToUData);
    }
    context_.port.setBusy(false);
    settleCommands(context_);
    context_.status.appendStatus(text::kFileOperationsDone);
    playSound(context_.port, context_.folders, Sound::Finished);
    context_.markActivity();
}

// The copy is made beside the target first, so the question comes when it can be answered
// with a complete file at hand, and Yes replaces the old file in the final rename.
bool Transferring::copy(const QString& source, const QString& target)
{
    // A copy that cannot be completed fails before the replace question is asked; a declined
    // replace leaves the old target as it was, since only commit puts the copy in its place.
    AtomicFile output(target);
    QString error;
    if (!copyKeepingAttributes(source, output, &error, yield_)) {
        failed(source, error);
        return false;
    }
    if (platform::exists(target) && !replaceAgreed(context_, target)) {
        declined(QFileInfo(source).fileName());
        return false;
    }
    if (!output.commit()) {
        failed(source, output.errorString());
        return false;
    }
    return true;
}

bool Transferring::move(const QString& source, const QString& target)
{
    QString error;
    // While the target is free the move refuses to overwrite; if another file takes the name
    // meanwhile, control falls through to the same replace question an existing target gets, and
    // only after Yes is the replacing move used.
    if (!platform::exists(target)) {
        switch (platform::moveNoReplace(source, target, &error)) {
        case platform::MoveResult::Moved:
            return true;
        case platform::MoveResult::Failed:
            failed(source, error);
            return false;
        case platform::MoveResult::Taken:
            break; // another file took the name meanwhile: ask about it
        }
    }
    if (!replaceAgreed(context_, target)) {
        declined(QFileInfo(source).fileName());
        return false;
    }
    if (!platform::moveReplacing(source, target, &error, yield_)) {
        failed(source, error);
        return false;
    }
    return true;
}

} // namespace

void transferToUData(AppContext& context, Transfer transfer)
{
    Transferring(context, transfer).run();
}

BrowserEffects deleteSelected(AppContext& context)
{
    BrowserEffects effects;
    BatchList& list = context.batch.list;
    // row advances only when the entry stays; after a removal the next entry has slid into the
    // same row. The entry is copied because removeEntry changes the list it came from.
    for (int row = 0; row < list.entries().size();) {
        const ListEntry entry = list.entries()[row];
        if (!entry.selected) {
            ++row;
            continue;
        }
        // A No skips the file but still counts as activity.
        if (context.options.confirmDelete
            && context.port.ask(
                   {text::deleteQuestion(entry.path), text::kConfirmationTitle, Buttons::YesNo, Icon::None})
                != Answer::Yes) {
            context.markActivity();
            ++row;
            continue;
        }
        QString error;
        if (!platform::removeFile(entry.path, &error)) {
            context.status.appendStatus(text::notDeleted(entry.path, error));
            ++row;
            continue;
        }
        list.removePath(entry.path);
        list.removeEntry(row);
        effects.closeViewers << entry.path;
        context.status.appendStatus(text::deleted(entry.path));
    }
    // The name list is cleared as a whole after the loop, not only the deleted files' names.
    list.clearNames();
    settleCommands(context);
    playSound(context.port, context.folders, Sound::Done);
    context.markActivity();
    return effects;
}

void showProperties(AppContext& context, int row)
{
    const BatchList& list = context.batch.list;
    if (row < 0 || row >= list.entries().size())
        return;
    const QString path = list.entries()[row].path;
    const auto status = platform::statusOf(path);
    // A missing path or one that is not a regular file gets a status line instead of the dialog.
    if (!status || !status->isFile()) {
        context.status.appendStatus(text::kReadFailed + path);
        return;
    }
    // Not every file system records when a file was made; the last change is the best guess.
    // (Qt cannot read the birth time of a name that is not UTF-8; its last change stands in.)
    const QDateTime born = platform::holdsEscapedBytes(path) ? QDateTime() : QFileInfo(path).birthTime();
    const QDateTime created = born.isValid() ? born : platform::localDateTime(status->modified);
    context.port.ask(
        {text::properties(path, QLocale::system().toString(created, QLocale::ShortFormat), status->size),
            text::kPropertiesTitle, Buttons::Ok, Icon::Information});
}

bool flushMemory(AppContext& context)
{
    WorkFileState& work = context.engine.work;
    // The work-file state is reset whole, except its folder, which is carried over.
    const QString folder = work.workFolder;
    work = {};
    work.workFolder = folder;
    context.settings.lastActivity.clear();
    BatchSession& batch = context.batch;
    batch.holdsProtected = false;

    BatchList& list = batch.list;
    for (int row = 0; row < list.entries().size(); ++row)
        list.setSelected(row, false);
    list.clearPaths();
    list.clearNames();
    // The empty changeFolder drops every row, carried ones too, before refreshFileList lists the
    // folder's own files again and logs the update.
    list.changeFolder(list.folder(), {});
    refreshFileList(context);

    const bool keyFileWasOn = context.options.keyFile;
    // Closing the key file and forgetting its path and length happen only when key-file mode was
    // on; the return value tells the caller that it was.
    if (keyFileWasOn) {
        keyfile::close(context);
        context.engine.keyFilePath.clear();
        context.engine.keyLength = 0;
        context.status.appendStatus(text::kKeyFileOff);
    }
    settleCommands(context);
    context.engine.saveEnabled = false;
    if (context.options.restore) {
        context.options.restore = false;
        context.status.appendStatus(text::kRestoreOff);
    }
    batch.lamp = Lamp::Idle;
    context.status.appendStatus(text::kBuffersCleared);
    return keyFileWasOn;
}

} // namespace orvin
