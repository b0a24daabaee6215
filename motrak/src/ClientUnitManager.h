#pragma once
// The process-wide table of client units by index, with the pool of free indexes. Its lock is
// held only while the table is touched, never while a unit works.

#include "ClientUnit.h"
#include "IndexPool.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace motrak {

class ClientUnitManager {
public:
    // The instance, created on first use.
    static ClientUnitManager& Instance();
    // Deletes the instance and every unit it holds; the next Instance() starts afresh.
    static void Reset();

    ClientUnit* CreateCU(const std::string& cuId, const std::string& password);
    ClientUnit* FindCU(int index);
    int DestroyCU(ClientUnit* unit);

private:
    std::mutex mutex_;
    std::map<int, std::unique_ptr<ClientUnit>> units_;
    IndexPool indexes_;
};

} // namespace motrak
