#pragma once

#include <QString>

namespace orvin {

struct Options;
class StatusPanel;

// The check-mark preferences of the main window. Each click flips the option, and the window
// keeps the menu check and its "Current Settings" box equal to the option.
enum class Toggle {
    AutoShow,
    Container,
    ConfirmDelete,
    AlertFinished,
    ClockIt,
    DeleteWhenDone,
    Thumbnails,
    Restore,
};

bool& optionOf(Options& options, Toggle toggle);

// Flips the option and logs the line of its new state (some toggles log nothing). Returns the
// new state.
bool flip(Toggle toggle, Options& options, StatusPanel& status);

} // namespace orvin
