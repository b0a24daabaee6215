#pragma once

#include "rules/Rule.h"

// Alarms when the position leaves the corridor around the route's vertices (leave), or when it
// is inside it; with enableSpeed only while the speed condition holds too.
class LineRule : public Rule {
public:
    LineRule() : Rule(kLineRuleType) {}

    std::vector<GeoPoint> points;
    bool leave = true;
    double distance = 0.5; // kilometres, as for PointRule
    bool enableSpeed = false;
    double limit = 0.0; // km/h
    bool over = true;
};
