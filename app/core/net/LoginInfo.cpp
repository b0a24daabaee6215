#include "net/LoginInfo.h"

#include "records/LumDocument.h"
#include "util/TextHelpers.h"

#include <tinyxml.h>

#include <cstring>

namespace {

std::mutex& DefaultsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& DefaultPush()
{
    static std::string address = "127.0.0.1";
    return address;
}

enum class Kind { Text, Utf8Text, Number };

struct Key {
    const char* name;
    Kind kind;
    std::string LoginInfo::*text;
    std::int32_t LoginInfo::*number;
};

const Key kKeys[] = {
    {"SESSIONID", Kind::Text, &LoginInfo::sessionId, nullptr},
    {"USERNAME", Kind::Utf8Text, &LoginInfo::userName, nullptr},
    {"USERID", Kind::Text, &LoginInfo::userId, nullptr},
    {"EPID", Kind::Text, &LoginInfo::enterpriseId, nullptr},
    {"GROUPID", Kind::Text, &LoginInfo::groupId, nullptr},
    {"WATCHTYPE", Kind::Number, nullptr, &LoginInfo::watchType},
    {"USERKIND", Kind::Number, nullptr, &LoginInfo::userKind},
    {"ROLEID", Kind::Text, &LoginInfo::roleId, nullptr},
    {"RSPAN", Kind::Number, nullptr, &LoginInfo::span},
    {"SIMNO", Kind::Text, &LoginInfo::simNo, nullptr},
    {"CENTERX", Kind::Text, &LoginInfo::centerX, nullptr},
    {"CENTERY", Kind::Text, &LoginInfo::centerY, nullptr},
    {"LEVEL", Kind::Number, nullptr, &LoginInfo::level},
    {"PWDEDATE", Kind::Text, &LoginInfo::passwordEndDate, nullptr},
    {"EPNAME", Kind::Utf8Text, &LoginInfo::enterpriseName, nullptr},
    {"STRONGPWD", Kind::Number, nullptr, &LoginInfo::strongPassword},
    {"VACCOUNT", Kind::Text, &LoginInfo::videoAccount, nullptr},
    {"VPASSWORD", Kind::Text, &LoginInfo::videoPassword, nullptr},
    {"VSVRIP", Kind::Text, &LoginInfo::videoServerAddress, nullptr},
    {"VSVRPORT", Kind::Number, nullptr, &LoginInfo::videoServerPort},
    {"LINKMAN", Kind::Utf8Text, &LoginInfo::contact, nullptr},
    {"LINKTEL", Kind::Text, &LoginInfo::contactTel, nullptr},
};

bool ReadLoginReply(const std::string& text, LoginInfo& info)
{
    TiXmlDocument doc;
    const TiXmlElement* body = ParseLumBody(text, doc);
    if (!body)
        return false;
    for (const TiXmlElement* e = body->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const TiXmlNode* content = e->FirstChild();
        if (!content)
            continue;
        const std::string& value = content->ValueStr();
        for (const Key& key : kKeys) {
            if (e->ValueStr() != key.name)
                continue;
            switch (key.kind) {
            case Kind::Text: info.*key.text = value; break;
            case Kind::Utf8Text: info.*key.text = Utf8ToAnsi(value); break;
            case Kind::Number: info.*key.number = AtoiValue(value); break;
            }
        }
    }
    info.pushServerAddress = LoginInfo::DefaultPushServerAddress();
    info.pushServerPort = 8011;
    return true;
}

} // namespace

LoginInfo::LoginInfo() : pushServerAddress(DefaultPushServerAddress()) {}

std::string LoginInfo::DefaultPushServerAddress()
{
    std::lock_guard guard(DefaultsMutex());
    return DefaultPush();
}

void LoginInfo::SetDefaultPushServerAddress(std::string address)
{
    std::lock_guard guard(DefaultsMutex());
    DefaultPush() = std::move(address);
}

bool ParseLoginReply(const std::string& text, LoginInfo& info)
{
    try {
        LoginInfo parsed = info;
        if (!ReadLoginReply(text, parsed))
            return false;
        info = std::move(parsed);
        return true;
    } catch (...) {
        return false; // info as it was
    }
}
