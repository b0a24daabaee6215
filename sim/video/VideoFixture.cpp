#include "sim/video/VideoFixture.h"

namespace sim::video {

VideoFixture VideoFixture::From(const Fixture& fixture)
{
    VideoFixture out;
    const Json::Value& video = fixture.root["video"];
    if (!video.isObject())
        return out;
    for (const Json::Value& a : video["accounts"]) {
        VideoAccount account;
        account.cuId = a["cuId"].asString();
        account.password = a["password"].asString();
        account.userRight = a.get("userRight", 1).asInt();
        out.accounts.push_back(account);
    }
    for (const Json::Value& d : video["devices"]) {
        VideoDevice device;
        device.id = d["id"].asString();
        device.name = d["name"].asString();
        device.channels = d.get("channels", 1).asInt();
        device.online = d.get("online", 1).asInt();
        out.devices.push_back(device);
    }
    const Json::Value& db = video["database"];
    if (db.isObject()) {
        out.dbUser = db.get("user", out.dbUser).asString();
        out.dbPassword = db.get("password", out.dbPassword).asString();
    }
    const Json::Value& flap = video["flap"];
    if (flap.isObject()) {
        for (const Json::Value& id : flap["devices"])
            out.flapDevices.push_back(id.asString());
        out.flapSeconds = flap.get("seconds", 0).asInt();
    }
    const Json::Value& cms = video["cms"];
    if (cms.isObject()) {
        out.cmsAddress = cms.get("address", out.cmsAddress).asString();
        out.cmsPort = static_cast<std::uint16_t>(cms.get("port", out.cmsPort).asUInt());
    }
    return out;
}

const VideoAccount* VideoFixture::FindAccount(const std::string& cuId) const
{
    for (const auto& a : accounts)
        if (a.cuId == cuId)
            return &a;
    return nullptr;
}

const VideoDevice* VideoFixture::FindDevice(const std::string& id) const
{
    for (const auto& d : devices)
        if (d.id == id)
            return &d;
    return nullptr;
}

} // namespace sim::video
