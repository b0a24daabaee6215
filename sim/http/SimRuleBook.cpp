#include "sim/http/SimRuleBook.h"

#include "sim/http/LumMessage.h"

#include <cstdlib>

namespace sim {

namespace {

std::string Attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "='" + XmlAttr(value) + "'";
}

std::string AttrOf(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

const TiXmlElement* BodyChild(const LumRequest& request, const char* name)
{
    const TiXmlElement* body = request.Body();
    return body ? body->FirstChildElement(name) : nullptr;
}

std::string Ok(const std::string& msgId) { return LumReply(msgId, {"<RESULT>0</RESULT>"}); }

} // namespace

SimRuleBook::SimRuleBook(const Json::Value& rules, const Json::Value& bindings)
    : rules_(rules.isArray() ? rules : Json::Value(Json::arrayValue)),
      bindings_(bindings.isObject() ? bindings : Json::Value(Json::objectValue))
{
}

bool SimRuleBook::Handles(const std::string& msgId)
{
    return msgId == "LUWEPGetEpRule" || msgId == "LUWEPGetTagRule" || msgId == "LUWEPAddDrRule" ||
           msgId == "LUWEPEditDrRule" || msgId == "LUWEPDelDrRule" || msgId == "LUWEPTRuleBIND" ||
           msgId == "LUWEPTRuleRemove";
}

std::string SimRuleBook::Answer(const LumRequest& request)
{
    const std::string& id = request.msgId;
    if (id == "LUWEPGetEpRule")
        return Rules(request);
    if (id == "LUWEPGetTagRule")
        return Bindings(request);
    if (id == "LUWEPAddDrRule" || id == "LUWEPEditDrRule")
        return SaveRule(request);
    if (id == "LUWEPDelDrRule")
        return DeleteRule(request);
    return Bind(request, id == "LUWEPTRuleBIND");
}

// One RULE element per line, as the server writes them.
std::string SimRuleBook::Rules(const LumRequest& request) const
{
    const auto it = request.fields.find("RULETYPE");
    const int type = it == request.fields.end() ? 0 : std::atoi(it->second.c_str());
    std::vector<std::string> lines;
    for (const auto& rule : rules_) {
        if (rule["type"].asInt() != type)
            continue;
        lines.push_back("<RULE" + Attr("ruleid", rule["id"].asString()) + Attr("rulename", rule["name"].asString()) +
                        Attr("ruletype", std::to_string(type)) +
                        Attr("starttime", std::to_string(rule["startTime"].asInt())) +
                        Attr("endtime", std::to_string(rule["endTime"].asInt())) +
                        Attr("alarmcount", std::to_string(rule["alarmCount"].asInt())) + Attr("describe", "") +
                        Attr("alertsimno", "") + Attr("availcell", "") +
                        Attr("alarmtype", rule["alarmType"].asBool() ? "1" : "0") + ">" +
                        XmlText(rule["content"].asString()) + "</RULE>");
    }
    return LumReply(request.msgId, lines);
}

std::string SimRuleBook::Bindings(const LumRequest& request) const
{
    std::vector<std::string> lines;
    const TiXmlElement* list = BodyChild(request, "TLIST");
    for (const TiXmlElement* t = list ? list->FirstChildElement("T") : nullptr; t; t = t->NextSiblingElement("T")) {
        const std::string targetId = AttrOf(t, "id");
        std::string line = "<T" + Attr("id", targetId);
        const Json::Value& ruleIds = bindings_[targetId];
        if (ruleIds.empty()) {
            lines.push_back(line + "/>");
            continue;
        }
        line += ">";
        for (const auto& ruleId : ruleIds)
            line += "<R" + Attr("id", ruleId.asString()) + "/>";
        lines.push_back(line + "</T>");
    }
    return LumReply(request.msgId, lines);
}

std::string SimRuleBook::SaveRule(const LumRequest& request)
{
    const TiXmlElement* element = BodyChild(request, "RULE");
    if (!element || AttrOf(element, "ruleid").empty())
        return LumError(request.msgId, "规则格式错误");
    Json::Value rule;
    rule["id"] = AttrOf(element, "ruleid");
    rule["name"] = AttrOf(element, "rulename");
    rule["type"] = std::atoi(AttrOf(element, "ruletype").c_str());
    rule["startTime"] = std::atoi(AttrOf(element, "starttime").c_str());
    rule["endTime"] = std::atoi(AttrOf(element, "endtime").c_str());
    rule["alarmCount"] = std::atoi(AttrOf(element, "alarmcount").c_str());
    rule["alarmType"] = AttrOf(element, "alarmtype") == "1";
    rule["content"] = element->GetText() ? element->GetText() : "";
    for (auto& stored : rules_)
        if (stored["id"] == rule["id"]) {
            stored = rule;
            return Ok(request.msgId);
        }
    rules_.append(rule);
    return Ok(request.msgId);
}

std::string SimRuleBook::DeleteRule(const LumRequest& request)
{
    const std::string ruleId = AttrOf(BodyChild(request, "RULE"), "ruleid");
    Json::Value kept(Json::arrayValue);
    for (const auto& rule : rules_)
        if (rule["id"].asString() != ruleId)
            kept.append(rule);
    if (kept.size() == rules_.size())
        return LumError(request.msgId, "规则不存在");
    rules_ = kept;
    return Ok(request.msgId);
}

std::string SimRuleBook::Bind(const LumRequest& request, bool bind)
{
    const TiXmlElement* tr = BodyChild(request, "TR");
    const std::string targetId = AttrOf(tr, "targetid");
    const char* ruleId = tr ? tr->Attribute("ruleid") : nullptr;
    if (targetId.empty() || (bind && !ruleId))
        return LumError(request.msgId, "绑定格式错误");
    Json::Value kept(Json::arrayValue);
    for (const auto& id : bindings_[targetId])
        if (ruleId && id.asString() != ruleId)
            kept.append(id);
    if (bind && ruleId)
        kept.append(ruleId);
    bindings_[targetId] = kept;
    return Ok(request.msgId);
}

} // namespace sim
