#include "net/WebCommandRequests.h"

#include "net/RequestSupport.h"
#include "records/RecordReaders.h"
#include "records/ReplySplitter.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

const char* const kCodeTableCommands[5] = {"ZRCGETSTATUS2", "ZRCGETALARM2", "ZRCGETRETTYPE2", "ZRCGETRETCHANNEL2",
                                           "ZRCGETCAMERA2"};

std::string BuildCommandUrl(const std::string& base, const QueryParams& params)
{
    if (base.empty())
        return {};
    std::string url = base;
    if (url.back() != '/')
        url += '/';
    url += '?';
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            url += '&';
        url += params[i].first + "=" + UrlEncodeGbk(params[i].second);
    }
    return url;
}

namespace {

// The rows replace the caller's only when the reply is whole: every line the service sends ends
// with a line break, so an empty body or one cut inside a line is no list; and it sends nothing
// but record lines, so a line that is none (an error text, a page, markup) makes the reply none.
template <typename Record, typename Reader>
int GetList(const ServerProfile& profile, const QueryParams& params, std::vector<Record>& out, Reader read)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        std::string raw;
        const int result = request::Get(copy, BuildCommandUrl(copy.Text(kWebCommandBase), params), raw, true);
        if (result != 0)
            return result;
        const std::string reply = request::ReplyText(std::move(raw));
        if (!LineReplyClosed(reply))
            return request::kUnreadableReply;
        std::vector<Record> records;
        if (read(reply, records) != 0)
            return request::kUnreadableReply;
        out.swap(records);
        return 0;
    });
}

} // namespace

int RequestTargetsEx(const ServerProfile& profile, const std::string& account, std::vector<TargetInfoEx>& out)
{
    return GetList(profile, {{"CMDID", "ZRCGETTARGETEX2"}, {"ACCOUNT", account}, {"TIMESTAMP", TimeNowText()}}, out,
                   ReadTargetsEx);
}

int RequestWebCommand(const ServerProfile& profile, const std::string& commandId, std::vector<CodeText>& out)
{
    return GetList(profile, {{"CMDID", commandId}, {"TIMESTAMP", TimeNowText()}}, out, ReadCodeTextRows);
}

int RequestSendSms(const std::string& simNos, int msgType, const ServerProfile& profile, const std::string& account,
                   const std::string& password, int msgFormat, const std::string& text)
{
    return request::Guarded([&] {
        const ServerProfile copy = profile;
        const std::string url = BuildCommandUrl(copy.Text(kWebCommandBase), {{"ACCOUNT", account},
                                                                              {"PASSWORD", password},
                                                                              {"CMDID", "ZRCSMSMT"},
                                                                              {"SMSTYPE", std::to_string(msgType)},
                                                                              {"MSGFMT", std::to_string(msgFormat)},
                                                                              {"SIMNOS", simNos},
                                                                              {"MSGCONTENT", text}});
        std::string reply;
        return request::Get(copy, url, reply, false);
    });
}
