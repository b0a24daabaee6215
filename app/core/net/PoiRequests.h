#pragma once
// Points of interest and their types on the server (posted to the web command base, text 8,
// with the session id of text 5). Results: 0 when the transfer completed, else the transfer
// result. The changing requests do not look at the reply: a completed transfer is success.
// The fetches also fail on an HTTP error status, and with -1 on a reply that is not whole (its
// envelope not closed), and then leave their output as it was.

#include "net/ServerProfile.h"
#include "records/PoiRecords.h"

#include <string>
#include <vector>

int RequestPoiTypes(const ServerProfile& profile, const std::string& account, std::vector<PoiType>& out);
int RequestAddPoiType(const std::string& account, const PoiType& type, const ServerProfile& profile);
int RequestEditPoiType(const std::string& account, const PoiType& type, const ServerProfile& profile);
int RequestDeletePoiType(const std::string& account, const std::string& typeId, const ServerProfile& profile);
int RequestPois(std::vector<Poi>& out, const std::string& enterpriseId, const ServerProfile& profile, const std::string& account);
int RequestAddPoi(const std::string& enterpriseId, const std::string& account, const ServerProfile& profile, const Poi& poi);
int RequestEditPoi(const std::string& enterpriseId, const std::string& account, const ServerProfile& profile, const Poi& poi);
int RequestDeletePoi(const std::string& account, const std::string& poiId, const ServerProfile& profile);

// The bodies, as sent inside the envelope.
std::string BuildPoiTypeBody(const std::string& account, const PoiType& type);
std::string BuildPoiBody(const std::string& enterpriseId, const std::string& account, const Poi& poi);
// Degrees as millionths cut toward zero to 32 bits: 116.3974289 gives 116397428, -0.5 gives -500000.
std::string MillionthsText(double degrees);
