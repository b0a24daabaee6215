#pragma once
// The RULE element that carries a rule between the client and the location server: written for an
// add or an edit, read back one line per rule when the rules of a kind are downloaded.
//
// Distances of point and line rules travel as whole metres (the rules hold kilometres);
// coordinates as millionths of a degree cut toward zero. Only the first daily span is carried;
// the week flags, the speed rule's duration and the speed condition of line and region rules are
// not. Texts are in code page 936.

#include <string>
#include <string_view>

class Rule;
class SpeedRule;
class PointRule;
class LineRule;
class RegionRule;

// "<RULE ruleid='..' rulename='..' ... alarmtype='..'>content</RULE>", every value escaped.
std::string WriteRuleXml(const Rule& rule);

// The body of a delete: "<RULE ruleid='..'/>".
std::string WriteRuleDeleteXml(std::string_view ruleId);

// The codes of the attributes the readers know: ruletype 2, starttime 3, endtime 4, alarmtype 5,
// alarmcount 6, describe 7, alertsimno 8, any other name -1 (the readers test rulename, 1,
// themselves).
int RuleXmlAttrCode(std::string_view name);

// Fill the given rule (holding its kind's defaults) from one reply line; false when the line is
// refused: its first blank-separated word is not "<RULE", it is no XML element RULE, it has no
// content, or its ruletype names another kind.
bool ParseSpeedRuleXml(const std::string& line, SpeedRule& rule);
bool ParsePointRuleXml(const std::string& line, PointRule& rule);
bool ParseLineRuleXml(const std::string& line, LineRule& rule);
bool ParseRegionRuleXml(const std::string& line, RegionRule& rule);
