/*
 * Fills the shared work-file state from a path and settles naming questions around saving.
 * loadWorkFile checks the file and records its length. Then classify sets the extension, the
 * protected flag and the share-format switch, before the date stamp and modification time are
 * stored.
 */
#include "engine/WorkFile.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "engine/Classification.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"

#include <QFile>
#include <QFileInfo>

namespace orvin {

QString dateStamp(const QDate& date)
{
    // Two-digit month, two-digit day, then four-digit year, with no separators.
    return date.toString(QStringLiteral("MMddyyyy"));
}

QString joinWorkPath(const QString& folder, const QString& entry)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + entry;
    return folder + QLatin1Char('/') + entry;
}

void loadWorkFile(AppContext& context)
{
    WorkFileState& work = context.engine.work;
    if (work.workFilePath.isEmpty())
        return;
    // Reset first so that every early return below leaves the length at 0, which is the
    // failed-load signal.
    work.workFileLength = 0;
    QFile file(work.workFilePath);
    const auto modified = platform::modifiedAt(work.workFilePath);
    if (!modified || !platform::isFile(work.workFilePath) || !platform::openFile(file, QIODevice::ReadOnly))
        return;
    work.workFileLength = file.size();
    if (work.workFileLength == 0)
        return;
    classify(context);
    work.workModified = modified;
    work.workDateStamp = dateStamp(platform::localDateTime(*modified).date());
    context.markActivity();
}

void classify(AppContext& context)
{
    WorkFileState& work = context.engine.work;
    work.workExt = extensionOf(work.workFilePath);
    work.isProtectedFile = isProtectedExtension(work.workExt, context.settings.defExt);
    // Only switches share format on; classify never turns it off.
    if (work.workExt == kShareFormatExtension)
        context.engine.isfEnabled = true;
}

QString withSavedExtension(const QString& chosen, const QString& extension)
{
    // Only the file-name part is searched, so a dot in a folder name does not count.
    if (chosen.isEmpty() || extension.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QLatin1Char('.') + extension.toLower();
}

bool replaceAgreed(AppContext& context, const QString& path)
{
    return context.options.confirmDelete
        && context.port.ask({text::replaceQuestion(path), {}, Buttons::YesNo, Icon::None}) == Answer::Yes;
}

bool confirmReplace(AppContext& context, const QString& path, bool noPrompt)
{
    if (!platform::exists(path))
        return false;
    // True means the path stays taken: when prompting is suppressed, when Confirm Delete is off or
    // the person declines, or when the deletion fails. The result is false only when the path was
    // absent or has been deleted.
    return noPrompt || !replaceAgreed(context, path) || !platform::removeFile(path);
}

} // namespace orvin
