#pragma once
// What every request shares: one transfer with the profile's time-out, and the rule that a
// read answered with an HTTP error status has failed (its caller must not mistake the error
// page for an empty list).

#include "net/ServerProfile.h"
#include "records/ReplySplitter.h"

#include <string>
#include <vector>

namespace request {

// libcurl's own code for "the server answered with an HTTP error status".
constexpr int kHttpErrorStatus = 22;
// A completed transfer whose reply cannot be taken: not whole (cut short, its envelope never
// closed), not the expected reply, or unreadable.
constexpr int kUnreadableReply = -1;

// Runs one request so that no exception leaves it (a reply too large for memory, say): the
// request then counts as unreadable and the caller's output stays as it was.
template <typename Request>
int Guarded(Request&& run) noexcept
{
    try {
        return run();
    } catch (...) {
        return kUnreadableReply;
    }
}

// A list reply replaces the caller's list only when it is whole (one closed LUM element): a reply
// cut short would pass for an account with fewer records. `read(reply, records)` reads it.
template <typename Record, typename Reader>
int TakeWholeList(const std::string& reply, std::vector<Record>& out, Reader read)
{
    if (!LumReplyClosed(reply))
        return kUnreadableReply;
    std::vector<Record> records;
    read(reply, records);
    out.swap(records);
    return 0;
}

// The reply as the readers take it: NUL bytes dropped (one inside a value must not end the
// conversion and with it every record after it), then converted from UTF-8 to code page 936.
std::string ReplyText(std::string raw);
// The same without the conversion, for the replies read as received.
std::string WithoutNul(std::string raw);

// POSTs body to url. 0 with the reply when the exchange completed (and, for reads, the status
// is below 400); else the transfer result, or kHttpErrorStatus for a read that the server
// refused. *httpStatus, when given, receives the response code of a completed transfer.
int Post(const ServerProfile& profile, const std::string& url, const std::string& body, std::string& reply,
         int* httpStatus, bool isRead);
int Get(const ServerProfile& profile, const std::string& url, std::string& reply, bool isRead);

} // namespace request
