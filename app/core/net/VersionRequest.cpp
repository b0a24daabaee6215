#include "net/VersionRequest.h"

#include "net/RequestSupport.h"
#include "util/TextHelpers.h"

#include <json/json.h>

#include <exception>
#include <memory>

namespace {

std::string StringMember(const Json::Value& object, const char* name)
{
    const Json::Value& member = object[name];
    return member.isString() ? member.asString() : std::string();
}

bool WithinBounds(const std::string& reply)
{
    return reply.size() <= kMaxUpdateReplyBytes && reply.find('\0') == std::string::npos;
}

// The reader throws when the nesting passes its stack limit (and could on a failed allocation):
// either makes the reply unreadable, never an exception out of the request.
bool ParseJson(const std::string& text, Json::Value& root)
{
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        builder["collectComments"] = false;
        builder["stackLimit"] = kMaxUpdateReplyNesting + 1; // the reader counts one more than the levels
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool ReadUpdateReply(const std::string& text, UpdateInfo& info)
{
    Json::Value root;
    if (!WithinBounds(text) || !ParseJson(text, root))
        return false;
    if (!root.isObject())
        return true;
    UpdateInfo read{StringMember(root, "CMD"), StringMember(root, "exe"), StringMember(root, "version")};
    for (const std::string* member : {&read.CMD, &read.exe, &read.version})
        if (member->size() > kMaxUpdateTextBytes)
            return false;
    info = std::move(read);
    return true;
}

int RequestUpdateInfo(UpdateInfo& info, const ServerProfile& profile)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kUpdateUrl), "{\"CMD\":\"213\"}", raw, nullptr, true);
    if (result != 0)
        return result;
    // Checked before the conversion, which would stop at a NUL byte.
    if (WithinBounds(raw))
        ReadUpdateReply(Utf8ToAnsi(raw), info);
    return 0;
}
