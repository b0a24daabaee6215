#pragma once
// One HTTP transfer, synchronous on the calling thread. A client is made for one request and
// serves exactly one Post or Get; the transfer handle is released when it returns.

#include <chrono>
#include <cstddef>
#include <string>

class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(120);
    // The longest reply taken: a day's history of a target reporting every second is about
    // 26 MB, every other reply far less.
    static constexpr std::size_t kMaxReplyBytes = 32u * 1024 * 1024;
    // libcurl's codes for the two refusals of the client itself: a redirect (3xx) is never
    // followed, since it would hand the request, a login's account and password digest
    // included, to whatever host the reply names; a reply above kMaxReplyBytes is not read on.
    static constexpr int kRedirectRefused = 47;  // "number of redirects hit maximum amount"
    static constexpr int kReplyTooLarge = 63;    // "maximum file size exceeded"

    // `timeout` bounds the whole transfer, connection included.
    explicit HttpClient(std::chrono::milliseconds timeout = kDefaultTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs `body` as form data and appends the received bytes to `reply`. Result: -1 when the
    // client holds no handle (nothing sent), kRedirectRefused for a 3xx answer, kReplyTooLarge
    // for a reply above kMaxReplyBytes, else the transfer library's code (0 = completed; an HTTP
    // error status is a completed transfer whose body is the reply). On 0 *httpStatus, when
    // given, receives the response code.
    int Post(const char* url, const char* body, std::string& reply, int* httpStatus = nullptr);
    // A plain GET, with the same results.
    int Get(const char* url, std::string& reply, int* httpStatus = nullptr);

private:
    int Perform(const char* url, std::string& reply, int* httpStatus);

    void* handle_ = nullptr;
};
