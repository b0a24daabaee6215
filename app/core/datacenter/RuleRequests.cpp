#include "datacenter/RuleRequests.h"

#include "net/Envelope.h"
#include "net/RequestSupport.h"
#include "util/TextHelpers.h"
#include "rules/BindingText.h"
#include "rules/RapidXml.h"
#include "rules/RuleReaders.h"
#include "rules/RuleXml.h"
#include "records/ReplySplitter.h"

namespace {

int PostEnvelope(const ServerProfile& profile, const char* msgId, const std::string& body, std::string& reply,
                 int* httpStatus, bool isRead)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kWebCommandBase), BuildEnvelope(msgId, copy.Text(kSessionId), body),
                                     raw, httpStatus, isRead);
    if (result == 0)
        reply = request::ReplyText(std::move(raw));
    return result;
}

int PostChange(const ServerProfile& profile, const char* msgId, const std::string& body)
{
    return request::Guarded([&] {
        std::string reply;
        return PostEnvelope(profile, msgId, body, reply, nullptr, false);
    });
}

using XmlNode = rapidxml::xml_node<>;

// The first child element of `node`, or its next sibling element; text between them is skipped.
const XmlNode* FirstElement(const XmlNode* node, const char* name = nullptr)
{
    for (const XmlNode* child = node->first_node(name); child; child = child->next_sibling(name))
        if (child->type() == rapidxml::node_element)
            return child;
    return nullptr;
}

const XmlNode* NextElement(const XmlNode* node)
{
    for (const XmlNode* next = node->next_sibling(); next; next = next->next_sibling())
        if (next->type() == rapidxml::node_element)
            return next;
    return nullptr;
}

std::string EpidElement(const std::string& enterpriseId) { return XmlElement("EPID", enterpriseId); }

bool FlattenParsedBindings(const std::string& reply, std::string& out)
{
    std::vector<char> buffer(reply.begin(), reply.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    doc.parse<0>(buffer.data()); // throws on a malformed reply
    const XmlNode* root = FirstElement(&doc);
    const XmlNode* body = root ? FirstElement(root, "MSGBODY") : nullptr;
    if (!body)
        return false;
    std::string records;
    for (const XmlNode* binding = FirstElement(body); binding; binding = NextElement(binding)) {
        if (!FirstElement(binding))
            continue;
        for (const auto* attr = binding->first_attribute(); attr; attr = attr->next_attribute())
            records.append(attr->value(), attr->value_size()).push_back(',');
        for (const XmlNode* child = FirstElement(binding); child; child = NextElement(child)) {
            const auto* attr = child->first_attribute();
            if (!attr)
                break;
            records.append(attr->value(), attr->value_size()).push_back(',');
        }
        records.push_back(';');
    }
    out += records;
    return true;
}

template <typename Kind, typename Reader>
int FetchRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<Kind>& out, Reader read)
{
    return request::Guarded([&] {
        std::string reply;
        const int result =
            PostEnvelope(profile, "LUWEPGetEpRule", BuildRulesBody(enterpriseId, Kind().type), reply, nullptr, true);
        if (result != 0)
            return result;
        return request::TakeWholeList(reply, out, read);
    });
}

} // namespace

std::string BuildRuleBody(const std::string& enterpriseId, const Rule& rule)
{
    return EpidElement(enterpriseId) + WriteRuleXml(rule);
}

std::string BuildDeleteRuleBody(const std::string& enterpriseId, const std::string& ruleId)
{
    return EpidElement(enterpriseId) + WriteRuleDeleteXml(ruleId);
}

std::string BuildRulesBody(const std::string& enterpriseId, std::uint32_t ruleType)
{
    return EpidElement(enterpriseId) + XmlElement("RULETYPE", std::to_string(ruleType));
}

std::string BuildBindRuleBody(const std::string& enterpriseId, const std::string& targetId, const std::string& ruleId)
{
    return EpidElement(enterpriseId) + "<IDKIND></IDKIND>" + WriteBindRuleXml(targetId, ruleId);
}

std::string BuildUnbindAllRulesBody(const std::string& enterpriseId, const std::string& targetId)
{
    return EpidElement(enterpriseId) + "<IDKIND></IDKIND>" + WriteUnbindAllRulesXml(targetId);
}

std::string BuildRuleBindingsBody(const std::string& enterpriseId, const std::vector<std::string>& targetIds)
{
    std::string body = EpidElement(enterpriseId) + "<TLIST>\r\n";
    for (const auto& id : targetIds)
        body += "<T id='" + XmlEscapeAttribute(id) + "'/>\r\n";
    return body + "</TLIST>";
}

int RequestAddRule(const std::string& enterpriseId, const Rule& rule, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPAddDrRule", BuildRuleBody(enterpriseId, rule));
}

int RequestEditRule(const std::string& enterpriseId, const Rule& rule, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPEditDrRule", BuildRuleBody(enterpriseId, rule));
}

int RequestDeleteRule(const std::string& enterpriseId, const std::string& ruleId, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPDelDrRule", BuildDeleteRuleBody(enterpriseId, ruleId));
}

int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<LineRule>& out)
{
    return FetchRules(profile, enterpriseId, out, ReadLineRules);
}

int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<PointRule>& out)
{
    return FetchRules(profile, enterpriseId, out, ReadPointRules);
}

int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<RegionRule>& out)
{
    return FetchRules(profile, enterpriseId, out, ReadRegionRules);
}

int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<SpeedRule>& out)
{
    return FetchRules(profile, enterpriseId, out, ReadSpeedRules);
}

int RequestBindRule(const std::string& ruleId, const std::string& enterpriseId, const ServerProfile& profile,
                    const std::string& targetId)
{
    return PostChange(profile, "LUWEPTRuleBIND", BuildBindRuleBody(enterpriseId, targetId, ruleId));
}

int RequestUnbindRule(const std::string& ruleId, const std::string& enterpriseId, const ServerProfile& profile,
                      const std::string& targetId)
{
    return PostChange(profile, "LUWEPTRuleRemove", BuildBindRuleBody(enterpriseId, targetId, ruleId));
}

int RequestUnbindAllRules(const std::string& enterpriseId, const std::string& targetId, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPTRuleRemove", BuildUnbindAllRulesBody(enterpriseId, targetId));
}

int RequestRuleBindings(int* httpStatus, const ServerProfile& profile, const std::string& enterpriseId,
                        std::string& out, const std::vector<std::string>& targetIds)
{
    return request::Guarded([&] {
        std::string reply;
        const int result = PostEnvelope(profile, "LUWEPGetTagRule", BuildRuleBindingsBody(enterpriseId, targetIds),
                                        reply, httpStatus, true);
        if (result != 0)
            return result;
        return FlattenBindingReply(reply, out) ? 0 : request::kUnreadableReply;
    });
}

bool FlattenBindingReply(const std::string& reply, std::string& out)
{
    // A reply cut short after a closed element must not pass for the bindings of fewer targets,
    // and the parser, which descends once per nested element, gets no reply nested too deep.
    if (!LumReplyClosed(reply))
        return false;
    try {
        return FlattenParsedBindings(reply, out);
    } catch (...) {
        return false;
    }
}
