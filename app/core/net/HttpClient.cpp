#include "net/HttpClient.h"

#include "net/TransferAbort.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// libcurl's global state is not thread-safe to set up; requests run on many threads at once.
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// Where the received bytes go: the caller's reply, up to the limit.
struct ReplySink {
    std::string* reply;
    std::size_t received = 0;
    bool tooLarge = false;
};

size_t AppendReply(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<ReplySink*>(user);
    const std::size_t bytes = size * count;
    if (bytes > HttpClient::kMaxReplyBytes - sink->received) {
        sink->tooLarge = true;
        return 0; // any other count than offered ends the transfer
    }
    try {
        sink->reply->append(data, bytes);
    } catch (...) {
        return 0; // no exception may cross the C library
    }
    sink->received += bytes;
    return bytes;
}

} // namespace


HttpClient::HttpClient(std::chrono::milliseconds timeout)
{
    InitialiseOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    // On a worker whose owner may end its transfers early.
    if (TransferAbort* abort = TransferAbort::OfThisThread())
        abort->Watch(curl);
    handle_ = curl;
}

HttpClient::~HttpClient()
{
    if (handle_)
        curl_easy_cleanup(static_cast<CURL*>(handle_));
}

int HttpClient::Post(const char* url, const char* body, std::string& reply, int* httpStatus)
{
    if (!handle_)
        return -1;
    CURL* curl = static_cast<CURL*>(handle_);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body ? body : "");
    return Perform(url, reply, httpStatus);
}

int HttpClient::Get(const char* url, std::string& reply, int* httpStatus)
{
    if (!handle_)
        return -1;
    curl_easy_setopt(static_cast<CURL*>(handle_), CURLOPT_HTTPGET, 1L);
    return Perform(url, reply, httpStatus);
}

int HttpClient::Perform(const char* url, std::string& reply, int* httpStatus)
{
    CURL* curl = static_cast<CURL*>(handle_);
    ReplySink sink{&reply};
    curl_easy_setopt(curl, CURLOPT_URL, url ? url : "");
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    int result = static_cast<int>(curl_easy_perform(curl));
    long code = 0;
    if (result == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    handle_ = nullptr;
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return kReplyTooLarge;
    if (result == CURLE_OK && code >= 300 && code < 400)
        return kRedirectRefused;
    if (result == CURLE_OK && httpStatus)
        *httpStatus = static_cast<int>(code);
    return result;
}
