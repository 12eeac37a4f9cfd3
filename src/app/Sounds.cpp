/*
 * Maps each Sound to its wave file among the program's assets and plays it through the user port.
 */
#include "app/Sounds.h"

#include "app/ProgramFolders.h"
#include "app/UserPort.h"

namespace orvin {

QString soundFile(Sound sound)
{
    switch (sound) {
    case Sound::Finished:
        return QStringLiteral("/sounds/s1.wav");
    case Sound::Click:
        return QStringLiteral("/sounds/s00.wav");
    case Sound::Toggle:
        return QStringLiteral("/sounds/s0.wav");
    case Sound::Done:
        return QStringLiteral("/sounds/s3.wav");
    }
    // Reached only for a value outside the enum, and gives an empty path.
    return {};
}

void playSound(UserPort& port, const ProgramFolders& folders, Sound sound)
{
    port.playSound(folders.asset(soundFile(sound)));
}

} // namespace orvin
