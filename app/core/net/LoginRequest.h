#pragma once
// The location-server login.

#include "net/LoginInfo.h"
#include "net/ServerProfile.h"

#include <string>

// The login body: ACCOUNT, PASSWORD (digits 2 to 16 of the password's MD5 text), VERSION 5,
// CLIENTTYPE "BC", in the login envelope "LUWLogin5".
std::string BuildLoginRequest(const std::string& account, const std::string& password);

// Logs in with account and password (code page 936). 0 on success: info is filled from the
// reply and the profile gets the user id, the session id and both service URLs. -1 when both
// server addresses are empty (nothing sent), when the reply is no login reply or carries no
// session id, when its session, user or enterprise id is longer than 128 characters or holds
// other than printable ASCII, or when the server answered with an HTTP error; otherwise the
// transfer result (a redirect is refused, see HttpClient.h).
// On failure info and the profile's user and session ids keep their values.
int RequestLogin(const std::string& account, LoginInfo& info, ServerProfile& profile, const std::string& password);
// The same for a record that other threads read: it is replaced whole, and only on success.
int RequestLogin(const std::string& account, SharedLoginInfo& info, ServerProfile& profile, const std::string& password);
