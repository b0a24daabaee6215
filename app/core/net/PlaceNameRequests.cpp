#include "net/PlaceNameRequests.h"

#include "net/Envelope.h"
#include "net/RequestSupport.h"
#include "records/LumDocument.h"
#include "records/PositionMath.h"
#include "util/TextHelpers.h"

#include <tinyxml.h>

#include <cstdio>

namespace {

// "%0.6f" with a decimal point whatever the process locale says.
std::string SixDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.6f", value);
    for (char* c = text; *c; ++c)
        if (*c == ',')
            *c = '.';
    return text;
}

std::string CutAtAddressEnd(std::string text)
{
    const auto end = text.find("</ADDRESS>");
    if (end != std::string::npos)
        text.erase(end);
    return text;
}

// The first child element of the MSGBODY of a LUM document, or null.
const TiXmlElement* FirstBodyElement(const std::string& reply, TiXmlDocument& doc)
{
    const TiXmlElement* body = ParseLumBody(reply, doc);
    return body ? body->FirstChildElement() : nullptr;
}

std::string TextOf(const TiXmlElement* e)
{
    const char* text = e->GetText();
    return text ? text : "";
}

// The parser stops at a NUL byte, so a reply holding one would be read as its front part only.
bool WithinBounds(const std::string& reply, std::size_t maxBytes)
{
    return reply.size() <= maxBytes && reply.find('\0') == std::string::npos;
}

} // namespace

PointText GcjPointText(double longitude, double latitude)
{
    double shiftedLatitude = latitude;
    double shiftedLongitude = longitude;
    WgsToGcj(shiftedLatitude, shiftedLongitude, latitude, longitude);
    return PointText{SixDecimals(shiftedLongitude), SixDecimals(shiftedLatitude)};
}

std::string BuildAddressRequest(const std::string& sessionId, const std::string& userId, double x, double y)
{
    return BuildEnvelope("msnewgetdesc", sessionId,
                         XmlElement("USERID", userId) + XmlElement("X", SixDecimals(x)) + XmlElement("Y", SixDecimals(y)));
}

std::string BuildAddressesRequest(const std::string& sessionId, const std::string& userId,
                                  const std::vector<PointText>& points)
{
    std::string list = "<XYLIST>";
    for (const auto& [x, y] : points)
        list += "<XY x='" + XmlEscapeAttribute(x) + "' y='" + XmlEscapeAttribute(y) + "' />";
    list += "</XYLIST>";
    return BuildUserEnvelope("msnewgetmoredesc", sessionId, userId, list);
}

int ReadPlaceNameReply(const std::string& reply, std::string& address)
{
    if (!WithinBounds(reply, kMaxPlaceNameReplyBytes))
        return kNoPlaceNameReply;
    TiXmlDocument doc;
    const TiXmlElement* first = FirstBodyElement(reply, doc);
    if (!first)
        return kNoPlaceNameReply;
    std::string name = CutAtAddressEnd(TextOf(first));
    if (name.size() > kMaxPlaceNameBytes)
        return kNoPlaceNameReply;
    address = std::move(name);
    return kPlaceNameRead;
}

int ReadPlaceNamesReply(const std::string& reply, PlaceNames& names)
{
    if (!WithinBounds(reply, kMaxPlaceNamesReplyBytes))
        return kNoPlaceNameReply;
    TiXmlDocument doc;
    const TiXmlElement* list = FirstBodyElement(reply, doc);
    if (!list)
        return kNoPlaceNameReply;
    // Read whole before anything is added, so that a refused reply adds nothing.
    PlaceNames read;
    for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // The point is named by its first two attributes, whatever they are called.
        const TiXmlAttribute* first = e->FirstAttribute();
        const TiXmlAttribute* second = first ? first->Next() : nullptr;
        PointText key{first ? first->ValueStr() : std::string(), second ? second->ValueStr() : std::string()};
        std::string name = Utf8ToAnsi(CutAtAddressEnd(TextOf(e)));
        if (name.size() > kMaxPlaceNameBytes)
            return kNoPlaceNameReply;
        read.emplace(std::move(key), std::move(name)); // the first name of a point stands
    }
    names.merge(read); // entries already there are kept
    return kPlaceNameRead;
}

int RequestAddress(std::string& address, int* httpStatus, const ServerProfile& profile, LoginInfo info, double x, double y)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kPlaceNameUrl), BuildAddressRequest(info.sessionId, info.userId, x, y),
                                     raw, httpStatus, true);
    if (result != 0)
        return result;
    // Checked before the conversion, which would stop at a NUL byte.
    if (!WithinBounds(raw, kMaxPlaceNameReplyBytes))
        return kNoPlaceNameReply;
    return ReadPlaceNameReply(Utf8ToAnsi(raw), address);
}

int RequestAddresses(PlaceNames& names, int* httpStatus, const ServerProfile& profile, LoginInfo info,
                     const std::vector<PointText>& points)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kPlaceNameUrl),
                                     BuildAddressesRequest(info.sessionId, info.userId, points), raw, httpStatus, true);
    if (result != 0)
        return result;
    return ReadPlaceNamesReply(raw, names);
}
