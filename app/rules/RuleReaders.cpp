#include "rules/RuleReaders.h"

#include "rules/RuleXml.h"

#include <string>

namespace {

template <typename Kind, typename Parser>
void ReadRules(std::string_view reply, std::vector<Kind>& rules, Parser parse)
{
    rules.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= reply.size(); ++i) {
        if (i < reply.size() && reply[i] != '\r' && reply[i] != '\n')
            continue;
        if (i > start) {
            Kind rule;
            if (parse(std::string(reply.substr(start, i - start)), rule))
                rules.push_back(rule);
        }
        start = i + 1;
    }
}

} // namespace

void ReadSpeedRules(std::string_view reply, std::vector<SpeedRule>& rules) { ReadRules(reply, rules, ParseSpeedRuleXml); }
void ReadPointRules(std::string_view reply, std::vector<PointRule>& rules) { ReadRules(reply, rules, ParsePointRuleXml); }
void ReadLineRules(std::string_view reply, std::vector<LineRule>& rules) { ReadRules(reply, rules, ParseLineRuleXml); }
void ReadRegionRules(std::string_view reply, std::vector<RegionRule>& rules) { ReadRules(reply, rules, ParseRegionRuleXml); }
