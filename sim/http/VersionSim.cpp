#include "sim/http/VersionSim.h"

#include <memory>

namespace sim {

HttpReply VersionSim::Answer(const std::string&, const std::string&, const std::string&, const std::string& body,
                             std::string& kind)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value request;
    std::string errors;
    const bool parsed = reader->parse(body.data(), body.data() + body.size(), &request, &errors);
    kind = parsed && request.isObject() ? request.get("CMD", "").asString() : "invalid";
    if (kind != "213")
        return {400, "application/json", "{\"error\":\"unknown command\"}"};
    const Json::Value& version = root_["version"];
    Json::Value reply;
    reply["CMD"] = "213";
    reply["exe"] = version.get("exe", "Corvane.exe").asString();
    reply["version"] = version.get("version", "5.0.0.1").asString();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return {200, "application/json; charset=utf-8", Json::writeString(writer, reply)};
}

} // namespace sim
