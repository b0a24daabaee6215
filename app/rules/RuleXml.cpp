#include "rules/RuleXml.h"

#include "util/TextHelpers.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"
#include "rules/XmlText.h"

#include "rules/RapidXml.h"
#include "records/LineParsers.h"
#include "records/XmlNesting.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

void AppendAttribute(std::string& out, const char* name, std::string_view value)
{
    out += name;
    out += "='";
    AppendXmlEscaped(out, value);
    out += "'";
}

std::string WholeMetres(double kilometres)
{
    const double metres = std::round(kilometres * 1000.0);
    if (!std::isfinite(metres) || std::fabs(metres) > 2e9)
        return "0";
    return std::to_string(static_cast<long long>(metres));
}

void AppendPoint(std::string& out, const GeoPoint& point)
{
    out += std::to_string(MicroDegrees(point.x));
    out += ',';
    out += std::to_string(MicroDegrees(point.y));
}

void AppendPointList(std::string& out, const std::vector<GeoPoint>& points)
{
    for (const GeoPoint& point : points) {
        AppendPoint(out, point);
        out += ';';
    }
}

// The kind's flag (the alarmtype attribute) and the element's content.
bool KindFlag(const Rule& rule)
{
    if (auto* speed = dynamic_cast<const SpeedRule*>(&rule))
        return speed->over;
    if (auto* point = dynamic_cast<const PointRule*>(&rule))
        return point->near;
    if (auto* line = dynamic_cast<const LineRule*>(&rule))
        return line->leave;
    if (auto* region = dynamic_cast<const RegionRule*>(&rule))
        return region->inRegion;
    return false;
}

void AppendContent(std::string& out, const Rule& rule)
{
    if (auto* speed = dynamic_cast<const SpeedRule*>(&rule)) {
        out += FormatStreamDouble(speed->limit);
    } else if (auto* point = dynamic_cast<const PointRule*>(&rule)) {
        out += WholeMetres(point->distance);
        out += ';';
        if (!point->points.empty())
            AppendPoint(out, point->points.front());
    } else if (auto* line = dynamic_cast<const LineRule*>(&rule)) {
        out += WholeMetres(line->distance);
        out += ';';
        AppendPointList(out, line->points);
    } else if (auto* region = dynamic_cast<const RegionRule*>(&rule)) {
        AppendPointList(out, region->points);
    }
}

// The points of `pieces` from `first` up to the first empty piece; a piece without a comma is
// skipped.
std::vector<GeoPoint> ReadPoints(const std::vector<std::string_view>& pieces, std::size_t first)
{
    std::vector<GeoPoint> points;
    for (std::size_t i = first; i < pieces.size() && !pieces[i].empty(); ++i) {
        const std::size_t comma = pieces[i].find(',');
        if (comma == std::string_view::npos)
            continue;
        points.push_back({ReadDecimal(pieces[i].substr(0, comma)) / 1e6, ReadDecimal(pieces[i].substr(comma + 1)) / 1e6});
    }
    return points;
}

std::string_view NameOf(const rapidxml::xml_base<>* node) { return {node->name(), node->name_size()}; }
std::string_view ValueOf(const rapidxml::xml_base<>* node) { return {node->value(), node->value_size()}; }

// Reads what every kind shares into `rule` and hands back the kind's flag and the element's
// content; false when the line is refused.
bool ReadRuleElement(const std::string& line, Rule& rule, bool& flag, std::string& content)
{
    if (std::string_view(line).substr(0, line.find(' ')) != "<RULE")
        return false;

    // The parser descends once per nested element: a line nested deeper than any rule could
    // be would overflow the stack.
    if (!NestingWithin(line))
        return false;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> document;
    try {
        document.parse<0>(buffer.data());
    } catch (...) {
        return false;
    }
    const rapidxml::xml_node<>* element = document.first_node("RULE");
    if (!element)
        return false;

    // Everything is read into locals first, so that a refused line leaves the rule as it was.
    std::string id = rule.id;
    std::string name = rule.name;
    std::int32_t alarmCount = rule.alarmCount;
    bool kindFlag = flag;
    std::int64_t pendingStart = 0; // 00:00:00 until a starttime comes
    std::vector<RuleTimeSpan> spans;

    const rapidxml::xml_attribute<>* attribute = element->first_attribute();
    if (attribute && NameOf(attribute) == "ruleid") {
        if (ValueOf(attribute).size() > kMaxRecordIdLength)
            return false; // no rule's id: the caches are keyed by it
        id = std::string(ValueOf(attribute));
    }
    for (attribute = attribute ? attribute->next_attribute() : nullptr; attribute;
         attribute = attribute->next_attribute()) {
        const std::string_view value = ValueOf(attribute);
        if (NameOf(attribute) == "rulename") {
            name = std::string(value);
            continue;
        }
        switch (RuleXmlAttrCode(NameOf(attribute))) {
        case 2: {
            // A rule object always carries its own kind's type: a line of another kind is refused.
            const std::int32_t type = AtoiValue(value);
            if (type >= 1 && type <= 4 && static_cast<std::uint32_t>(type) != rule.type)
                return false;
            break;
        }
        case 3:
            pendingStart = AtoiValue(value);
            break;
        case 4:
            spans.push_back(RuleTimeSpan::FromSeconds(pendingStart, AtoiValue(value)));
            break;
        case 5:
            kindFlag = AtoiValue(value) != 0;
            break;
        case 6:
            alarmCount = AtoiValue(value);
            break;
        default:
            break;
        }
    }
    const std::string_view text = ValueOf(element);
    if (text.empty())
        return false;

    rule.id = std::move(id);
    rule.name = std::move(name);
    rule.alarmCount = alarmCount;
    rule.spans.insert(rule.spans.end(), spans.begin(), spans.end());
    flag = kindFlag;
    content = std::string(text);
    return true;
}

} // namespace

std::string WriteRuleXml(const Rule& rule)
{
    std::string out = "<RULE ";
    AppendAttribute(out, "ruleid", rule.id);
    out += ' ';
    AppendAttribute(out, "rulename", rule.name);
    out += ' ';
    AppendAttribute(out, "ruletype", std::to_string(rule.type));
    out += ' ';
    // A rule always has a span when it is sent; one without gives the empty span at midnight.
    const RuleTimeSpan first = rule.spans.empty() ? RuleTimeSpan() : rule.spans.front();
    AppendAttribute(out, "starttime", std::to_string(first.StartSeconds()));
    out += ' ';
    AppendAttribute(out, "endtime", std::to_string(first.EndSeconds()));
    out += ' ';
    AppendAttribute(out, "alarmcount", std::to_string(rule.alarmCount));
    out += " describe='' alertsimno='' availcell='' ";
    AppendAttribute(out, "alarmtype", KindFlag(rule) ? "1" : "0");
    out += '>';
    AppendContent(out, rule);
    out += "</RULE>";
    return out;
}

std::string WriteRuleDeleteXml(std::string_view ruleId)
{
    std::string out = "<RULE ";
    AppendAttribute(out, "ruleid", ruleId);
    out += "/>";
    return out;
}

int RuleXmlAttrCode(std::string_view name)
{
    if (name == "ruletype")
        return 2;
    if (name == "starttime")
        return 3;
    if (name == "endtime")
        return 4;
    if (name == "alarmtype")
        return 5;
    if (name == "alarmcount")
        return 6;
    if (name == "describe")
        return 7;
    if (name == "alertsimno")
        return 8;
    return -1;
}

bool ParseSpeedRuleXml(const std::string& line, SpeedRule& rule)
{
    std::string content;
    bool over = rule.over;
    if (!ReadRuleElement(line, rule, over, content))
        return false;
    rule.over = over;
    rule.limit = ReadDecimal(content);
    return true;
}

bool ParsePointRuleXml(const std::string& line, PointRule& rule)
{
    std::string content;
    bool near = rule.near;
    if (!ReadRuleElement(line, rule, near, content))
        return false;
    rule.near = near;
    const auto pieces = SplitAt(content, ';');
    rule.distance = AtoiValue(pieces.front()) / 1000.0; // whole metres on the wire
    rule.points = ReadPoints(pieces, 1);
    return true;
}

bool ParseLineRuleXml(const std::string& line, LineRule& rule)
{
    std::string content;
    bool leave = rule.leave;
    if (!ReadRuleElement(line, rule, leave, content))
        return false;
    rule.leave = leave;
    const auto pieces = SplitAt(content, ';');
    rule.distance = AtoiValue(pieces.front()) / 1000.0;
    rule.points = ReadPoints(pieces, 1);
    return true;
}

bool ParseRegionRuleXml(const std::string& line, RegionRule& rule)
{
    std::string content;
    bool inRegion = rule.inRegion;
    if (!ReadRuleElement(line, rule, inRegion, content))
        return false;
    rule.inRegion = inRegion;
    rule.points = ReadPoints(SplitAt(content, ';'), 0);
    return true;
}
