#pragma once
// Taking the rules and their bindings over from the server: the rule caches and the binding text
// of the data centre are refilled, "Rule.db" and "Relation.db" replaced by them, and the registry
// reloaded and rebound. The previous rules stay checked until the new ones are in place: a
// download or a store write that fails leaves the registry with the rules of "Rule.db", and the
// file as it was.

#include <functional>
#include <string>

class DataCenter;
class RuleRegistry;

enum class RuleDownloadResult {
    Done,           // "操作成功."
    DownloadFailed, // "下载失败"
    OpenFailed,     // "打开数据库文件失败"
    SaveFailed,     // "保存到数据库文件失败."
};

// What the operator is told of a result, in code page 936.
std::string RuleDownloadMessage(RuleDownloadResult result);

// Runs on the caller's thread. `tell`, when given, is called once with the result before it
// returns (the window shows the message; failures with the stop icon).
RuleDownloadResult DownloadRulesFromServer(DataCenter& dataCenter, RuleRegistry& registry, const std::string& folder,
                                           const std::function<void(RuleDownloadResult)>& tell = {});
