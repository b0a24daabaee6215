#include "sim/http/PlaceNameSim.h"

#include "sim/http/FixtureQueries.h"
#include "sim/http/LumMessage.h"

#include <cstdlib>

namespace sim {

namespace {

constexpr int kNestDepth = 5000; // within the client's reply bound, far past any real reply's nesting

std::string DeepNest()
{
    std::string nest;
    for (int i = 0; i < kNestDepth; ++i)
        nest += "<a>";
    for (int i = 0; i < kNestDepth; ++i)
        nest += "</a>";
    return nest;
}

std::string LongName()
{
    std::string name;
    for (int i = 0; i < 2048; ++i)
        name += "长"; // 4 KB in code page 936
    return name;
}

} // namespace

std::string PlaceNameSim::NameAt(double x, double y) const
{
    return fault_ == ReplyFault::LongText ? LongName() : PlaceNameAt(root_, x, y);
}

HttpReply PlaceNameSim::Faulty(HttpReply reply, const std::string& msgId) const
{
    switch (fault_.load()) {
    case ReplyFault::None:
    case ReplyFault::LongText:
        break;
    case ReplyFault::DeepNesting:
        reply.body = LumReply(msgId, {DeepNest()});
        break;
    case ReplyFault::NulBytes:
        reply.body += std::string(3, '\0') + LumReply(msgId, {"<ADDRESS>" + XmlText("别处") + "</ADDRESS>"});
        break;
    case ReplyFault::EmptyBody:
        reply.body.clear();
        break;
    case ReplyFault::Oversize:
        reply.body.append(2u * 1024 * 1024, ' ');
        break;
    }
    return reply;
}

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
        return Faulty({200, "text/xml; charset=utf-8",
                       LumReply(request.msgId, {"<ADDRESS>" + XmlText(NameAt(x, y)) + "</ADDRESS>"})},
                      request.msgId);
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
                            XmlText(NameAt(std::atof(xs.c_str()), std::atof(ys.c_str()))) + "</XY>");
        }
        lines.push_back("</XYLIST>");
        return Faulty({200, "text/xml; charset=utf-8", LumReply(request.msgId, lines)}, request.msgId);
    }
    return {200, "text/xml; charset=utf-8", LumError(request.msgId, "未知消息")};
}

} // namespace sim
