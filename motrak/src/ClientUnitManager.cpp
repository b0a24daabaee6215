#include "ClientUnitManager.h"

namespace motrak {
namespace {

std::mutex g_instanceMutex;
std::unique_ptr<ClientUnitManager> g_instance;

} // namespace

ClientUnitManager& ClientUnitManager::Instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = std::make_unique<ClientUnitManager>();
    return *g_instance;
}

void ClientUnitManager::Reset()
{
    std::unique_ptr<ClientUnitManager> old;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        old.swap(g_instance);
    }
    // Units unregister in their destructors, outside the instance lock.
}

ClientUnit* ClientUnitManager::CreateCU(const std::string& cuId, const std::string& password)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int index = indexes_.Take();
    if (index < 0)
        return nullptr;
    auto unit = std::make_unique<ClientUnit>(index, cuId, password);
    ClientUnit* raw = unit.get();
    units_[index] = std::move(unit);
    return raw;
}

ClientUnit* ClientUnitManager::FindCU(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = units_.find(index);
    return it == units_.end() ? nullptr : it->second.get();
}

int ClientUnitManager::DestroyCU(ClientUnit* unit)
{
    std::unique_ptr<ClientUnit> doomed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = units_.find(unit->Index());
        if (it == units_.end())
            return 0;
        doomed = std::move(it->second);
        units_.erase(it);
        indexes_.GiveBack(unit->Index());
    }
    return 0;
}

} // namespace motrak
