#include "sim/http/VersionSim.h"

#include <exception>
#include <memory>

namespace sim {

namespace {

// What the client sends is one flat object: a deeper request is refused, not followed down.
bool ParseRequest(const std::string& body, Json::Value& request)
{
    try {
        Json::CharReaderBuilder builder;
        builder["stackLimit"] = 16;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        return reader->parse(body.data(), body.data() + body.size(), &request, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

std::string Written(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

} // namespace

HttpReply VersionSim::Answer(const std::string&, const std::string&, const std::string&, const std::string& body,
                             std::string& kind)
{
    Json::Value request;
    const bool parsed = ParseRequest(body, request);
    kind = parsed && request.isObject() && request.get("CMD", "").isString() ? request.get("CMD", "").asString() : "invalid";
    if (kind != "213")
        return {400, "application/json", "{\"error\":\"unknown command\"}"};
    const Json::Value& version = root_["version"];
    Json::Value reply;
    reply["CMD"] = "213";
    reply["exe"] = version.get("exe", "Corvane.exe").asString();
    reply["version"] = version.get("version", "5.0.0.1").asString();
    const ReplyFault fault = fault_;
    if (fault == ReplyFault::LongText)
        reply["version"] = "9." + std::string(4096, '9');
    std::string text = Written(reply);
    switch (fault) {
    case ReplyFault::None:
    case ReplyFault::LongText:
        break;
    case ReplyFault::DeepNesting:
        // A newer version, then a thousand "[" that never close.
        reply["version"] = "99.0.0.0";
        text = Written(reply);
        text.pop_back();
        text += ",\"nest\":" + std::string(1000, '[');
        break;
    case ReplyFault::NulBytes: {
        // A reader that stops at the NUL would see a newer version.
        Json::Value newer = reply;
        newer["version"] = "99.0.0.0";
        text = Written(newer) + std::string(3, '\0') + text;
        break;
    }
    case ReplyFault::EmptyBody:
        text.clear();
        break;
    case ReplyFault::Oversize:
        text.append(2u * 1024 * 1024, ' ');
        break;
    }
    return {200, "application/json; charset=utf-8", text};
}

} // namespace sim
