#pragma once
// The web command service: GET on its base with the command in CMDID (target extras, the five
// code tables, text messages), and LUM envelopes POSTed to its base (points of interest and
// their types, kept in memory so that changes show in later fetches).

#include "sim/Fixture.h"
#include "sim/http/HttpSimService.h"
#include "sim/http/SimRuleBook.h"

#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct LumRequest;

class WebCommandSim : public HttpSimService {
public:
    explicit WebCommandSim(const Fixture& fixture);
    std::string Name() const override { return "webcommand"; }

    // Failure modes of the rule downloads: the rule download of one kind (its RULETYPE; 0 none),
    // and the binding download, answer HTTP 500.
    void FailRuleDownload(int ruleType);
    void FailBindingDownload(bool fail);

protected:
    HttpReply Answer(const std::string& method, const std::string& path, const std::string& query,
                     const std::string& body, std::string& kind) override;
    bool Serves(const std::string& method, const std::string& path) const override
    {
        return (method == "GET" || method == "POST") && path == "/";
    }

private:
    std::string Command(const std::string& query, std::string& kind) const;
    std::string Envelope(const LumRequest& request);

    Json::Value root_;
    std::mutex mutex_;
    Json::Value poiTypes_; // guarded by mutex_
    Json::Value pois_;
    SimRuleBook ruleBook_;
    int failRuleType_ = 0;
    bool failBindings_ = false;
};

} // namespace sim
