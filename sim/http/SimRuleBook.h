#pragma once
// The alarm rules and rule bindings that the simulated web command service keeps for the
// enterprise: served to the rule and binding downloads, changed by the rule and binding writes
// (so that changes show in later downloads). Not thread-safe: its owner locks.

#include <json/json.h>

#include <string>

namespace sim {

struct LumRequest;

class SimRuleBook {
public:
    // `rules`: list of {id, name, type, startTime, endTime, alarmCount, alarmType, content};
    // `bindings`: object from target id to a list of rule ids.
    SimRuleBook(const Json::Value& rules, const Json::Value& bindings);

    static bool Handles(const std::string& msgId);
    // The reply to one rule message (UTF-8).
    std::string Answer(const LumRequest& request);

private:
    std::string Rules(const LumRequest& request) const;
    std::string Bindings(const LumRequest& request) const;
    std::string SaveRule(const LumRequest& request);
    std::string DeleteRule(const LumRequest& request);
    std::string Bind(const LumRequest& request, bool bind);

    Json::Value rules_;    // list
    Json::Value bindings_; // target id -> list of rule ids
};

} // namespace sim
