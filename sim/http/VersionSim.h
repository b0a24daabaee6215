#pragma once
// The version service: a POST of {"CMD":"213"} on any path, answered with a JSON object naming
// the newest client version (fixture section "version").

#include "sim/Fixture.h"
#include "sim/http/FixtureQueries.h"
#include "sim/http/HttpSimService.h"
#include "sim/http/ReplyFault.h"

#include <atomic>

namespace sim {

class VersionSim : public HttpSimService {
public:
    explicit VersionSim(const Fixture& fixture) : root_(Sections(fixture.root, {"version"})) {}
    std::string Name() const override { return "version"; }

    // Spoils the proper replies (ReplyFault.h); None answers properly.
    void SetReplyFault(ReplyFault fault) { fault_ = fault; }

protected:
    HttpReply Answer(const std::string& method, const std::string& path, const std::string& query,
                     const std::string& body, std::string& kind) override;
    bool Serves(const std::string& method, const std::string&) const override { return method == "POST"; }

private:
    Json::Value root_;
    std::atomic<ReplyFault> fault_{ReplyFault::None};
};

} // namespace sim
