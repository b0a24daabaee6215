#include "ui/model/TextMessageSend.h"

#include "util/GuidHelpers.h"

std::string SimNumberList(const std::vector<std::string>& targetIds, const TextMessageLink& link)
{
    std::string list;
    TargetInfo target;
    for (const std::string& id : targetIds)
        if (link.findTarget && link.findTarget(id, target))
            list += target.simNo + ",";
    return list;
}

void SendSimMessages(const std::vector<std::string>& targetIds, const std::string& text, const TextMessageLink& link)
{
    if (link.sendSms)
        link.sendSms(SimNumberList(targetIds, link), text);
}

void SendDeviceMessages(const std::vector<std::string>& targetIds, const std::string& text,
                        const TextMessageLink& link)
{
    if (!link.sendDeviceMessage || !link.findTarget)
        return;
    TargetInfo target;
    for (const std::string& id : targetIds)
        if (link.findTarget(id, target))
            link.sendDeviceMessage(id, target.simNo, text, NewUuidText());
}
