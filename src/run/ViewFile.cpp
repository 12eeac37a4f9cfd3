/*
 * Places a view-mode result at the view file path with owner-only access under the engine's hold,
 * removes it again, and lists where start-up looks for its leftovers.
 */
#include "run/ViewFile.h"

#include "app/AppContext.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace orvin {

bool keepViewFile(AppContext& context, AtomicFile& staged)
{
    // 0600 lets only the owner read and write the kept view file.
    staged.keepMode(0600);
    return staged.commitHeld(context.viewFilePath(), context.engine.viewFileHold);
}

void dropViewFile(AppContext& context)
{
    platform::removeFile(context.viewFilePath());
    context.engine.viewFileHold.release();
}

QList<StagingPlace> viewFilePlaces(const ProgramFolders& folders)
{
    // Both the view file itself and the staged names made from its base name are listed, so
    // start-up looks for a finished file and for any staged copy.
    return {{folders.temp(), kViewFileName},
        {folders.temp(), stagedNamesFor(QFileInfo(kViewFileName).completeBaseName())}};
}

} // namespace orvin
