#pragma once

#include <QString>

namespace orvin {

class ProgramFolders;
class UserPort;

enum class Sound {
    Finished, // end of a batch, a share-format run, a search
    Click, // buttons and lists
    Toggle, // check boxes, the level label, toolbar buttons
    Done, // deletions, saving the status log
};

// "/sounds/s1.wav" and so on.
QString soundFile(Sound sound);

void playSound(UserPort& port, const ProgramFolders& folders, Sound sound);

} // namespace orvin
