#include "net/LoginRequest.h"

#include "net/Envelope.h"
#include "net/RequestSupport.h"
#include "util/Md5.h"

std::string BuildLoginRequest(const std::string& account, const std::string& password)
{
    const std::string body = XmlElement("ACCOUNT", account) + XmlElement("PASSWORD", Md5(password).substr(1, 15)) +
                             XmlElement("VERSION", "5") + XmlElement("CLIENTTYPE", "BC");
    return BuildLoginEnvelope("LUWLogin5", body);
}

namespace {

// The session and the identifiers of the login go into every later envelope: a server that
// hands out something else than a short printable id has not logged anyone in.
constexpr std::size_t kMaxIdLength = 128;

bool SaneId(const std::string& id, bool mayBeEmpty)
{
    if (id.size() > kMaxIdLength || (id.empty() && !mayBeEmpty))
        return false;
    for (const char c : id)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

int Login(const std::string& account, LoginInfo& info, ServerProfile& profile, const std::string& password)
{
    const std::string serviceUrl = ServiceUrlOf(profile.Text(kPrimaryServer));
    const std::string backupUrl = ServiceUrlOf(profile.Text(kBackupServer));
    profile.SetText(kServiceUrl, serviceUrl);
    profile.SetText(kBackupServiceUrl, backupUrl);
    if (profile.Text(kPrimaryServer).empty() && profile.Text(kBackupServer).empty())
        return -1;

    std::string reply;
    const int result = request::Post(profile, serviceUrl, BuildLoginRequest(account, password), reply, nullptr, true);
    if (result == request::kHttpErrorStatus)
        return -1;
    if (result != 0)
        return result;

    LoginInfo parsed = info;
    parsed.sessionId.clear(); // only a session id from this reply counts
    if (!ParseLoginReply(request::WithoutNul(std::move(reply)), parsed) || !SaneId(parsed.sessionId, false) ||
        !SaneId(parsed.userId, true) || !SaneId(parsed.enterpriseId, true))
        return -1;
    info = parsed;
    profile.SetText(kUserId, info.userId);
    profile.SetText(kSessionId, info.sessionId);
    return 0;
}

} // namespace

int RequestLogin(const std::string& account, LoginInfo& info, ServerProfile& profile, const std::string& password)
{
    return request::Guarded([&] { return Login(account, info, profile, password); });
}

int RequestLogin(const std::string& account, SharedLoginInfo& info, ServerProfile& profile, const std::string& password)
{
    return request::Guarded([&] {
        LoginInfo record = info.Get();
        const int result = RequestLogin(account, record, profile, password);
        if (result == 0)
            info.Set(record);
        return result;
    });
}
