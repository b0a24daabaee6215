#include "net/PoiRequests.h"

#include "net/Envelope.h"
#include "net/RequestSupport.h"
#include "records/RecordReaders.h"
#include "records/ReplySplitter.h"
#include "util/TextHelpers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int PostEnvelope(const ServerProfile& profile, const char* msgId, const std::string& body, std::string& reply, bool isRead)
{
    const ServerProfile copy = profile;
    std::string raw;
    const int result = request::Post(copy, copy.Text(kWebCommandBase), BuildEnvelope(msgId, copy.Text(kSessionId), body),
                                     raw, nullptr, isRead);
    if (result == 0)
        reply = request::ReplyText(std::move(raw));
    return result;
}

template <typename Record, typename Reader>
int FetchList(const ServerProfile& profile, const char* msgId, const std::string& body, std::vector<Record>& out,
              Reader read)
{
    return request::Guarded([&] {
        std::string reply;
        const int result = PostEnvelope(profile, msgId, body, reply, true);
        if (result != 0)
            return result;
        return request::TakeWholeList(reply, out, read);
    });
}

int PostChange(const ServerProfile& profile, const char* msgId, const std::string& body)
{
    return request::Guarded([&] {
        std::string reply;
        return PostEnvelope(profile, msgId, body, reply, false);
    });
}

} // namespace

std::string MillionthsText(double degrees)
{
    const double scaled = std::trunc(degrees * 1000000.0);
    // Out of the 32-bit range (or not a number) there is no meaningful coordinate; clamp rather
    // than convert with undefined behaviour.
    if (!(scaled >= std::numeric_limits<std::int32_t>::min()))
        return std::to_string(std::isnan(scaled) ? 0 : std::numeric_limits<std::int32_t>::min());
    if (scaled > std::numeric_limits<std::int32_t>::max())
        return std::to_string(std::numeric_limits<std::int32_t>::max());
    return std::to_string(static_cast<std::int32_t>(scaled));
}

std::string BuildPoiTypeBody(const std::string& account, const PoiType& type)
{
    return XmlElement("ACCOUNT", account) + XmlElement("GROUPID", type.id) + XmlElement("GROUPNAME", type.name) +
           XmlElement("CSORT", "") + XmlElement("REMARK", type.iconFile) + XmlElement("LINEPOINTS", "") +
           XmlElement("TCOLOR", std::to_string(type.textColor)) + XmlElement("BCOLOR", std::to_string(type.backColor));
}

std::string BuildPoiBody(const std::string& enterpriseId, const std::string& account, const Poi& poi)
{
    return XmlElement("ACCOUNT", account) + XmlElement("POIID", poi.id) + XmlElement("POINAME", poi.name) +
           XmlElement("KINDID", "") + XmlElement("LNG", MillionthsText(poi.longitude)) +
           XmlElement("LAT", MillionthsText(poi.latitude)) + XmlElement("EPID", enterpriseId) +
           XmlElement("GROUPID", poi.typeId) + XmlElement("REGIONID", "") + XmlElement("REMARK", "");
}

int RequestPoiTypes(const ServerProfile& profile, const std::string& account, std::vector<PoiType>& out)
{
    return FetchList(profile, "LUWEPPoiGroupGet", XmlElement("ACCOUNT", account), out, ReadPoiTypes);
}

int RequestAddPoiType(const std::string& account, const PoiType& type, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPPoiGroupAdd", BuildPoiTypeBody(account, type));
}

int RequestEditPoiType(const std::string& account, const PoiType& type, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPPoiGroupEdit", BuildPoiTypeBody(account, type));
}

int RequestDeletePoiType(const std::string& account, const std::string& typeId, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPPoiGroupDel", XmlElement("ACCOUNT", account) + XmlElement("GROUPID", typeId));
}

int RequestPois(std::vector<Poi>& out, const std::string& enterpriseId, const ServerProfile& profile, const std::string& account)
{
    return FetchList(profile, "LUWEPPoiGet2",
                     XmlElement("ACCOUNT", account) + XmlElement("EPID", enterpriseId) + XmlElement("KINDID", "") +
                         XmlElement("GROUPID", ""),
                     out, ReadPois);
}

int RequestAddPoi(const std::string& enterpriseId, const std::string& account, const ServerProfile& profile, const Poi& poi)
{
    return PostChange(profile, "LUWEPPoiAdd2", BuildPoiBody(enterpriseId, account, poi));
}

int RequestEditPoi(const std::string& enterpriseId, const std::string& account, const ServerProfile& profile, const Poi& poi)
{
    return PostChange(profile, "LUWEPPoiEdit2", BuildPoiBody(enterpriseId, account, poi));
}

int RequestDeletePoi(const std::string& account, const std::string& poiId, const ServerProfile& profile)
{
    return PostChange(profile, "LUWEPPoiDel2", XmlElement("ACCOUNT", account) + XmlElement("POIID", poiId));
}
