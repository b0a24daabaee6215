#include "net/VersionRequest.h"

#include "net/RequestSupport.h"
#include "util/TextHelpers.h"

#include <json/json.h>

#include <memory>

namespace {

std::string StringMember(const Json::Value& object, const char* name)
{
    const Json::Value& member = object[name];
    return member.isString() ? member.asString() : std::string();
}

} // namespace

bool ReadUpdateReply(const std::string& text, UpdateInfo& info)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
        return false;
    if (root.isObject()) {
        info.CMD = StringMember(root, "CMD");
        info.exe = StringMember(root, "exe");
        info.version = StringMember(root, "version");
    }
    return true;
}

int RequestUpdateInfo(UpdateInfo& info, const ServerProfile& profile)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kUpdateUrl), "{\"CMD\":\"213\"}", raw, nullptr, true);
    if (result != 0)
        return result;
    ReadUpdateReply(Utf8ToAnsi(raw), info);
    return 0;
}
