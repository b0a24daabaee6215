#include "net/RequestSupport.h"

#include "net/HttpClient.h"
#include "util/TextHelpers.h"

#include <algorithm>

namespace request {

std::string WithoutNul(std::string raw)
{
    raw.erase(std::remove(raw.begin(), raw.end(), '\0'), raw.end());
    return raw;
}

std::string ReplyText(std::string raw)
{
    return Utf8ToAnsi(WithoutNul(std::move(raw)));
}

int Post(const ServerProfile& profile, const std::string& url, const std::string& body, std::string& reply,
         int* httpStatus, bool isRead)
{
    HttpClient client(profile.Timeout());
    int status = 0;
    const int result = client.Post(url.c_str(), body.c_str(), reply, &status);
    if (result != 0)
        return result;
    if (httpStatus)
        *httpStatus = status;
    return isRead && status >= 400 ? kHttpErrorStatus : 0;
}

int Get(const ServerProfile& profile, const std::string& url, std::string& reply, bool isRead)
{
    HttpClient client(profile.Timeout());
    int status = 0;
    const int result = client.Get(url.c_str(), reply, &status);
    if (result != 0)
        return result;
    return isRead && status >= 400 ? kHttpErrorStatus : 0;
}

} // namespace request
