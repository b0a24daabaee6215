#include "live/AlertSound.h"

#include "storage/ProgramFolders.h"

std::string AlertSoundFile()
{
    return GetAppDir() + "sound/alert.wav";
}
