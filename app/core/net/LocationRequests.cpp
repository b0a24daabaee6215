#include "net/LocationRequests.h"

#include "net/Envelope.h"
#include "net/RequestSupport.h"
#include "records/LineParsers.h"
#include "records/RecordReaders.h"
#include "records/ReplySplitter.h"
#include "util/TextHelpers.h"

namespace {

// Posts a read to the service URL and converts the reply to code page 936.
int PostRead(const ServerProfile& profile, const std::string& message, std::string& reply, int* httpStatus)
{
    std::string raw;
    const int result = request::Post(profile, profile.Text(kServiceUrl), message, raw, httpStatus, true);
    if (result == 0)
        reply = request::ReplyText(std::move(raw));
    return result;
}

template <typename Record, typename Reader>
int RequestList(std::vector<Record>& out, int* httpStatus, const ServerProfile& profile, const std::string& message,
                Reader read)
{
    std::string reply;
    const int result = PostRead(profile, message, reply, httpStatus);
    if (result != 0)
        return result;
    return request::TakeWholeList(reply, out, read);
}

} // namespace

std::string BuildDevTypesRequest(const std::string& sessionId)
{
    return BuildEnvelope("LUWDevTypeQuery", sessionId, "");
}

std::string BuildGroupsRequest(const std::string& sessionId, const std::string& userId)
{
    return BuildEnvelope("LUWCGetGroup5", sessionId, XmlElement("USERID", userId));
}

std::string BuildTargetsRequest(const std::string& sessionId, const std::string& userId)
{
    return BuildEnvelope("LUWCGetTarget5", sessionId, XmlElement("USERID", userId));
}

std::string BuildLatestPositionsRequest(const std::string& sessionId, const std::string& userId,
                                        const std::vector<std::string>& targetIds)
{
    std::string ids;
    for (const auto& id : targetIds)
        ids += XmlElement("ID", id);
    return BuildEnvelope("luwgetpos", sessionId,
                         XmlElement("USERID", userId) + XmlElement("IDKIND", "TID") + XmlElement("ISNEW", "F") +
                             "<IDLST>" + ids + "</IDLST>");
}

std::string BuildHistoryRequest(const std::string& sessionId, const std::string& userId, const std::string& targetId,
                                const std::string& devNo, const std::string& startTime, const std::string& endTime)
{
    return BuildEnvelope("LUWGetHis", sessionId,
                         XmlElement("USERID", userId) + XmlElement("TBNAME", "") + XmlElement("TID", "") +
                             XmlElement("IDKIND", "TID") + XmlElement("ID", targetId) + XmlElement("SORTING", "A") +
                             XmlElement("STARTTIME", startTime) + XmlElement("ENDTIME", endTime) +
                             XmlElement("SAMPSPAN", "0") + XmlElement("DEVNO", devNo));
}

std::string BuildMileageStatRequest(const std::string& sessionId, const std::string& userId, const std::string& targetId,
                                    const std::string& startTime, const std::string& endTime)
{
    return BuildEnvelope("LUWEPStatVehDis", sessionId,
                         XmlElement("USERID", userId) + XmlElement("STARTTIME", startTime) +
                             XmlElement("ENDTIME", endTime) + XmlElement("TARGETID", targetId) +
                             XmlElement("JSKIND", "BOTH"));
}

int RequestDevTypes(std::vector<DevType>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        return RequestList(out, httpStatus, copy, BuildDevTypesRequest(info.sessionId), ReadDevTypes);
    });
}

int RequestGroups(std::vector<GroupInfo>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        return RequestList(out, httpStatus, copy, BuildGroupsRequest(info.sessionId, info.userId), ReadGroups);
    });
}

int RequestTargets(std::vector<TargetInfo>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        return RequestList(out, httpStatus, copy, BuildTargetsRequest(info.sessionId, info.userId), ReadTargets);
    });
}

int RequestLatestPositions(std::vector<CurrentPos>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info,
                           const std::vector<std::string>& targetIds)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        return RequestList(out, httpStatus, copy, BuildLatestPositionsRequest(info.sessionId, info.userId, targetIds),
                           ReadCurrentPositions);
    });
}

int RequestHistory(const std::string& targetId, std::vector<Gpsinfo>& out, const ServerProfile& profile, LoginInfo info,
                   const std::string& devNo, const std::string& startTime, const std::string& endTime,
                   int* httpStatus)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        std::vector<Gpsinfo> records;
        const int result = RequestList(
            records, httpStatus, copy,
            BuildHistoryRequest(info.sessionId, copy.Text(kUserId), targetId, devNo, startTime, endTime),
            ReadHistoryPositions);
        if (result != 0)
            return result;
        for (auto& record : records)
            record.targetId = targetId;
        out.swap(records);
        return 0;
    });
}

int RequestMileageStat(MileageStat& out, const ServerProfile& profile, const std::string& targetId,
                       const std::string& startTime, const std::string& endTime)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        std::string reply;
        const int result = PostRead(
            copy, BuildMileageStatRequest(copy.Text(kSessionId), copy.Text(kUserId), targetId, startTime, endTime),
            reply, nullptr);
        if (result != 0)
            return result;
        MileageStat stat = out;
        if (!ParseMileageStat(reply, stat))
            return request::kUnreadableReply;
        stat.targetId = targetId;
        out = stat;
        return 0;
    });
}
