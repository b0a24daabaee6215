#include "MediaLibraryLink.h"

#include "LibraryMediaHost.h"
#include "Timing.h"
#include "motrak/media/MediaLibrary.h"

#include <mutex>

namespace motrak {
namespace {

std::mutex g_mediaMutex; // two first media calls on two threads make one library

} // namespace

MediaLibrary& ProcessMedia()
{
    std::lock_guard<std::mutex> lock(g_mediaMutex);
    return MediaLibrary::CreateGlobal(LibraryMediaHost::Instance(), CurrentTiming().media);
}

void StartProcessMedia()
{
    ProcessMedia();
}

void EndProcessMedia()
{
    std::lock_guard<std::mutex> lock(g_mediaMutex);
    MediaLibrary::DestroyGlobal();
}

void EndMediaOf(const MediaSignalling& unit)
{
    MediaLibrary* media;
    {
        std::lock_guard<std::mutex> lock(g_mediaMutex);
        media = MediaLibrary::Global();
    }
    if (media) // the stops wait for their byes: not under the lock every media export takes
        media->EndSessionsOf(unit);
}

} // namespace motrak
