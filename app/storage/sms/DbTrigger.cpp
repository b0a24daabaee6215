#include "storage/sms/DbTrigger.h"

bool DbTrigger::CreateTable()
{
    return Execute("CREATE TABLE IF NOT EXISTS sms(rule_id TEXT, simnos TEXT, PRIMARY KEY(rule_id))");
}

bool DbTrigger::SelectAll(SmsTriggerMap& triggers)
{
    triggers.clear();
    QueryResult result;
    if (!Query("SELECT * FROM sms", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        SmsTrigger trigger{QueryText(result, "rule_id"), QueryText(result, "simnos")};
        triggers[trigger.ruleId] = trigger;
    }
    return true;
}

bool DbTrigger::Save(const std::string& ruleId, const SmsTrigger& trigger)
{
    return Execute("REPLACE INTO sms(rule_id, simnos) VALUES(?, ?)", {ruleId, trigger.simNos});
}

bool DbTrigger::Delete(const std::string& ruleId)
{
    return Execute("DELETE FROM sms WHERE rule_id = ?", {ruleId});
}

bool DbTrigger::DeleteAll()
{
    return Execute("DELETE FROM sms");
}
