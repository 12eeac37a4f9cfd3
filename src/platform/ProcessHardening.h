#pragma once

namespace orvin::platform {

// A process that holds passwords leaves no core dump and cannot be read by a debugger of
// the same user. Called first thing by both programs.
void hardenProcess();

} // namespace orvin::platform
