#include "rules/BindingText.h"

#include "rules/XmlText.h"

std::string WriteBindRuleXml(std::string_view targetId, std::string_view ruleId)
{
    std::string out = "<TR targetid='";
    AppendXmlEscaped(out, targetId);
    out += "' ruleid='";
    AppendXmlEscaped(out, ruleId);
    out += "'/>";
    return out;
}

std::string WriteUnbindAllRulesXml(std::string_view targetId)
{
    std::string out = "<TR targetid='";
    AppendXmlEscaped(out, targetId);
    out += "'/>";
    return out;
}

std::vector<RuleBinding> ReadBindingText(std::string_view text)
{
    std::vector<RuleBinding> bindings;
    const auto records = SplitAt(text, ';');
    for (std::size_t r = 0; r + 1 < records.size(); ++r) {
        const auto items = SplitAt(records[r], ',');
        if (items.size() < 3)
            continue;
        for (std::size_t i = 1; i + 1 < items.size(); ++i)
            bindings.push_back({std::string(items[0]), std::string(items[i])});
    }
    return bindings;
}
