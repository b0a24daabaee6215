#include "sim/http/HttpSimService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace sim {

namespace {

const std::string& HugeBody()
{
    static const std::string body = [] {
    std::string line = "<NOTHING here='x'/>\r\n";
    std::string body;
    body.reserve(50u * 1024 * 1024 + line.size());
    while (body.size() < 50u * 1024 * 1024)
        body += line;
    return body;
    }();
    return body;
}

std::string GarbageBody()
{
    std::string body;
    std::uint32_t state = 2463534242u;
    for (int i = 0; i < 64 * 1024; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        body.push_back(static_cast<char>(state & 0xFF));
    }
    return body;
}

// As many stray close tags first as elements follow: a guard that counts them off never sees
// the depth after them.
std::string DeeplyNested(const std::string& reply)
{
    constexpr int kDepth = 60000;
    std::string body;
    body.reserve(reply.size() + kDepth * 11 + 200);
    for (int i = 0; i < kDepth; ++i)
        body += "</a>";
    body += "<LUM><MSGBODY>";
    for (int i = 0; i < kDepth; ++i)
        body += "<a>";
    body += reply;
    for (int i = 0; i < kDepth; ++i)
        body += "</a>";
    return body + "</MSGBODY></LUM>\r\n";
}

// A NUL inside a value halfway through the reply: inside an attribute's quotes where there is
// one, else after a field separator, else just there.
std::string WithNul(std::string reply)
{
    const std::size_t half = reply.size() / 2;
    std::size_t at = reply.find("='", half);
    if (at != std::string::npos)
        at += 3;
    else if ((at = reply.find('|', half)) != std::string::npos)
        at += 1;
    else
        at = half;
    reply.insert(std::min(at, reply.size()), 1, '\0');
    return reply;
}

} // namespace

HttpSimService::~HttpSimService() { Stop(); }

bool HttpSimService::Start(std::uint16_t port)
{
    stopping_ = false;
    return Listen(port);
}

bool HttpSimService::Listen(std::uint16_t port)
{
    auto server = std::make_shared<httplib::Server>();
    server->set_keep_alive_max_count(1);
    server->set_payload_max_length(64u * 1024 * 1024);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server->Get(".*", handler);
    // The client posts its envelopes as form data, and the library refuses a form body above 8 KB
    // that it reads itself (a list request for hundreds of targets is larger): read it here.
    server->Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        httplib::Request full = req;
        read([&full](const char* data, std::size_t size) {
            full.body.append(data, size);
            return true;
        });
        Handle(full, res);
    });
    int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return false;
    port_ = static_cast<std::uint16_t>(bound);
    httplib::Server* raw = server.get();
    {
        std::lock_guard guard(mutex_);
        server_ = std::move(server);
        thread_ = std::thread([raw] { raw->listen_after_bind(); });
    }
    // stop() does nothing to a server that is not running yet, so Stop right after Start would
    // leave the listener running and its join hanging: wait until it runs.
    for (int i = 0; i < 2000 && !raw->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpSimService::StopListening()
{
    std::shared_ptr<httplib::Server> server;
    std::thread thread;
    {
        std::lock_guard guard(mutex_);
        server = std::move(server_);
        thread = std::move(thread_);
    }
    if (server)
        server->stop();
    if (thread.joinable())
        thread.join();
}

void HttpSimService::Stop()
{
    {
        std::lock_guard guard(mutex_); // a waiter between its check and its wait must not miss it
        stopping_ = true;
    }
    stallWake_.notify_all();
    StopListening();
    StopTrap();
}

bool HttpSimService::StartTrap()
{
    {
        std::lock_guard guard(mutex_);
        if (trap_)
            return true;
    }
    auto trap = std::make_shared<httplib::Server>();
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
        redirected_.Add("redirected", req.method + " " + req.target + "\n" + req.body);
        res.set_content("<LUM><MSGBODY></MSGBODY></LUM>", "text/xml");
    };
    trap->Get(".*", record);
    trap->Post(".*", record);
    const int bound = trap->bind_to_any_port("127.0.0.1");
    if (bound <= 0)
        return false;
    trapPort_ = static_cast<std::uint16_t>(bound);
    httplib::Server* raw = trap.get();
    {
        std::lock_guard guard(mutex_);
        trap_ = std::move(trap);
        trapThread_ = std::thread([raw] { raw->listen_after_bind(); });
    }
    for (int i = 0; i < 2000 && !raw->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpSimService::StopTrap()
{
    std::shared_ptr<httplib::Server> trap;
    std::thread thread;
    {
        std::lock_guard guard(mutex_);
        trap = std::move(trap_);
        thread = std::move(trapThread_);
    }
    if (trap)
        trap->stop();
    if (thread.joinable())
        thread.join();
}

bool HttpSimService::HoldWhile(HttpFailure failure, std::chrono::milliseconds span)
{
    std::unique_lock lock(mutex_);
    return !stallWake_.wait_for(lock, span, [&] { return stopping_ || failure_ != failure; });
}

void HttpSimService::SetFailure(HttpFailure failure)
{
    HttpFailure before;
    {
        std::lock_guard guard(mutex_);
        before = failure_;
        failure_ = failure;
    }
    stallWake_.notify_all();
    if (failure == HttpFailure::Redirect)
        StartTrap();
    if (failure == HttpFailure::Refuse && before != HttpFailure::Refuse)
        StopListening();
    else if (before == HttpFailure::Refuse && failure != HttpFailure::Refuse && !stopping_)
        Listen(port_);
}

void HttpSimService::Handle(const httplib::Request& req, httplib::Response& res)
{
    const auto mark = req.target.find('?');
    const std::string query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
    if (!Serves(req.method, req.path)) {
        recorder_.Add(req.method + " " + req.path, req.method == "GET" ? req.target : req.body);
        res.status = 404;
        res.set_content("<html><body>404 Not Found</body></html>", "text/html");
        return;
    }
    std::string kind;
    HttpReply reply = Answer(req.method, req.path, query, req.body, kind);
    recorder_.Add(kind, req.method == "GET" ? req.target : req.body);

    HttpFailure failure;
    {
        std::lock_guard guard(mutex_);
        failure = failure_;
    }
    switch (failure) {
    case HttpFailure::None:
    case HttpFailure::Refuse:
        break;
    case HttpFailure::Stall:
        HoldWhile(HttpFailure::Stall, std::chrono::seconds(30));
        return; // an empty 200 after the stall ends; the client has given up long before
    case HttpFailure::Close:
        res.set_chunked_content_provider("text/xml", [](std::size_t, httplib::DataSink&) { return false; });
        return;
    case HttpFailure::Http500:
        reply = {500, "text/html", "<html><head><title>500 Internal Server Error</title></head><body><h1>Server Error</h1></body></html>"};
        break;
    case HttpFailure::NotLum:
        reply = {200, "text/xml; charset=utf-8", "<?xml version=\"1.0\"?>\r\n<RESPONSE>\r\n<RESULT>0</RESULT>\r\n</RESPONSE>\r\n"};
        break;
    case HttpFailure::Truncated:
        reply.body.resize(reply.body.size() / 2);
        break;
    case HttpFailure::Garbage:
        reply = {200, "application/octet-stream", GarbageBody()};
        break;
    case HttpFailure::Huge:
        reply = {200, "text/xml; charset=utf-8", HugeBody()};
        break;
    case HttpFailure::DeepNesting:
        reply.body = DeeplyNested(reply.body);
        break;
    case HttpFailure::NulInRecord:
        reply.body = WithNul(std::move(reply.body));
        break;
    case HttpFailure::Empty:
        reply.body.clear();
        break;
    case HttpFailure::ShortBody: {
        // The whole length announced, half of it sent: the provider's refusal closes the connection.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        res.status = reply.status;
        res.set_content_provider(body->size(), reply.contentType, [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            const std::size_t half = body->size() / 2;
            if (offset >= half)
                return false;
            sink.write(body->data() + offset, half - offset);
            return true;
        });
        return;
    }
    case HttpFailure::Trickle: {
        auto body = std::make_shared<std::string>(std::move(reply.body));
        res.status = reply.status;
        res.set_content_provider(body->size(), reply.contentType,
                                 [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (!sink.write(body->data() + offset, 1))
                                         return false;
                                     return HoldWhile(HttpFailure::Trickle, std::chrono::seconds(1)) ||
                                            offset + 1 == body->size();
                                 });
        return;
    }
    case HttpFailure::Redirect:
        res.status = 307;
        res.set_header("Location", "http://127.0.0.1:" + std::to_string(trapPort_.load()) + req.target);
        res.set_content("<html><body>307 Temporary Redirect</body></html>", "text/html");
        return;
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

} // namespace sim
