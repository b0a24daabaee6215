#pragma once
// The rule download's reply readers: the reply is cut at every CR and every LF, each non-empty
// line is offered to the kind's RULE line parser with a rule of the kind's defaults, and the
// rules that parse are kept in reply order (duplicates too). The output list is emptied first.

#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"

#include <string_view>
#include <vector>

void ReadSpeedRules(std::string_view reply, std::vector<SpeedRule>& rules);
void ReadPointRules(std::string_view reply, std::vector<PointRule>& rules);
void ReadLineRules(std::string_view reply, std::vector<LineRule>& rules);
void ReadRegionRules(std::string_view reply, std::vector<RegionRule>& rules);
