#pragma once
// Look-ups over the fixture that several HTTP simulators share.

#include <json/json.h>

#include <initializer_list>
#include <string>

namespace sim {

// A copy of the named sections of the fixture only: services keep what they serve.
Json::Value Sections(const Json::Value& root, std::initializer_list<const char*> names);

// The account whose "user" is `user` (UTF-8), or null.
const Json::Value* FindAccount(const Json::Value& root, const std::string& user);
const Json::Value* FindTarget(const Json::Value& root, const std::string& id);

// The login password form: digits 2 to 16 of the MD5 text of the password (UTF-8 in the
// fixture, hashed in code page 936).
std::string LoginPasswordForm(const std::string& password);

// A place name for a point: the district and the nearest road of the fixture, such as
// "东城区/长安街附近" (UTF-8).
std::string PlaceNameAt(const Json::Value& root, double lon, double lat);

double DistanceKm(double lon1, double lat1, double lon2, double lat2);
// Degrees as the integer millionths the location server sends.
std::string Millionths(double degrees);

} // namespace sim
