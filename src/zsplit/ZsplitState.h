#pragma once

#include "app/Messages.h"

#include <QString>

#include <functional>

namespace orvin::zsplit {

// What the Z Split window shows: the selected file and the three info labels.
struct ZsplitState {
    QString filePath; // the file box
    QString sizeText; // info label 0
    QString dateText; // info label 1
    QString stateText = text::kZsplitReady; // info label 2
    bool running = false;
    bool stopRequested = false; // looked at between blocks; the run then ends writing nothing
    // Called when the main window's status lamp (context.batch.lamp) changed.
    std::function<void()> lampChanged;
};

// Where the output of a split or a rebuild goes. Empty: the person is asked for a name. A
// given name is used as it is and, with refuseTaken, a taken name ends the run.
struct ZsplitTarget {
    QString path;
    bool refuseTaken = false;
};

enum class ZsplitOutcome { Done, Canceled, Failed };

} // namespace orvin::zsplit
