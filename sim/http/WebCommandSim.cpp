#include "sim/http/WebCommandSim.h"

#include "sim/SimCodePage.h"
#include "sim/http/FixtureQueries.h"
#include "sim/http/LumMessage.h"

#include <cmath>
#include <cstdlib>

namespace sim {

namespace {

const char* const kCodeCommands[][2] = {{"ZRCGETSTATUS2", "Status"},
                                        {"ZRCGETALARM2", "Alarm"},
                                        {"ZRCGETRETTYPE2", "RetType"},
                                        {"ZRCGETRETCHANNEL2", "RetChannel"},
                                        {"ZRCGETCAMERA2", "Camera"}};

std::string Attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "='" + XmlAttr(value) + "'";
}

std::string Field(const LumRequest& r, const char* name)
{
    auto it = r.fields.find(name);
    return it == r.fields.end() ? std::string() : it->second;
}

} // namespace

WebCommandSim::WebCommandSim(const Fixture& fixture)
    : root_(Sections(fixture.root, {"accounts", "targets", "codeTables"})), poiTypes_(fixture.root["poiTypes"]), pois_(fixture.root["pois"]),
      ruleBook_(fixture.root["rules"], fixture.root["ruleBindings"])
{
    if (!poiTypes_.isArray())
        poiTypes_ = Json::Value(Json::arrayValue);
    if (!pois_.isArray())
        pois_ = Json::Value(Json::arrayValue);
}

HttpReply WebCommandSim::Answer(const std::string& method, const std::string&, const std::string& query,
                                const std::string& body, std::string& kind)
{
    if (method == "GET")
        return {200, "text/plain; charset=utf-8", Command(query, kind)};
    LumRequest request;
    ParseLumRequest(body, request);
    kind = request.valid ? request.msgId : "invalid";
    if (!request.valid)
        return {200, "text/xml; charset=utf-8", LumError("", "请求格式错误")};
    if (SimRuleBook::Handles(kind)) {
        std::lock_guard guard(mutex_);
        const auto type = request.fields.find("RULETYPE");
        const bool fail = (kind == "LUWEPGetTagRule" && failBindings_) ||
                          (kind == "LUWEPGetEpRule" && failRuleType_ != 0 && type != request.fields.end() &&
                           std::atoi(type->second.c_str()) == failRuleType_);
        if (fail)
            return {500, "text/html; charset=utf-8", "<html><body>500 Internal Server Error</body></html>"};
        return {200, "text/xml; charset=utf-8", ruleBook_.Answer(request)};
    }
    return {200, "text/xml; charset=utf-8", Envelope(request)};
}

void WebCommandSim::FailRuleDownload(int ruleType)
{
    std::lock_guard guard(mutex_);
    failRuleType_ = ruleType;
}

void WebCommandSim::FailBindingDownload(bool fail)
{
    std::lock_guard guard(mutex_);
    failBindings_ = fail;
}

std::string WebCommandSim::Command(const std::string& query, std::string& kind) const
{
    auto params = ParseQuery(query);
    // Values arrive percent-encoded in code page 936.
    for (auto& [name, value] : params)
        value = Cp936ToUtf8(value);
    kind = params["CMDID"];
    if (kind == "ZRCGETTARGETEX2") {
        if (!FindAccount(root_, params["ACCOUNT"]))
            return "-1|账号不存在\r\n";
        std::string reply;
        for (const auto& t : root_["targets"]) {
            std::string line;
            for (Json::ArrayIndex i = 0; i < t["extra"].size(); ++i)
            {
                if (i)
                    line += '|';
                line += t["extra"][i].asString();
            }
            reply += line + "\r\n";
        }
        return reply;
    }
    for (const auto& [command, section] : kCodeCommands) {
        if (kind != command)
            continue;
        std::string reply;
        for (const auto& row : root_["codeTables"][section])
            reply += std::to_string(row[0].asInt()) + "|" + row[1].asString() + "\r\n";
        return reply;
    }
    if (kind == "ZRCSMSMT") {
        const Json::Value* account = FindAccount(root_, params["ACCOUNT"]);
        if (!account || (*account)["password"].asString() != params["PASSWORD"])
            return "-1|账号或密码错误\r\n";
        if (params["SIMNOS"].empty() || params["MSGCONTENT"].empty())
            return "-2|参数错误\r\n";
        return "0|短信已提交\r\n";
    }
    return "-9|未知命令\r\n";
}

std::string WebCommandSim::Envelope(const LumRequest& r)
{
    std::lock_guard guard(mutex_);
    const std::string& id = r.msgId;
    auto findById = [](Json::Value& list, const char* key, const std::string& value) -> Json::ArrayIndex {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i)
            if (list[i][key].asString() == value)
                return i;
        return list.size();
    };
    auto removeAt = [](Json::Value& list, Json::ArrayIndex at) {
        Json::Value removed;
        list.removeIndex(at, &removed);
    };
    if (id == "LUWEPPoiGroupGet") {
        std::vector<std::string> lines;
        for (const auto& t : poiTypes_)
            lines.push_back("<PG" + Attr("id", t["id"].asString()) + Attr("name", t["name"].asString()) + Attr("csort", "0") +
                            Attr("remark", t["icon"].asString()) + Attr("bcolor", std::to_string(t["backColor"].asUInt())) +
                            Attr("tcolor", std::to_string(t["textColor"].asUInt())) + "/>");
        return LumReply(id, lines);
    }
    if (id == "LUWEPPoiGroupAdd" || id == "LUWEPPoiGroupEdit") {
        Json::Value type;
        type["id"] = Field(r, "GROUPID");
        type["name"] = Field(r, "GROUPNAME");
        type["icon"] = Field(r, "REMARK");
        type["backColor"] = static_cast<Json::UInt>(std::strtoul(Field(r, "BCOLOR").c_str(), nullptr, 10));
        type["textColor"] = static_cast<Json::UInt>(std::strtoul(Field(r, "TCOLOR").c_str(), nullptr, 10));
        const auto at = findById(poiTypes_, "id", type["id"].asString());
        if ((id == "LUWEPPoiGroupAdd") == (at < poiTypes_.size()))
            return LumError(id, id == "LUWEPPoiGroupAdd" ? "分组已存在" : "分组不存在");
        if (at < poiTypes_.size())
            poiTypes_[at] = type;
        else
            poiTypes_.append(type);
        return LumReply(id, {"<RESULT>0</RESULT>"});
    }
    if (id == "LUWEPPoiGroupDel") {
        const auto at = findById(poiTypes_, "id", Field(r, "GROUPID"));
        if (at >= poiTypes_.size())
            return LumError(id, "分组不存在");
        removeAt(poiTypes_, at);
        return LumReply(id, {"<RESULT>0</RESULT>"});
    }
    if (id == "LUWEPPoiGet2") {
        std::vector<std::string> lines;
        for (const auto& p : pois_)
            lines.push_back("<POI" + Attr("id", p["id"].asString()) + Attr("name", p["name"].asString()) + Attr("kindid", "") +
                            Attr("gid", p["typeId"].asString()) + Attr("x", Millionths(p["lon"].asDouble())) +
                            Attr("y", Millionths(p["lat"].asDouble())) + Attr("rmk", "") + "/>");
        return LumReply(id, lines);
    }
    if (id == "LUWEPPoiAdd2" || id == "LUWEPPoiEdit2") {
        Json::Value poi;
        poi["id"] = Field(r, "POIID");
        poi["name"] = Field(r, "POINAME");
        poi["typeId"] = Field(r, "GROUPID");
        poi["lon"] = std::atof(Field(r, "LNG").c_str()) / 1000000.0;
        poi["lat"] = std::atof(Field(r, "LAT").c_str()) / 1000000.0;
        const auto at = findById(pois_, "id", poi["id"].asString());
        if ((id == "LUWEPPoiAdd2") == (at < pois_.size()))
            return LumError(id, id == "LUWEPPoiAdd2" ? "兴趣点已存在" : "兴趣点不存在");
        if (at < pois_.size())
            pois_[at] = poi;
        else
            pois_.append(poi);
        return LumReply(id, {"<RESULT>0</RESULT>"});
    }
    if (id == "LUWEPPoiDel2") {
        const auto at = findById(pois_, "id", Field(r, "POIID"));
        if (at >= pois_.size())
            return LumError(id, "兴趣点不存在");
        removeAt(pois_, at);
        return LumReply(id, {"<RESULT>0</RESULT>"});
    }
    return LumError(id, "未知消息");
}

} // namespace sim
