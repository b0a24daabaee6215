#pragma once
// The text-message numbers of the rules, kept in "Trigger.db" (table sms, one row per rule).

#include "storage/db/CDataBase.h"
#include "storage/sms/SmsTrigger.h"

#include <string>

class DbTrigger : public CDataBase {
public:
    static constexpr const char* kFileName = "Trigger.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    bool CreateTable();
    // Empties `triggers`, then stores every row under its rule id.
    bool SelectAll(SmsTriggerMap& triggers);
    // Replaces the rule's row.
    bool Save(const std::string& ruleId, const SmsTrigger& trigger);
    bool Delete(const std::string& ruleId);
    bool DeleteAll();
};
