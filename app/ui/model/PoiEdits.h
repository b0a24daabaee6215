#pragma once
// The operator's changes of points of interest and their types, in the order that keeps the
// local store the reference: "Poi.db" first, then the registry (which the map draws from), and
// last the server. A change the store refuses changes nothing else. The server's answer is not
// looked at: the next download brings the server's view back.

#include "records/PoiRecords.h"

#include <string>

class DataCenter;
class PoiRegistry;
class RuleWorker;

// Where the changes go after the store and the registry.
class IPoiServer {
public:
    virtual ~IPoiServer() = default;
    virtual void AddPoi(const Poi& poi) = 0;
    virtual void EditPoi(const Poi& poi) = 0;
    virtual void DeletePoi(const std::string& poiId) = 0;
    virtual void AddPoiType(const PoiType& type) = 0;
    virtual void EditPoiType(const PoiType& type) = 0;
    virtual void DeletePoiType(const std::string& typeId) = 0;
};

// The program's server side: each request, with the login's account and enterprise, runs on the
// worker so that the window never waits for the server. Both must outlive it.
class PoiServerOnWorker : public IPoiServer {
public:
    PoiServerOnWorker(DataCenter& data, RuleWorker& worker) : data_(data), worker_(worker) {}
    void AddPoi(const Poi& poi) override;
    void EditPoi(const Poi& poi) override;
    void DeletePoi(const std::string& poiId) override;
    void AddPoiType(const PoiType& type) override;
    void EditPoiType(const PoiType& type) override;
    void DeletePoiType(const std::string& typeId) override;

private:
    DataCenter& data_;
    RuleWorker& worker_;
};

enum class PoiEditResult {
    Done,
    NotFound,    // the record to change is not in the registry: nothing changed
    StoreFailed, // "Poi.db" refused the change: nothing changed
};

class PoiEdits {
public:
    PoiEdits(PoiRegistry& registry, std::string dataFolder, IPoiServer& server)
        : registry_(registry), folder_(std::move(dataFolder)), server_(server)
    {
    }

    // A new point with a new id (written into `poi`).
    PoiEditResult AddPoi(Poi& poi);
    // The stored point `id` takes the name, type and coordinates of `values`; `edited` receives
    // the point as stored.
    PoiEditResult EditPoi(const std::string& id, const Poi& values, Poi* edited);
    PoiEditResult DeletePoi(const std::string& id);

    PoiEditResult AddPoiType(PoiType& type);
    // The stored type `id` takes the name, icon and colours of `values`.
    PoiEditResult EditPoiType(const std::string& id, const PoiType& values, PoiType* edited);
    // Points of the type keep its id.
    PoiEditResult DeletePoiType(const std::string& id);

    PoiRegistry& Registry() { return registry_; }
    const std::string& DataFolder() const { return folder_; }

private:
    PoiRegistry& registry_;
    std::string folder_;
    IPoiServer& server_;
};
