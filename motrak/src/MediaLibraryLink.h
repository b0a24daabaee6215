#pragma once
// The process's media library as the exports reach it: made at the library's start (or by the
// first media export), ended at the library's end before the client units go.

namespace motrak {

class MediaLibrary;

MediaLibrary& ProcessMedia();
void StartProcessMedia();
void EndProcessMedia();

} // namespace motrak
