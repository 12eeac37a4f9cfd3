/*
 * Sweeps every staging place of the levels, the strong format and the view file, and adds up the
 * abandoned files removed in each.
 */
#include "dispatch/StagedFiles.h"

#include "app/ProgramFolders.h"
#include "engine/LevelEngine.h"
#include "platform/AtomicFile.h"
#include "run/ViewFile.h"
#include "strong/StrongEngine.h"

#include <QList>

namespace orvin {

int removeDeadStagedFiles(const ProgramFolders& folders)
{
    int removed = 0;
    for (const auto& places :
        {levelStagingPlaces(folders), strongStagingPlaces(folders), viewFilePlaces(folders)})
        for (const StagingPlace& place : places)
            removed += removeAbandonedStagedFiles(place.folder, place.pattern);
    return removed;
}

} // namespace orvin
