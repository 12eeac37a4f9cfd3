#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// The password from the first line of standard input, or from ORVIN_PASSWORD, which is then
// wiped from the environment block and removed. Never from the argument list, where other users see it.
QString takePassword(CliEnvironment& env, bool fromStdin);

} // namespace orvin::cli
