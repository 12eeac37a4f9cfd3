#pragma once

#include <QString>

#include <functional>

namespace orvin {

struct AppContext;

// What a batch run asks of the window while it goes.
struct BatchRunHooks {
    // The lists, the counter line, the percent label or the level changed: show them.
    std::function<void()> changed;

    void notify() const
    {
        if (changed)
            changed();
    }
};

enum class BatchEnd {
    NoPassword, // nothing happened: no password, or a key file that cannot give a key
    Finished, // normally, by halt or with an emptied batch: the batch was reset
    Declined, // the switch to High was refused: the run stopped where it stood
};

// "&Protect/Unprotect": takes every batch entry in order through the engine, protecting
// plain files and restoring protected ones, then resets the batch. With closeRequested set
// the run ends as a halt does, once the file in the engine is done.
BatchEnd runBatch(AppContext& context, const BatchRunHooks& hooks = {});

// "h:m:s", unpadded, the seconds with their fraction in shortest form ("0:1:15.5").
QString elapsedText(double seconds);
// "hh:mm:ss", two digits each, to the nearest second.
QString clockText(double seconds);

} // namespace orvin
