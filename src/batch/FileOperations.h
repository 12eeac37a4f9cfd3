#pragma once

#include "batch/BrowserCommands.h"

namespace orvin {

struct AppContext;

enum class Transfer { Copy, Move };

// "&Copy" and "&Move": every selected file goes into the UData folder under its own name,
// with its modification date (part of a protected file's key) and permission bits, on any
// file system; a file whose date cannot be kept is not copied. The copy is complete on the
// disk before anything else happens; a moved source is removed only after that, and a file
// the person agrees to replace is replaced in one rename. A file that fails is logged with
// the reason and the others go on. A copied file is deselected and so leaves the batch; a
// moved one leaves the list with its source. The replace question is asked only under
// "Confirm &Delete"; without it a taken name is left alone.
void transferToUData(AppContext& context, Transfer transfer);

// "&Delete File(s)": deletes the selected files, each asked first under "Confirm &Delete".
// The effects name the viewers of the deleted files, to be closed.
BrowserEffects deleteSelected(AppContext& context);

// "&Properties": the path, creation time and size of the file of a file-list row.
void showProperties(AppContext& context, int row);

// "&Flush Memory": forgets the work file, the batch, key-file mode and restore mode; the
// password stays. Returns true when key-file mode was switched off.
bool flushMemory(AppContext& context);

} // namespace orvin
