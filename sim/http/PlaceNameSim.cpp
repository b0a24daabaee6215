#include "sim/http/PlaceNameSim.h"

#include "sim/http/FixtureQueries.h"
#include "sim/http/LumMessage.h"

#include <cstdlib>

namespace sim {

HttpReply PlaceNameSim::Answer(const std::string&, const std::string&, const std::string&, const std::string& body,
                               std::string& kind)
{
    LumRequest request;
    ParseLumRequest(body, request);
    kind = request.valid ? request.msgId : "invalid";
    if (!request.valid)
        return {200, "text/xml; charset=utf-8", LumError("", "请求格式错误")};
    if (request.msgId == "msnewgetdesc") {
        const double x = std::atof(request.fields["X"].c_str()), y = std::atof(request.fields["Y"].c_str());
        return {200, "text/xml; charset=utf-8",
                LumReply(request.msgId, {"<ADDRESS>" + XmlText(PlaceNameAt(root_, x, y)) + "</ADDRESS>"})};
    }
    if (request.msgId == "msnewgetmoredesc") {
        std::vector<std::string> lines{"<XYLIST>"};
        const TiXmlElement* bodyElement = request.Body();
        const TiXmlElement* list = bodyElement ? bodyElement->FirstChildElement("XYLIST") : nullptr;
        for (const TiXmlElement* e = list ? list->FirstChildElement("XY") : nullptr; e; e = e->NextSiblingElement("XY")) {
            const char* x = e->Attribute("x");
            const char* y = e->Attribute("y");
            const std::string xs = x ? x : "", ys = y ? y : "";
            lines.push_back("<XY x='" + XmlAttr(xs) + "' y='" + XmlAttr(ys) + "'>" +
                            XmlText(PlaceNameAt(root_, std::atof(xs.c_str()), std::atof(ys.c_str()))) + "</XY>");
        }
        lines.push_back("</XYLIST>");
        return {200, "text/xml; charset=utf-8", LumReply(request.msgId, lines)};
    }
    return {200, "text/xml; charset=utf-8", LumError(request.msgId, "未知消息")};
}

} // namespace sim
