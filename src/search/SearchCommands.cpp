/*
 * Carries out the search window's buttons on the shared AppContext. It picks the roots, asks
 * whether to clear old results, plays the click and completion sounds and marks activity. It also
 * hands found files to the batch or to a viewer through the engine's work file.
 */
#include "search/SearchCommands.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "batch/BrowserCommands.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "platform/Volumes.h"
#include "viewers/ViewRouting.h"

#include <QFileInfo>

#include <algorithm>

namespace orvin {

QStringList searchRoots(bool allDrives, const QString& chosenRoot)
{
    if (!allDrives)
        return {chosenRoot};
    QStringList roots;
    for (const platform::Volume& volume : platform::mountedVolumes())
        roots << volume.root;
    return roots;
}

void beginScan(AppContext& context, SearchResults& results, const QStringList& roots)
{
    // The question is asked only when a result comes from a root about to be walked; with No, the
    // old results stay in the list.
    const bool sameVolume = std::any_of(
        results.begin(), results.end(), [&](const FoundFile& file) { return roots.contains(file.root); });
    if (sameVolume
        && context.port.ask({text::kClearListQuestion, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes)
        results.clear();
    playSound(context.port, context.folders, Sound::Click);
}

QString finishScan(AppContext& context, const SearchResults& results)
{
    playSound(context.port, context.folders, Sound::Finished);
    context.markActivity();
    return text::searchDone(results.size());
}

void stopScan(AppContext& context)
{
    playSound(context.port, context.folders, Sound::Click);
    context.markActivity();
}

void clearResults(AppContext& context, SearchResults& results)
{
    playSound(context.port, context.folders, Sound::Click);
    results.clear();
    context.markActivity();
}

void takeIntoBatch(AppContext& context, const QStringList& selected, bool passwordPresent)
{
    for (const QString& path : selected) {
        // The work file is set even for a path that is already in the batch, so the last selected
        // path ends up as the work file.
        context.engine.work.workFilePath = path;
        if (!context.batch.list.inBatch(path))
            addByPath(context, path, passwordPresent);
    }
}

FoundView showFound(AppContext& context, const QString& path)
{
    WorkFileState& work = context.engine.work;
    work.workFilePath = path;
    // classify runs on the work file set just above; the protected flag and the extension are read
    // only after it.
    classify(context);
    if (work.isProtectedFile) {
        openProtectedFile(context);
        return FoundView::Restored;
    }
    return viewers::viewedAsPicture(work.workExt) ? FoundView::Picture : FoundView::Desktop;
}

} // namespace orvin
