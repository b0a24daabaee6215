#pragma once
// The one export macro of the video library: only the classes marked with it leave libVideo.so.

#if defined(VIDEO_BUILDING)
#define VIDEO_EXPORT __attribute__((visibility("default")))
#else
#define VIDEO_EXPORT
#endif
