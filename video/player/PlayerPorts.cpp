#include "video/PlayerPorts.h"

#include <array>
#include <mutex>
#include <new>

namespace {

std::mutex g_portLock;
std::array<bool, PlayerPorts::kPortCount> g_inUse{};

} // namespace

std::shared_ptr<StreamPlayer> PlayerPorts::Reserve()
{
    std::lock_guard<std::mutex> guard(g_portLock);
    for (int port = 0; port < kPortCount; ++port) {
        if (g_inUse[static_cast<std::size_t>(port)])
            continue;
        std::shared_ptr<StreamPlayer> player(new (std::nothrow) StreamPlayer(port));
        if (!player)
            return nullptr;
        g_inUse[static_cast<std::size_t>(port)] = true;
        return player;
    }
    return nullptr;
}

void PlayerPorts::Free(const std::shared_ptr<StreamPlayer>& player)
{
    if (!player)
        return;
    player->Close();
    std::lock_guard<std::mutex> guard(g_portLock);
    g_inUse[static_cast<std::size_t>(player->Port())] = false;
}

int PlayerPorts::InUse()
{
    std::lock_guard<std::mutex> guard(g_portLock);
    int n = 0;
    for (bool used : g_inUse)
        n += used ? 1 : 0;
    return n;
}
