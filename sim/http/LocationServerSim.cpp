#include "sim/http/LocationServerSim.h"

#include "sim/http/FixtureQueries.h"
#include "sim/http/LumMessage.h"

#include <cmath>

namespace sim {

namespace {

std::string Element(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + XmlText(value) + "</" + name + ">";
}

std::string Attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "='" + XmlAttr(value) + "'";
}

std::string SpeedHundredths(double kmh) { return std::to_string(std::lround(kmh * 100)); }

// A track point as a history or latest-position element; mileage in km.
std::string PosInfo(const Json::Value& p, double mileageKm, const std::string& id, const std::string& placeName)
{
    std::string line = "<POSINFO" + Attr("sn", std::to_string(p["satellites"].asInt()));
    if (!id.empty())
        line += Attr("id", id);
    line += Attr("gt", p["gpsTime"].asString()) + Attr("at", p["gpsTime"].asString()) +
            Attr("x", Millionths(p["lon"].asDouble())) + Attr("y", Millionths(p["lat"].asDouble())) +
            Attr("v", SpeedHundredths(p["speed"].asDouble())) + Attr("dr", std::to_string(p["direction"].asInt())) +
            Attr("ds", std::to_string(std::lround(mileageKm))) + Attr("rc", "1") + Attr("rf", "0") +
            Attr("st", p["status"].asString()) + Attr("am", std::to_string(p.get("alarm", 0).asInt())) +
            Attr("oi", std::to_string(p.get("fuel", 0).asInt())) + Attr("pd", placeName);
    return line + "/>";
}

} // namespace

HttpReply LocationServerSim::Answer(const std::string&, const std::string&, const std::string&, const std::string& body,
                                    std::string& kind)
{
    LumRequest request;
    ParseLumRequest(body, request);
    kind = request.valid ? request.msgId : "invalid";
    if (!request.valid)
        return {200, "text/xml; charset=utf-8", LumError("", "请求格式错误")};
    if (request.msgId == "LUWLogin5")
        return {200, "text/xml; charset=utf-8", Login(request)};
    {
        std::lock_guard guard(mutex_);
        if (!sessions_.count(request.sessionId))
            return {200, "text/xml; charset=utf-8", LumError(request.msgId, "会话已失效，请重新登录")};
    }
    std::string reply;
    if (request.msgId == "LUWDevTypeQuery")
        reply = DevTypes();
    else if (request.msgId == "LUWCGetGroup5")
        reply = Groups();
    else if (request.msgId == "LUWCGetTarget5")
        reply = Targets();
    else if (request.msgId == "luwgetpos")
        reply = LatestPositions(request);
    else if (request.msgId == "LUWGetHis")
        reply = History(request);
    else if (request.msgId == "LUWEPStatVehDis")
        reply = Mileage(request);
    else
        reply = LumError(request.msgId, "未知消息");
    return {200, "text/xml; charset=utf-8", reply};
}

std::string LocationServerSim::Login(const LumRequest& request)
{
    const auto field = [&](const char* name) {
        auto it = request.fields.find(name);
        return it == request.fields.end() ? std::string() : it->second;
    };
    const Json::Value* account = FindAccount(root_, field("ACCOUNT"));
    if (!account || field("PASSWORD") != LoginPasswordForm((*account)["password"].asString()) ||
        field("CLIENTTYPE") != "BC")
        return LumError("LUWLogin5", "用户名或密码错误");
    std::string session;
    {
        std::lock_guard guard(mutex_);
        session = std::to_string(nextSession_++);
        session.insert(0, 1, 'S');
        session += '-';
        session += (*account)["userId"].asString();
        sessions_[session] = (*account)["user"].asString();
    }
    const Json::Value& a = *account;
    return LumReply("LUWLogin5",
                    {Element("SESSIONID", session), Element("USERNAME", a["userName"].asString()),
                     Element("USERID", a["userId"].asString()), Element("EPID", a["enterpriseId"].asString()),
                     Element("GROUPID", a["groupId"].asString()), Element("WATCHTYPE", "1"),
                     Element("USERKIND", std::to_string(a.get("userKind", 0).asInt())), Element("ROLEID", "1"),
                     Element("RSPAN", "30"), Element("SIMNO", a.get("simNo", "").asString()),
                     Element("CENTERX", a.get("centerX", "116.397428").asString()),
                     Element("CENTERY", a.get("centerY", "39.90923").asString()), Element("LEVEL", "12"),
                     Element("PWDEDATE", "2030-12-31"), Element("EPNAME", a["enterpriseName"].asString()),
                     Element("STRONGPWD", "0"), Element("VACCOUNT", a["videoAccount"].asString()),
                     Element("VPASSWORD", a["videoPassword"].asString()),
                     Element("VSVRIP", a["videoServerAddress"].asString()),
                     Element("VSVRPORT", std::to_string(a["videoServerPort"].asInt())),
                     Element("LINKMAN", a["contact"].asString()), Element("LINKTEL", a["contactTel"].asString())});
}

std::string LocationServerSim::DevTypes() const
{
    std::vector<std::string> lines;
    for (const auto& d : root_["deviceTypes"])
        lines.push_back("<DEVTYPE" + Attr("id", d["id"].asString()) + Attr("name", d["name"].asString()) +
                        Attr("factory", d["factory"].asString()) + "/>");
    return LumReply("LUWDevTypeQuery", lines);
}

std::string LocationServerSim::Groups() const
{
    std::vector<std::string> lines;
    for (const auto& g : root_["groups"])
        lines.push_back("<G" + Attr("id", g["id"].asString()) + Attr("name", g["name"].asString()) + "/>");
    return LumReply("LUWCGetGroup5", lines);
}

std::string LocationServerSim::Targets() const
{
    std::vector<std::string> lines;
    for (const auto& t : root_["targets"]) {
        std::string line = "<T" + Attr("id", t["id"].asString()) + Attr("name", t["name"].asString()) +
                           Attr("uname", t["customName"].asString()) + Attr("simno", t["simNo"].asString()) +
                           Attr("devno", t["devNo"].asString()) + Attr("gid", t["groupId"].asString()) +
                           Attr("urmk", t["remark"].asString()) + Attr("speed", std::to_string(t["speedLimit"].asInt())) +
                           Attr("icon", t["icon"].asString()) + Attr("trole", "0") +
                           Attr("index", std::to_string(t["index"].asInt())) + Attr("kind", t["deviceType"].asString()) +
                           Attr("vdev", t["videoDevice"].asString());
        const Json::Value& cameras = t["cameras"];
        for (Json::ArrayIndex i = 0; i < 4; ++i) {
            const char name[3] = {'c', static_cast<char>('1' + i), 0};
            line += Attr(name, i < cameras.size() ? std::to_string(cameras[i].asInt()) : "0");
        }
        lines.push_back(line + "/>");
    }
    return LumReply("LUWCGetTarget5", lines);
}

std::string LocationServerSim::LatestPositions(const LumRequest& request) const
{
    std::vector<std::string> lines;
    const TiXmlElement* body = request.Body();
    const TiXmlElement* list = body ? body->FirstChildElement("IDLST") : nullptr;
    for (const TiXmlElement* e = list ? list->FirstChildElement("ID") : nullptr; e; e = e->NextSiblingElement("ID")) {
        const std::string id = e->GetText() ? e->GetText() : "";
        const Json::Value& track = root_["tracks"][id];
        if (track.empty())
            continue;
        const Json::Value& last = track[track.size() - 1];
        lines.push_back(PosInfo(last, 0, id, PlaceNameAt(root_, last["lon"].asDouble(), last["lat"].asDouble())));
    }
    return LumReply("luwgetpos", lines);
}

std::string LocationServerSim::History(const LumRequest& request) const
{
    const auto field = [&](const char* name) {
        auto it = request.fields.find(name);
        return it == request.fields.end() ? std::string() : it->second;
    };
    const std::string start = field("STARTTIME"), end = field("ENDTIME");
    std::vector<std::string> lines;
    double km = 0;
    const Json::Value* previous = nullptr;
    for (const auto& p : root_["tracks"][field("ID")]) {
        if (previous)
            km += DistanceKm((*previous)["lon"].asDouble(), (*previous)["lat"].asDouble(), p["lon"].asDouble(), p["lat"].asDouble());
        previous = &p;
        const std::string t = p["gpsTime"].asString();
        if (t >= start && t <= end)
            lines.push_back(PosInfo(p, km, "", ""));
    }
    return LumReply("LUWGetHis", lines);
}

std::string LocationServerSim::Mileage(const LumRequest& request) const
{
    const auto field = [&](const char* name) {
        auto it = request.fields.find(name);
        return it == request.fields.end() ? std::string() : it->second;
    };
    // A reply the fixture gives as it stands, for readings that no track would produce.
    const Json::Value& given = root_["mileage"][field("TARGETID")];
    if (given.isObject()) {
        std::vector<std::string> lines;
        for (const char* name : {"DEVDIS", "TRACKDIS", "STARTGTIME", "ENDGTIME", "STARTDIS", "ENDDIS"}) {
            if (given.isMember(name))
                lines.push_back(Element(name, given[name].asString()));
        }
        return LumReply("LUWEPStatVehDis", lines);
    }
    const std::string start = field("STARTTIME"), end = field("ENDTIME");
    double km = 0, startKm = -1, endKm = 0;
    std::string first, last;
    const Json::Value* previous = nullptr;
    for (const auto& p : root_["tracks"][field("TARGETID")]) {
        if (previous)
            km += DistanceKm((*previous)["lon"].asDouble(), (*previous)["lat"].asDouble(), p["lon"].asDouble(), p["lat"].asDouble());
        previous = &p;
        const std::string t = p["gpsTime"].asString();
        if (t < start || t > end)
            continue;
        if (first.empty()) {
            first = t;
            startKm = km;
        }
        last = t;
        endKm = km;
    }
    if (first.empty())
        return LumReply("LUWEPStatVehDis", {});
    const auto metres = [](double k) { return std::to_string(std::lround(k * 1000)); };
    return LumReply("LUWEPStatVehDis", {Element("DEVDIS", metres(endKm - startKm)), Element("TRACKDIS", metres(endKm - startKm)),
                                        Element("STARTGTIME", first), Element("ENDGTIME", last),
                                        Element("STARTDIS", metres(startKm)), Element("ENDDIS", metres(endKm))});
}

} // namespace sim
