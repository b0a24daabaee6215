#pragma once
// The location server: LUM envelopes posted to "/wcorvane50/newperson.ashx", dispatched on
// MSGID. The login checks the account and the password form and hands out a session; every
// other message needs a session it handed out.

#include "sim/Fixture.h"
#include "sim/http/FixtureQueries.h"
#include "sim/http/HttpSimService.h"

#include <map>
#include <mutex>

namespace sim {

struct LumRequest;

class LocationServerSim : public HttpSimService {
public:
    explicit LocationServerSim(const Fixture& fixture) : root_(Sections(fixture.root, {"accounts", "deviceTypes", "groups", "targets", "tracks", "roads", "mileage"})) {}
    std::string Name() const override { return "location"; }

protected:
    HttpReply Answer(const std::string& method, const std::string& path, const std::string& query,
                     const std::string& body, std::string& kind) override;
    bool Serves(const std::string& method, const std::string& path) const override
    {
        return method == "POST" && path == "/wcorvane50/newperson.ashx";
    }

private:
    std::string Login(const LumRequest& request);
    std::string DevTypes() const;
    std::string Groups() const;
    std::string Targets() const;
    std::string LatestPositions(const LumRequest& request) const;
    std::string History(const LumRequest& request) const;
    std::string Mileage(const LumRequest& request) const;

    Json::Value root_;
    std::mutex mutex_;
    std::map<std::string, std::string> sessions_; // session id -> user
    int nextSession_ = 1;
};

} // namespace sim
