#pragma once

namespace orvin {

class ProgramFolders;

// Removes what killed runs left where the levels, the strong format and the view file stage:
// half-written protected files and, worse, plain content restored for viewing or saving.
// A file its living writer still holds is left alone. Returns how many were removed.
int removeDeadStagedFiles(const ProgramFolders& folders);

} // namespace orvin
