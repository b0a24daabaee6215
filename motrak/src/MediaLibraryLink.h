#pragma once
// The process's media library as the exports reach it: made at the library's start (or by the
// first media export), ended at the library's end before the client units go.

namespace motrak {

class MediaLibrary;
class MediaSignalling;

MediaLibrary& ProcessMedia();
void StartProcessMedia();
void EndProcessMedia();
// Ends the unit's media sessions (when the media library exists) before the unit is destroyed.
void EndMediaOf(const MediaSignalling& unit);

} // namespace motrak
