#pragma once
// The alarm rules and their bindings to targets on the operator's server. Every message is
// posted, in the LUM envelope with the session id of text 5, to the web command base (text 8) as
// it stands, and every body begins with the enterprise id (EPID). Results: 0 when the transfer
// completed, else the transfer result. The changing requests do not look at the reply; the
// fetches also fail on an HTTP error status, and with -1 on a reply that is not whole (its LUM
// envelope not closed) or cannot be read, and then leave their output as it was.

#include "net/ServerProfile.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"

#include <string>
#include <vector>

int RequestAddRule(const std::string& enterpriseId, const Rule& rule, const ServerProfile& profile);
int RequestEditRule(const std::string& enterpriseId, const Rule& rule, const ServerProfile& profile);
int RequestDeleteRule(const std::string& enterpriseId, const std::string& ruleId, const ServerProfile& profile);

// The rules of one kind (the kind of the list): one RULE line per rule in the reply.
int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<LineRule>& out);
int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<PointRule>& out);
int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<RegionRule>& out);
int RequestRules(const ServerProfile& profile, const std::string& enterpriseId, std::vector<SpeedRule>& out);

int RequestBindRule(const std::string& ruleId, const std::string& enterpriseId, const ServerProfile& profile,
                    const std::string& targetId);
int RequestUnbindRule(const std::string& ruleId, const std::string& enterpriseId, const ServerProfile& profile,
                      const std::string& targetId);
int RequestUnbindAllRules(const std::string& enterpriseId, const std::string& targetId, const ServerProfile& profile);

// The bindings of the listed targets, appended to `out` as binding records (see BindingText.h).
// -1, with nothing appended, when the reply is no LUM document with a MSGBODY: an unreadable
// reply must not pass for "no target has rules".
int RequestRuleBindings(int* httpStatus, const ServerProfile& profile, const std::string& enterpriseId,
                        std::string& out, const std::vector<std::string>& targetIds);

// Appends the binding records of a LUWEPGetTagRule reply (code page 936) to `out`: for every
// child of MSGBODY that has children, its attribute values, then the first attribute of each
// child up to the first child without one, every item followed by ",", the record closed by ";".
// False, with nothing appended, when the reply is no XML document whose root has a MSGBODY,
// when its LUM envelope is not closed (a reply cut short) or when it nests too deep to parse.
bool FlattenBindingReply(const std::string& reply, std::string& out);

// The bodies, as sent inside the envelope.
std::string BuildRuleBody(const std::string& enterpriseId, const Rule& rule);
std::string BuildDeleteRuleBody(const std::string& enterpriseId, const std::string& ruleId);
std::string BuildRulesBody(const std::string& enterpriseId, std::uint32_t ruleType);
std::string BuildBindRuleBody(const std::string& enterpriseId, const std::string& targetId, const std::string& ruleId);
std::string BuildUnbindAllRulesBody(const std::string& enterpriseId, const std::string& targetId);
std::string BuildRuleBindingsBody(const std::string& enterpriseId, const std::vector<std::string>& targetIds);
