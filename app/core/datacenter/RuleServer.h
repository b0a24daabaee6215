#pragma once
// The location server's side of a rule change made by the operator: the requests that add, edit
// and delete rules and bind them to targets. Each is true when the transfer completed; the reply
// itself is not looked at.

#include <string>

class DataCenter;
class Rule;

class RuleServer {
public:
    virtual ~RuleServer() = default;
    virtual bool AddRule(const Rule& rule) = 0;
    virtual bool EditRule(const Rule& rule) = 0;
    virtual bool DeleteRule(const std::string& ruleId) = 0;
    virtual bool BindRule(const std::string& targetId, const std::string& ruleId) = 0;
    virtual bool UnbindRule(const std::string& targetId, const std::string& ruleId) = 0;
    virtual bool UnbindAllRules(const std::string& targetId) = 0;
};

// The requests of the data centre, with the login's enterprise id.
class DataCenterRuleServer : public RuleServer {
public:
    explicit DataCenterRuleServer(DataCenter& dataCenter) : dataCenter_(dataCenter) {}

    bool AddRule(const Rule& rule) override;
    bool EditRule(const Rule& rule) override;
    bool DeleteRule(const std::string& ruleId) override;
    bool BindRule(const std::string& targetId, const std::string& ruleId) override;
    bool UnbindRule(const std::string& targetId, const std::string& ruleId) override;
    bool UnbindAllRules(const std::string& targetId) override;

private:
    DataCenter& dataCenter_;
};
