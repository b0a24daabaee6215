#pragma once
// One HTTP transfer, synchronous on the calling thread. A client is made for one request and
// serves exactly one Post or Get; the transfer handle is released when it returns.

#include <chrono>
#include <string>

class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(120);

    // `timeout` bounds the whole transfer, connection included.
    explicit HttpClient(std::chrono::milliseconds timeout = kDefaultTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs `body` as form data and appends the received bytes to `reply`. Result: -1 when the
    // client holds no handle (nothing sent), else the transfer library's code (0 = completed;
    // an HTTP error status is a completed transfer whose body is the reply). On 0 *httpStatus,
    // when given, receives the response code.
    int Post(const char* url, const char* body, std::string& reply, int* httpStatus = nullptr);
    // A plain GET, with the same results.
    int Get(const char* url, std::string& reply, int* httpStatus = nullptr);

private:
    int Perform(const char* url, std::string& reply, int* httpStatus);

    void* handle_ = nullptr;
};
