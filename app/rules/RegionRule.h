#pragma once

#include "rules/Rule.h"

// Alarms when the position is inside the polygon (inRegion) or outside it; the border is inside.
// With enableSpeed only while the speed condition holds too.
class RegionRule : public Rule {
public:
    RegionRule() : Rule(kRegionRuleType) {}

    std::vector<GeoPoint> points;
    bool inRegion = false;
    bool enableSpeed = false;
    double limit = 0.0; // km/h
    bool over = true;
};
