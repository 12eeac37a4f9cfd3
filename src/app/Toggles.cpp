/*
 * Maps each Toggle to its bool in Options and, for five of the eight toggles, to a pair of status
 * lines for on and off. flip inverts the option through the reference that optionOf returns, then
 * logs the line for the new state.
 */
#include "app/Toggles.h"

#include "app/Messages.h"
#include "app/Options.h"
#include "app/StatusPanel.h"

namespace orvin {
namespace {

struct Lines {
    QString on;
    QString off;
};

Lines linesOf(Toggle toggle)
{
    switch (toggle) {
    case Toggle::AutoShow:
        return {text::kAutoShowOn, text::kAutoShowOff};
    case Toggle::Container:
        return {text::kContainerOn, text::kContainerOff};
    case Toggle::ConfirmDelete:
        return {text::kConfirmDeleteOn, text::kConfirmDeleteOff};
    case Toggle::AlertFinished:
        return {text::kAlertOn, text::kAlertOff};
    case Toggle::ClockIt:
        return {text::kClockOn, text::kClockOff};
    case Toggle::DeleteWhenDone:
    // These three have no lines, and the empty Lines below makes flip log nothing for them.
    case Toggle::Thumbnails:
    case Toggle::Restore:
        break;
    }
    return {};
}

} // namespace

bool& optionOf(Options& options, Toggle toggle)
{
    switch (toggle) {
    case Toggle::AutoShow:
        return options.autoShow;
    case Toggle::Container:
        return options.container;
    case Toggle::ConfirmDelete:
        return options.confirmDelete;
    case Toggle::AlertFinished:
        return options.alertFinished;
    case Toggle::ClockIt:
        return options.clockIt;
    case Toggle::DeleteWhenDone:
        return options.deleteWhenDone;
    case Toggle::Thumbnails:
        return options.thumbnails;
    case Toggle::Restore:
        break;
    }
    // Restore breaks out of the switch to this return, as would any value outside the enum, so a
    // reference is always returned.
    return options.restore;
}

bool flip(Toggle toggle, Options& options, StatusPanel& status)
{
    bool& option = optionOf(options, toggle);
    // The write goes through the reference, so the Options field itself changes, and `option` now
    // holds the new state.
    option = !option;
    const Lines lines = linesOf(toggle);
    const QString& line = option ? lines.on : lines.off;
    // An empty line marks a toggle without messages, so the status panel gets no blank entry.
    if (!line.isEmpty())
        status.appendStatus(line);
    return option;
}

} // namespace orvin
