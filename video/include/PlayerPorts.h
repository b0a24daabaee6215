#pragma once
// The process's player ports: a port is reserved for each stream and freed when it ends, so
// that a wall of many streams cannot start players without bound.

#include "video/StreamPlayer.h"
#include "video/VideoExport.h"

#include <memory>

class VIDEO_EXPORT PlayerPorts {
public:
    static constexpr int kPortCount = 128;

    // A player on a free port; null when every port is in use.
    static std::shared_ptr<StreamPlayer> Reserve();
    // Closes the player and gives its port back.
    static void Free(const std::shared_ptr<StreamPlayer>& player);
    static int InUse();
};
