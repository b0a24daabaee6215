#pragma once

#include "rules/Rule.h"

// Alarms when the speed is at or above the limit (over) or at or below it.
class SpeedRule : public Rule {
public:
    SpeedRule() : Rule(kSpeedRuleType) {}

    std::int32_t duration = 30; // kept and stored; no test reads it
    double limit = 70.0;        // km/h
    bool over = true;
};
