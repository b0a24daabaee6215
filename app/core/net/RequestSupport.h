#pragma once
// What every request shares: one transfer with the profile's time-out, and the rule that a
// read answered with an HTTP error status has failed (its caller must not mistake the error
// page for an empty list).

#include "net/ServerProfile.h"

#include <string>

namespace request {

// libcurl's own code for "the server answered with an HTTP error status".
constexpr int kHttpErrorStatus = 22;

// POSTs body to url. 0 with the reply when the exchange completed (and, for reads, the status
// is below 400); else the transfer result, or kHttpErrorStatus for a read that the server
// refused. *httpStatus, when given, receives the response code of a completed transfer.
int Post(const ServerProfile& profile, const std::string& url, const std::string& body, std::string& reply,
         int* httpStatus, bool isRead);
int Get(const ServerProfile& profile, const std::string& url, std::string& reply, bool isRead);

} // namespace request
