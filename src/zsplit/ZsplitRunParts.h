#pragma once

#include "batch/BatchSession.h"
#include "zsplit/ZsplitState.h"

#include <QString>

#include <optional>
#include <span>

namespace orvin {
struct AppContext;
}

namespace orvin::zsplit {

class StagedOutput;

// The save dialog with `title`, asked again while it returns no name and the person does not
// want to abort. Empty when aborted.
std::optional<QString> askOutputName(AppContext& context, const QString& title, const QString& folder);

struct Output {
    StagedOutput& staged;
    QString path;
};

enum class Placement { Placed, Taken, Failed };

// Whether a name is taken, telling the person which; used before any work when a taken name
// is to end the run.
bool anyTaken(AppContext& context, std::initializer_list<QString> paths);

// Gives every finished output its name, or none. Every question is asked first: a taken name
// may be replaced after the replace question (Confirm Delete); otherwise it is reported, and
// the caller asks for another name (Taken) or, with refuseTaken, gives up (Failed). Only when
// every answer is in is a file replaced, each in one rename; an output that cannot be placed
// takes the others back off their names and puts back what they replaced.
Placement placeOutputs(AppContext& context, std::span<const Output> outputs, bool refuseTaken);

// The status lamp, shown busy while a run works and idle when it ends.
void showLamp(AppContext& context, const ZsplitState& state, Lamp lamp);

} // namespace orvin::zsplit
