#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// The password from the first line of standard input, or from ORVIN_PASSWORD, which is then
// wiped from the environment block and removed. Never from the argument list, where other users see it.
// Its bytes are kept as given: those that are not UTF-8 as platform/NativeName holds them.
QString takePassword(CliEnvironment& env, bool fromStdin);

inline const QString kPasswordHint = QStringLiteral(
    "Give the password in the environment variable ORVIN_PASSWORD, or on the first line of standard "
    "input with --password-stdin.");

} // namespace orvin::cli
