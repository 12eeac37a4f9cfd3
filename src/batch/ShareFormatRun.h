#pragma once

#include "batch/BatchRun.h"

namespace orvin {

struct AppContext;

// "&Internet Share Format (ISF)": every batch file through the engine with the share key at
// "High", so that any copy of the program opens it (plain files are written as ".aes",
// ".aes" files are restored). The key file is switched off and stays off; the level is put
// back afterwards. No password, no file-type policy, no memo-log record, no halt.
void runShareFormat(AppContext& context, const BatchRunHooks& hooks = {});

} // namespace orvin
