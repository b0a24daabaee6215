#pragma once
// The place-name service: "msnewgetdesc" (one point in X and Y, answered with one ADDRESS) and
// "msnewgetmoredesc" (an XYLIST of points, answered with one XY element per point holding its
// place name), on any path.

#include "sim/Fixture.h"
#include "sim/http/FixtureQueries.h"
#include "sim/http/HttpSimService.h"
#include "sim/http/ReplyFault.h"

#include <atomic>

namespace sim {

class PlaceNameSim : public HttpSimService {
public:
    explicit PlaceNameSim(const Fixture& fixture) : root_(Sections(fixture.root, {"roads"})) {}
    std::string Name() const override { return "placename"; }

    // Spoils the proper replies (ReplyFault.h); None answers properly.
    void SetReplyFault(ReplyFault fault) { fault_ = fault; }

protected:
    HttpReply Answer(const std::string& method, const std::string& path, const std::string& query,
                     const std::string& body, std::string& kind) override;
    bool Serves(const std::string& method, const std::string&) const override { return method == "POST"; }

private:
    std::string NameAt(double x, double y) const;
    HttpReply Faulty(HttpReply reply, const std::string& msgId) const;

    Json::Value root_;
    std::atomic<ReplyFault> fault_{ReplyFault::None};
};

} // namespace sim
