#pragma once
// The account's data from the location server: device types, groups, targets, latest
// positions, history tracks and mileage statistics. Each returns 0 on success, -1 when the
// reply is not whole (its envelope not closed: cut short, empty, or no LUM reply) or cannot be
// read, else the transfer result (HTTP error statuses, redirects and replies above the size
// limit included, see RequestSupport.h and HttpClient.h); on failure the output keeps what it
// held. httpStatus, when given, receives the response code.

#include "net/LoginInfo.h"
#include "net/ServerProfile.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"

#include <string>
#include <vector>

int RequestDevTypes(std::vector<DevType>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info);
int RequestGroups(std::vector<GroupInfo>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info);
int RequestTargets(std::vector<TargetInfo>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info);
int RequestLatestPositions(std::vector<CurrentPos>& out, int* httpStatus, const ServerProfile& profile, LoginInfo info,
                           const std::vector<std::string>& targetIds);
// Times are local-time texts "%04d-%02d-%02d %02d:%02d:%02d"; every record read carries targetId.
int RequestHistory(const std::string& targetId, std::vector<Gpsinfo>& out, const ServerProfile& profile, LoginInfo info,
                   const std::string& devNo, const std::string& startTime, const std::string& endTime,
                   int* httpStatus);
// -1 when the reply is no mileage reply.
int RequestMileageStat(MileageStat& out, const ServerProfile& profile, const std::string& targetId,
                       const std::string& startTime, const std::string& endTime);

// The message of each request, as sent.
std::string BuildDevTypesRequest(const std::string& sessionId);
std::string BuildGroupsRequest(const std::string& sessionId, const std::string& userId);
std::string BuildTargetsRequest(const std::string& sessionId, const std::string& userId);
std::string BuildLatestPositionsRequest(const std::string& sessionId, const std::string& userId,
                                        const std::vector<std::string>& targetIds);
std::string BuildHistoryRequest(const std::string& sessionId, const std::string& userId, const std::string& targetId,
                                const std::string& devNo, const std::string& startTime, const std::string& endTime);
std::string BuildMileageStatRequest(const std::string& sessionId, const std::string& userId, const std::string& targetId,
                                    const std::string& startTime, const std::string& endTime);
