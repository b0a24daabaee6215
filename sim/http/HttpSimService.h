#pragma once
// The shared part of the simulated HTTP servers: serving on 127.0.0.1, recording every request,
// and the failure modes a test can switch on.

#include "sim/Recorder.h"
#include "sim/SimService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace sim {

enum class HttpFailure {
    None,
    Refuse,    // nothing listens on the port
    Close,     // the reply's headers, then the connection closes
    Stall,     // accepts and never answers (until the mode changes or the service stops)
    Http500,   // HTTP 500 with an HTML page
    NotLum,    // HTTP 200 with a well-formed document that is not the expected reply
    Truncated, // HTTP 200 with the first half of the proper reply
    Garbage,   // HTTP 200 with binary bytes
    Huge,      // HTTP 200 with 50 MB of text lines that hold no record
    DeepNesting, // HTTP 200: 60000 stray close tags, then the proper reply nested 60000 elements deep
    NulInRecord, // HTTP 200 with the proper reply, a NUL byte inside a value halfway through it
    Empty,       // HTTP 200 with an empty body
    ShortBody,   // the proper reply's length announced, half of it sent, the connection closed
    Trickle,     // HTTP 200 with the proper reply, one byte a second
    Redirect,    // HTTP 307 to the redirect trap (RedirectTrapPort), which records what it gets
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
};

class HttpSimService : public SimService {
public:
    ~HttpSimService() override;

    bool Start(std::uint16_t port) override;
    std::uint16_t Port() const override { return port_; }
    void Stop() override;

    void SetFailure(HttpFailure failure);
    Recorder& Received() { return recorder_; }
    // What reached the port that the Redirect mode names (started with the first Redirect): a
    // client that follows the redirect shows here, kind "redirected", raw the method, the
    // request target and the body.
    Recorder& Redirected() { return redirected_; }
    std::uint16_t RedirectTrapPort() const { return trapPort_; }

protected:
    // Answers one request. kind names it for the recorder (the message or command id).
    // query is the raw query text of a GET (without "?"), body the raw body of a POST.
    virtual HttpReply Answer(const std::string& method, const std::string& path, const std::string& query,
                             const std::string& body, std::string& kind) = 0;
    // The path(s) served; "/" serves every path.
    virtual bool Serves(const std::string& method, const std::string& path) const = 0;

private:
    bool Listen(std::uint16_t port);
    void StopListening();
    void Handle(const httplib::Request& req, httplib::Response& res);
    bool StartTrap();
    void StopTrap();
    // Waits up to `span` while the mode stays `failure`; false when it changed or the service stops.
    bool HoldWhile(HttpFailure failure, std::chrono::milliseconds span);

    Recorder recorder_;
    Recorder redirected_;
    std::shared_ptr<httplib::Server> trap_; // guarded by mutex_, as trapThread_
    std::thread trapThread_;
    std::atomic<std::uint16_t> trapPort_{0};
    std::mutex mutex_; // guards server_, thread_, failure_
    std::shared_ptr<httplib::Server> server_; // shared: its deleter is made where the type is complete
    std::thread thread_;
    std::atomic<std::uint16_t> port_{0};
    HttpFailure failure_ = HttpFailure::None;
    std::condition_variable stallWake_;
    std::atomic<bool> stopping_{false};
};

} // namespace sim
