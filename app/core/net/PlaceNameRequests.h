#pragma once
// Place names of positions from the place-name service (text 2 of the profile). Callers shift
// positions to the GCJ-02 grid first (WgsToGcj); the requests send what they are given.

#include "net/LoginInfo.h"
#include "net/ServerProfile.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

using PointText = std::pair<std::string, std::string>; // x text, y text
using PlaceNames = std::map<PointText, std::string>;

// The point text the place-name service is asked for: the position shifted to the GCJ-02 grid,
// each coordinate as "%0.6f" with a decimal point whatever the locale.
PointText GcjPointText(double longitude, double latitude);

// 0 when a place name was read (possibly empty) into address; 1 when the reply is no
// place-name reply (address unchanged); otherwise the transfer result.
int RequestAddress(std::string& address, int* httpStatus, const ServerProfile& profile, LoginInfo info, double x, double y);

// Adds the place name of every point the reply names to names, keeping entries already there.
// 0 when the reply was read, 1 when it is no place-name reply, else the transfer result.
int RequestAddresses(PlaceNames& names, int* httpStatus, const ServerProfile& profile, LoginInfo info,
                     const std::vector<PointText>& points);

// What a reply may hold. Real replies are a few hundred bytes and their place names a few dozen;
// a reply beyond these, or one holding a NUL byte, is no place-name reply.
inline constexpr std::size_t kMaxPlaceNameReplyBytes = 64 * 1024;    // one point
inline constexpr std::size_t kMaxPlaceNamesReplyBytes = 1024 * 1024; // several points
inline constexpr std::size_t kMaxPlaceNameBytes = 1024;              // one place name

// The results of the readers (a request gives the transfer result otherwise).
inline constexpr int kPlaceNameRead = 0;
inline constexpr int kNoPlaceNameReply = 1;

// The readers of the two replies: the one-point reply already in code page 936, the several-point
// reply as received (its place names are converted one by one). kPlaceNameRead when read, else
// kNoPlaceNameReply with nothing written: a reply that is no LUM document with a MSGBODY holding an
// element, that nests deeper than real replies do, or that is beyond the bounds above. A place
// name ends before any "</ADDRESS>" it holds.
int ReadPlaceNameReply(const std::string& reply, std::string& address);
int ReadPlaceNamesReply(const std::string& reply, PlaceNames& names);

std::string BuildAddressRequest(const std::string& sessionId, const std::string& userId, double x, double y);
std::string BuildAddressesRequest(const std::string& sessionId, const std::string& userId,
                                  const std::vector<PointText>& points);
