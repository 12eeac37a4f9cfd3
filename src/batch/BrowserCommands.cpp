/*
 * Keeps the batch, the paths the browser's commands act on, in step with the file list, and keeps
 * the command groups, the lamp and the path history following it. Clicks reach clickEntry or
 * deselectEntries, which mark the rows and pass them to select or deselect; Open, command-line
 * names, recent paths and drops add single paths, most of them after refuseUnrestorable. Many
 * commands leave the last path they touched in engine.work.workFilePath. The filter's pattern,
 * read through filesIn, decides which files a folder change or a refresh lists.
 */
#include "batch/BrowserCommands.h"

#include "app/AppContext.h"
#include "app/FieldReader.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "dispatch/FileKind.h"
#include "dispatch/WorkFile.h"
#include "engine/Extensions.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace orvin {
namespace {

// A plain file whose extension could never come back from its protected form stays out of the
// batch, with one message and one status line saying why.
bool refuseUnrestorable(AppContext& context, const QString& path)
{
    // A protected name, or a plain one whose extension can be restored, passes; only a plain file
    // with an unrestorable extension is refused, and the refusal is both logged and shown in a
    // dialog.
    if (isProtectedName(context, path) || isRestorableName(path))
        return false;
    context.status.appendStatus(text::kExtensionNotRestorable + path);
    context.port.ask(
        {text::kExtensionNotRestorable + path, text::kErrorTitle, Buttons::Ok, Icon::Information});
    return true;
}

// Classifies a clicked file as the engine does and sets the lamp.
bool classifyClicked(AppContext& context, const QString& path)
{
    // classify works on the engine's work file, so the path goes there first; a refused file
    // returns before the lamp is set, so the lamp keeps its old picture.
    context.engine.work.workFilePath = path;
    classify(context);
    if (refuseUnrestorable(context, path))
        return false;
    context.batch.lamp = context.engine.work.isProtectedFile ? Lamp::Protected : Lamp::Plain;
    return true;
}

bool anyProtectedPath(AppContext& context)
{
    const QStringList& paths = context.batch.list.paths();
    const ProtectedExtensions extensions = ProtectedExtensions::of(context);
    return std::any_of(paths.begin(), paths.end(),
        [&](const QString& path) { return extensions.contains(extensionOf(path)); });
}

// row must be in range; both callers check. A refused file is deselected again so no row shows
// selected outside the batch. protect needs the password or key file, and restore follows
// holdsProtected, which deselecting never clears, so after a protected file has joined, each later
// accepted click turns restore on.
void select(AppContext& context, int row, bool passwordPresent, BrowserEffects& effects)
{
    BatchSession& batch = context.batch;
    const QString path = batch.list.entries()[row].path;
    if (!classifyClicked(context, path)) {
        batch.list.setSelected(row, false);
        return;
    }
    const bool protectedFile = batch.lamp == Lamp::Protected;
    if (protectedFile)
        batch.holdsProtected = true;
    batch.list.appendPath(path);
    if (passwordPresent)
        batch.commands.protect = true;
    batch.commands.selection = true;
    if (context.options.autoShow && !protectedFile)
        effects.view = path;
    if (batch.holdsProtected)
        batch.commands.restore = true;
    context.pathHistory.add(QFileInfo(path).absolutePath(), context.pathHistoryPath());
}

// The rows, already deselected, leave the batch together: each as a click would take it out.
void deselect(AppContext& context, const QList<int>& rows, BrowserEffects& effects)
{
    BatchSession& batch = context.batch;
    // The lists change only after the loop, so each row number still names the entry it was passed
    // for. Example: rows 2 and 5 both in the batch, row 5 carried from another folder: names gets
    // both names, leaving both paths and carried only row 5's path, so row 5's entry goes while
    // row 2 stays listed, unselected.
    QSet<QString> names;
    QSet<QString> leaving;
    QSet<QString> carried;
    for (int row : rows) {
        const ListEntry& entry = batch.list.entries()[row];
        names.insert(entry.name);
        if (!batch.list.inBatch(entry.path))
            continue;
        effects.closeViewers << entry.path;
        leaving.insert(entry.path);
        // A row that came from another folder leaves with its file; the folder's own files stay.
        if (!batch.list.isFolderFile(row))
            carried.insert(entry.path);
    }
    batch.list.removeNames(names);
    batch.list.removePaths(leaving);
    batch.list.removeEntries(carried);
    // restore follows the remaining paths by extension; protect and selection are left as they
    // were while any path remains and go off only with the last one.
    if (!anyProtectedPath(context))
        batch.commands.restore = false;
    if (batch.list.paths().isEmpty()) {
        batch.commands.protect = false;
        batch.commands.selection = false;
        context.engine.work.workExt.clear();
        batch.lamp = Lamp::Idle;
    }
}

} // namespace

QStringList filesIn(const QString& folder, const QString& pattern)
{
    // "*.*" means every file, as it does on the platform the pattern comes from; here it
    // would skip the files whose names hold no ".".
    const QString glob = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    return platform::folderEntries(folder, platform::Files | platform::Links, glob);
}

// A deselecting click is deselectEntries for one row. A selecting click sets the work file and
// marks the row before select classifies it; select may take the mark off again.
BrowserEffects clickEntry(AppContext& context, int row, bool selected, bool passwordPresent)
{
    BatchList& list = context.batch.list;
    if (row < 0 || row >= list.entries().size())
        return {};
    if (!selected)
        return deselectEntries(context, {row});
    BrowserEffects effects;
    context.engine.work.workFilePath = list.entries()[row].path;
    list.setSelected(row, true);
    select(context, row, passwordPresent, effects);
    context.markActivity();
    return effects;
}

// Out-of-range rows are skipped, and with none left nothing else happens, not even the activity
// mark. Each valid row becomes the work file in turn, so the last one stays there.
BrowserEffects deselectEntries(AppContext& context, const QList<int>& rows)
{
    BrowserEffects effects;
    BatchList& list = context.batch.list;
    QList<int> valid;
    for (int row : rows) {
        if (row < 0 || row >= list.entries().size())
            continue;
        valid << row;
        context.engine.work.workFilePath = list.entries()[row].path;
        list.setSelected(row, false);
    }
    if (valid.isEmpty())
        return effects;
    deselect(context, valid, effects);
    context.markActivity();
    return effects;
}

void changeFolder(AppContext& context, const QString& folder)
{
    context.batch.list.changeFolder(folder, filesIn(folder, context.batch.pattern));
    // browserFolder is where openFile's dialog starts.
    context.browserFolder = folder;
}

void changeDrive(AppContext& context, const QString& root)
{
    changeFolder(context, root);
    playSound(context.port, context.folders, Sound::Click);
    // Only the selection group goes off; the batch paths, protect and restore stay as they were.
    context.batch.commands.selection = false;
}

void chooseFileType(AppContext& context, const QString& choice)
{
    const QString all = QStringLiteral("*.*");
    // Example: "txt" gives "*.txt"; "*.*" is kept as it is, and filesIn reads it as every file.
    context.batch.pattern = choice == all ? all : QStringLiteral("*.") + choice;
    BatchList& list = context.batch.list;
    list.refresh(filesIn(list.folder(), context.batch.pattern));
}

void refreshFileList(AppContext& context)
{
    BatchList& list = context.batch.list;
    list.refresh(filesIn(list.folder(), context.batch.pattern));
    context.status.appendStatus(text::kFileListUpdated);
}

// Rows join as they stand, without classify, so the lamp, Auto Show and the path history are left
// alone; the groups are then derived from the whole batch at once.
void selectAll(AppContext& context, bool passwordPresent)
{
    BatchSession& batch = context.batch;
    BatchList& list = batch.list;
    for (int row = 0; row < list.entries().size(); ++row) {
        list.setSelected(row, true);
        list.appendPath(list.entries()[row].path);
    }
    // The commands follow what the batch now holds, as one click at a time would leave them.
    const bool any = !list.paths().isEmpty();
    batch.commands.selection = any;
    batch.commands.protect = any && passwordPresent;
    if (anyProtectedPath(context)) {
        batch.holdsProtected = true;
        batch.commands.restore = true;
    }
    context.status.appendStatus(text::kSelectedAll);
}

void selectNone(AppContext& context)
{
    // Auto Show is off while the rows are deselected and is put back after; the window gets a turn
    // after each row. Names, protect, restore and the lamp keep their state.
    const bool autoShow = context.options.autoShow;
    context.options.autoShow = false;
    BatchList& list = context.batch.list;
    for (int row = 0; row < list.entries().size(); ++row) {
        list.setSelected(row, false);
        context.port.yield();
    }
    list.clearPaths();
    context.batch.commands.selection = false;
    context.status.appendStatus(text::kClearedSelections);
    context.options.autoShow = autoShow;
    context.markActivity();
}

BrowserEffects openFile(AppContext& context, bool passwordPresent)
{
    context.status.appendStatus(text::kOpenFileSelected);
    FileRequest request;
    request.title = text::kOpenFileTitle;
    request.folder = context.browserFolder;
    const QString path = context.port.chooseFile(request);
    // An empty path means the dialog closed without a choice: no effects.
    if (path.isEmpty())
        return {};
    return addOpenedFile(context, path, passwordPresent);
}

// The kind comes from the name alone, not classify, so the lamp is left alone. A path already in
// the batch only gets a status line, though Auto Show still opens it when plain. A new path is
// selected in its row when listed, or added as a row, and restore is set to match holdsProtected.
BrowserEffects addOpenedFile(AppContext& context, const QString& path, bool passwordPresent)
{
    BrowserEffects effects;
    // A name given on the command line may be gone, or a folder.
    if (!platform::isFile(path)) {
        context.status.appendStatus(text::kFailedToOpen + path);
        return effects;
    }
    if (refuseUnrestorable(context, path))
        return effects;
    BatchSession& batch = context.batch;
    context.engine.work.workFilePath = path;
    const bool protectedFile = isProtectedName(context, path);
    if (batch.list.inBatch(path)) {
        context.status.appendStatus(text::kAlreadyInBatch);
    } else {
        batch.list.appendPath(path);
        context.pathHistory.add(QFileInfo(path).absolutePath(), context.pathHistoryPath());
        const int row = batch.list.rowOfPath(path);
        if (row >= 0)
            batch.list.setSelected(row, true);
        else
            batch.list.appendEntry(path, true);
        batch.list.appendName(QFileInfo(path).fileName());
        if (passwordPresent)
            batch.commands.protect = true;
        batch.commands.selection = true;
        context.status.appendStatus(QFileInfo(path).fileName() + text::kAddedToBatch);
        if (protectedFile)
            batch.holdsProtected = true;
        batch.commands.restore = batch.holdsProtected;
        context.status.appendStatus(batch.holdsProtected ? text::kRestoreEnabled : text::kRestoreDisabled);
    }
    if (context.options.autoShow && !protectedFile)
        effects.view = path;
    return effects;
}

void addByPath(AppContext& context, const QString& path, bool passwordPresent)
{
    // Neither whether the path is an existing file nor whether it is already in the batch is
    // checked here; protect is the only group that may change.
    if (refuseUnrestorable(context, path))
        return;
    BatchSession& batch = context.batch;
    context.engine.work.workFilePath = path;
    const int row = batch.list.rowOfPath(path);
    if (row >= 0)
        batch.list.setSelected(row, true);
    else
        batch.list.appendEntry(path, true);
    batch.list.appendPath(path);
    if (passwordPresent)
        batch.commands.protect = true;
}

// The checks stop at the first that holds, so a folder or an already batched path is skipped
// without a message. No command group changes, and the last accepted file is left as the work
// file.
void dropFiles(AppContext& context, const QStringList& paths)
{
    BatchList& list = context.batch.list;
    for (const QString& path : paths) {
        // A folder is no file to protect; a file already listed is selected, not listed twice.
        if (!platform::isFile(path) || list.inBatch(path) || refuseUnrestorable(context, path))
            continue;
        const int row = list.rowOfPath(path);
        if (row >= 0) {
            list.setSelected(row, true);
        } else {
            list.appendEntry(path, true);
            list.appendName(QFileInfo(path).fileName());
        }
        context.engine.work.workFilePath = path;
        list.appendPath(path);
    }
}

// Decimal units by fixed bounds: up to 1000 Bytes, up to 1,000,000 KB, up to 1,000,000,000 MB,
// anything larger GB, with at most 15 significant digits and a leading space unless negative.
// Example: 1536 gives " 1.536 KB" and 1,000,000,000 gives " 1000 MB".
QString sizeText(qint64 size)
{
    const auto number = [](double value) -> QString {
        return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value, 'g', 15);
    };
    if (size >= 1000000001)
        return number(static_cast<double>(size) / 1e9) + QStringLiteral(" GB");
    if (size <= 1000)
        return number(static_cast<double>(size)) + QStringLiteral(" Bytes");
    if (size <= 1000000)
        return number(static_cast<double>(size) / 1000) + QStringLiteral(" KB");
    return number(static_cast<double>(size) / 1e6) + QStringLiteral(" MB");
}

QString fileInfoLine(const QString& path)
{
    // An empty path returns empty without asking the file system, as does anything that is not a
    // regular file.
    const auto status = path.isEmpty() ? std::nullopt : platform::statusOf(path);
    if (!status || !status->isFile())
        return {};
    return sizeText(status->size) + QStringLiteral(", ")
        + QLocale::system().toString(platform::localDateTime(status->modified), QLocale::ShortFormat);
}

QStringList fileTypeChoices(const QString& fileTypesPath)
{
    // Fields are trimmed and blank ones dropped; an unreadable file leaves only "*.*", which
    // always comes last.
    QStringList choices;
    QFile file(fileTypesPath);
    if (platform::openFile(file, QIODevice::ReadOnly)) {
        for (const QString& field : readFields(file.readAll())) {
            if (!field.trimmed().isEmpty())
                choices << field.trimmed();
        }
    }
    choices << QStringLiteral("*.*");
    return choices;
}

} // namespace orvin
