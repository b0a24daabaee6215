#include "datacenter/RuleServer.h"

#include "datacenter/DataCenter.h"

bool DataCenterRuleServer::AddRule(const Rule& rule)
{
    return dataCenter_.AddRule(rule);
}

bool DataCenterRuleServer::EditRule(const Rule& rule)
{
    return dataCenter_.EditRule(rule);
}

bool DataCenterRuleServer::DeleteRule(const std::string& ruleId)
{
    return dataCenter_.DeleteRule(ruleId);
}

bool DataCenterRuleServer::BindRule(const std::string& targetId, const std::string& ruleId)
{
    return dataCenter_.BindRule(targetId, ruleId);
}

bool DataCenterRuleServer::UnbindRule(const std::string& targetId, const std::string& ruleId)
{
    return dataCenter_.UnbindRule(targetId, ruleId);
}

bool DataCenterRuleServer::UnbindAllRules(const std::string& targetId)
{
    return dataCenter_.UnbindAllRules(targetId);
}
