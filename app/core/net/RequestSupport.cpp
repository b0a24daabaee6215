#include "net/RequestSupport.h"

#include "net/HttpClient.h"

namespace request {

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
