#pragma once
// A small threaded TCP server on 127.0.0.1 for the video platform simulators: one thread accepts,
// one thread per connection runs the handler. Stop shuts every socket down and joins every thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace sim::video {

class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    ~Connection();
    // Writes all bytes in one call sequence; false when the peer has gone.
    bool Send(std::string_view bytes);
    // Reads what is there (waits up to ms); bytes read, 0 on time-out, -1 when closed.
    long Read(char* buffer, std::size_t size, int ms);
    void Shutdown();
    bool Closed() const { return closed_.load(); }

private:
    int fd_;
    std::mutex sendMutex_;
    std::atomic<bool> closed_{false};
};

class TcpServer {
public:
    using Handler = std::function<void(const std::shared_ptr<Connection>&)>;
    ~TcpServer() { Stop(); }
    bool Start(std::uint16_t port, Handler handler);
    std::uint16_t Port() const { return port_; }
    void Stop();
    // Shuts every open connection down (the peer sees the connection end).
    void CloseConnections();
    bool Stopping() const { return stopping_.load(); }

private:
    void AcceptLoop();

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    Handler handler_;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    struct Entry {
        std::shared_ptr<Connection> connection;
        std::thread thread;
    };
    std::list<Entry> connections_;
};

} // namespace sim::video
