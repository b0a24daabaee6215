#pragma once

#include "rules/Rule.h"

// Alarms when the position is within `distance` of one of its points (near) or of none of them.
class PointRule : public Rule {
public:
    PointRule() : Rule(kPointRuleType) {}

    std::vector<GeoPoint> points;
    bool near = false;
    double distance = 0.5; // kilometres; the dialogs show metres, the server text whole metres
};
