#pragma once
// The text-message numbers of one rule: up to five phone numbers, each followed by "," (the
// last one too). Texts are narrow (code page 936).

#include <map>
#include <string>

struct SmsTrigger {
    std::string ruleId;
    std::string simNos;
};

using SmsTriggerMap = std::map<std::string, SmsTrigger>; // by rule id
