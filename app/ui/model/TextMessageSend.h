#pragma once
// What the text-message dialog sends for the ticked targets: one request to the web command
// service with the SIM numbers of all of them, or one message per target over the push link to
// the device's display. Targets that are no longer in the target cache are skipped.

#include "records/TargetRecords.h"

#include <functional>
#include <string>
#include <vector>

struct TextMessageLink {
    // The target of an id from the target cache; false when it has none.
    std::function<bool(const std::string& targetId, TargetInfo& target)> findTarget;
    // One text message to the SIM numbers (each followed by ",").
    std::function<void(const std::string& simNumbers, const std::string& text)> sendSms;
    // One message to a device's display, with its own new message id.
    std::function<void(const std::string& targetId, const std::string& simNo, const std::string& text,
                       const std::string& messageId)>
        sendDeviceMessage;
};

// The ticked targets' SIM numbers in their order, each followed by ",".
std::string SimNumberList(const std::vector<std::string>& targetIds, const TextMessageLink& link);

// `text` is narrow (code page 936). The request goes also with an empty list.
void SendSimMessages(const std::vector<std::string>& targetIds, const std::string& text, const TextMessageLink& link);
void SendDeviceMessages(const std::vector<std::string>& targetIds, const std::string& text,
                        const TextMessageLink& link);
