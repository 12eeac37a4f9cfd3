#pragma once

namespace orvin {

struct Options;
class StatusPanel;

// "Alert when &Finished" and "Clock &it": each click flips the option and logs its new state.
// The window keeps the menu check and the mirror box equal to the option.
void toggleAlertFinished(Options& options, StatusPanel& status);
void toggleClockIt(Options& options, StatusPanel& status);

} // namespace orvin
