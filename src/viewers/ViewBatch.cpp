#include "viewers/ViewBatch.h"

#include "app/AppContext.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "viewers/ViewRouting.h"

namespace orvin::viewers {

void viewBatch(AppContext& context, const ViewTargets& targets)
{
    context.port.setBusy(true);
    if (context.options.thumbnails)
        targets.refreshThumbnail();
    // Restoring a protected file may change the batch; the files chosen now are the ones shown.
    const QStringList paths = context.batch.list.paths();
    for (const QString& path : paths) {
        WorkFileState& work = context.engine.work;
        work.workFilePath = path;
        classify(context);
        if (work.isProtectedFile)
            openProtectedFile(context);
        else if (viewedAsPicture(work.workExt))
            targets.picture(path);
        else
            targets.document(path);
    }
    context.port.setBusy(false);
    context.markActivity();
}

} // namespace orvin::viewers
