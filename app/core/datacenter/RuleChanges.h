#pragma once
// The operator's changes of rules and bindings, in one order: the local stores first, on the
// caller's thread (a failure there is returned at once and nothing else is touched), then the
// server and then the registry, on the rule worker, after which `done` is called there with the
// outcome. The server's answer is not looked at, only whether each transfer completed; a failed
// transfer is reported through `done` and the local change stays (the next rule download
// settles the difference).

#include "datacenter/RuleWorker.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Rule;
class RuleRegistry;
class RuleServer;
class SmsTriggerManager;

enum class RuleChangeResult {
    Done,
    OpenFailed,   // "打开数据库文件失败": nothing changed
    SaveFailed,   // "保存到数据库文件失败.": nothing changed
    ServerFailed, // the local change is made, a request to the server did not go through
};

// What the operator is told of a result, in code page 936 (empty for Done).
std::string RuleChangeMessage(RuleChangeResult result);

class RuleChanges {
public:
    using RulePtr = std::shared_ptr<const Rule>;
    // Called once on the worker thread when the change is complete.
    using Done = std::function<void(RuleChangeResult)>;

    // `linkage` may be null (no text-message links to drop). All references outlive this object.
    RuleChanges(RuleServer& server, RuleRegistry& registry, std::string dataFolder, SmsTriggerManager* linkage);
    ~RuleChanges(); // stops the worker (see RuleWorker::Stop)
    RuleChanges(const RuleChanges&) = delete;
    RuleChanges& operator=(const RuleChanges&) = delete;

    // A rule of one of the four kinds, saved in "Rule.db" under its id (a new one or an edit).
    RuleChangeResult AddRule(RulePtr rule, Done done = {});
    RuleChangeResult EditRule(RulePtr rule, Done done = {});
    // The rule leaves "Rule.db" (a rule of no kind touches no rule table), "Relation.db" and the
    // text-message linkage, then the server and the registry. Its checkers stay bound and silent.
    RuleChangeResult DeleteRule(RulePtr rule, Done done = {});
    // Every rule of "Rule.db", every binding and every text-message link go locally first; then
    // each rule that "Rule.db" held is deleted on the server and the registry's rules are dropped.
    RuleChangeResult ClearRules(Done done = {});

    // The target gets exactly these rules: "Relation.db" in one transaction, then the server
    // (unbind all, bind each), then the registry's checkers of the target in one step.
    RuleChangeResult SetTargetRules(const std::string& targetId, const std::vector<std::string>& ruleIds,
                                    Done done = {});
    // Binds (add) or unbinds every rule of `ruleIds` for every target of `targetIds`: every row
    // in one transaction of "Relation.db" (a failed commit changes nothing and is reported), then
    // one request per pair, then the registry.
    RuleChangeResult BatchBind(const std::vector<std::string>& targetIds, const std::vector<std::string>& ruleIds,
                               bool add, Done done = {});

    // Other rule work that must keep its place in the server's order (the rule download).
    bool Post(std::function<void()> job) { return worker_.Post(std::move(job)); }
    RuleWorker& Worker() { return worker_; }

private:
    // Stores the rule, then hands it to the server on the worker with `send`.
    RuleChangeResult SaveAndSend(RulePtr rule, bool (RuleServer::*send)(const Rule&), Done done);

    RuleServer& server_;
    RuleRegistry& registry_;
    std::string folder_;
    SmsTriggerManager* linkage_;
    RuleWorker worker_; // last: stopped before the members its jobs use
};
