#pragma once
// Requests to the web command service (text 8 of the profile): plain GETs whose query names a
// command (CMDID) and its parameters. Every value is percent-encoded (UrlEncodeGbk). Results:
// 0 when the transfer completed, else the transfer result (-1 without a transfer handle); the
// reads also fail on an HTTP error status, and with -1 on a reply that is not whole (empty, or
// its last line without its line break) or holds a line that is no record, and then leave their
// output as it was.

#include "codes/CodeText.h"
#include "net/ServerProfile.h"
#include "records/TargetRecords.h"

#include <string>
#include <utility>
#include <vector>

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// base + "/" (unless it ends in one) + "?" + name=value pairs joined by "&"; empty without a base.
std::string BuildCommandUrl(const std::string& base, const QueryParams& params);

int RequestTargetsEx(const ServerProfile& profile, const std::string& account, std::vector<TargetInfoEx>& out);
// One code table: "ZRCGETSTATUS2", "ZRCGETALARM2", "ZRCGETRETTYPE2", "ZRCGETRETCHANNEL2" or "ZRCGETCAMERA2".
int RequestWebCommand(const ServerProfile& profile, const std::string& commandId, std::vector<CodeText>& out);
// A text message to one or more SIM numbers (separated by ","); the service's answer is not read.
int RequestSendSms(const std::string& simNos, int msgType, const ServerProfile& profile, const std::string& account,
                   const std::string& password, int msgFormat, const std::string& text);

// The code-table command of each table, in CodeTable order.
extern const char* const kCodeTableCommands[5];
