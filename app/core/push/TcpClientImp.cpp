#include "push/TcpClientImp.h"

#include "push/FrameReader.h"
#include "push/PushFrames.h"
#include "util/GuidHelpers.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr int kReceiveBufferBytes = 1048576;
constexpr std::size_t kReadChunk = 65536;

std::int64_t SteadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

// One connection: made by Connect, dropped whole by Close, so that nothing of an earlier
// connection (a late completion, a half frame, a queued frame) reaches the next one.
struct TcpClientImp::Link {
    asio::io_context io;
    asio::strand<asio::io_context::executor_type> strand{asio::make_strand(io)};
    tcp::socket socket{io};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{io.get_executor()};
    std::vector<std::thread> threads;

    // Only the read in flight and its completion touch it; one read is outstanding at a time.
    FrameReader reader;

    std::mutex queueMutex;
    std::deque<std::string> queue; // the front frame is the one being written
    bool open = false;             // connected and no write failed
};

TcpClientImp::TcpClientImp(std::chrono::milliseconds tick) : tick_(tick) {}

TcpClientImp::~TcpClientImp()
{
    Close();
}

void TcpClientImp::SetHandler(std::uint32_t command, Handler handler)
{
    handlers_[command] = std::move(handler);
}

void TcpClientImp::SetOnClose(std::function<void()> onClose)
{
    onClose_ = std::move(onClose);
}

std::shared_ptr<TcpClientImp::Link> TcpClientImp::CurrentLink() const
{
    std::shared_lock lock(linkMutex_);
    return link_;
}

bool TcpClientImp::Connect(const std::string& host, std::uint16_t port, int threadCount)
{
    if (aborted_.load())
        return false;
    auto link = std::make_shared<Link>();
    {
        std::unique_lock lock(linkMutex_);
        if (link_) // a link that was never closed: the caller closes first, as the timer does
            return false;
        link_ = link;
    }
    for (int i = 0; i < threadCount; ++i) {
        try {
            link->threads.emplace_back([io = &link->io] { io->run(); });
        } catch (...) {
            // a thread that cannot be made is skipped
        }
    }
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec || link->threads.empty()) {
        Close();
        return false;
    }

    // Open and connect on the strand, so that Abort can close the socket under a pending connect.
    std::promise<boost::system::error_code> connected;
    auto result = connected.get_future();
    asio::post(link->strand, [this, l = link.get(), address, port, &connected] {
        boost::system::error_code e;
        if (aborted_.load()) {
            connected.set_value(asio::error::operation_aborted);
            return;
        }
        l->socket.open(address.is_v6() ? tcp::v6() : tcp::v4(), e);
        if (!e)
            l->socket.set_option(asio::socket_base::receive_buffer_size(kReceiveBufferBytes), e);
        if (e) {
            connected.set_value(e);
            return;
        }
        l->socket.async_connect(tcp::endpoint(address, port),
                                asio::bind_executor(l->strand, [&connected](const boost::system::error_code& c) {
                                    connected.set_value(c);
                                }));
    });
    if (result.get()) {
        Close();
        return false;
    }

    lastFrame_.store(SteadyNow());
    {
        std::lock_guard guard(link->queueMutex);
        link->open = true;
    }
    asio::post(link->strand, [this, l = link.get()] { StartRead(*l); });
    return true;
}

void TcpClientImp::Abort()
{
    aborted_.store(true);
    if (auto link = CurrentLink())
        asio::post(link->strand, [l = link.get()] {
            boost::system::error_code ignored;
            l->socket.close(ignored);
        });
}

void TcpClientImp::Close()
{
    std::shared_ptr<Link> link;
    {
        std::unique_lock lock(linkMutex_);
        link = std::move(link_);
    }
    if (!link)
        return;
    link->work.reset();
    link->io.stop();
    for (auto& t : link->threads)
        if (t.joinable())
            t.join();
    boost::system::error_code ignored;
    link->socket.shutdown(tcp::socket::shutdown_both, ignored);
    link->socket.close(ignored);
    std::lock_guard guard(link->queueMutex);
    link->open = false;
    link->queue.clear();
    // Handlers still queued on the stopped service are destroyed with it, never run.
}

bool TcpClientImp::IsTimedOut() const
{
    const auto silent = std::chrono::steady_clock::duration(SteadyNow() - lastFrame_.load());
    return silent / tick_ > kSilenceTicks;
}

void TcpClientImp::StartRead(Link& link)
{
    // The completion runs on any I/O thread, off the strand: the handlers it calls may be slow.
    link.socket.async_read_some(
        asio::buffer(link.reader.Space(kReadChunk), kReadChunk),
        [this, l = &link](const boost::system::error_code& ec, std::size_t received) {
            if (ec) {
                NotifyClosed();
                return;
            }
            OnRead(*l, received);
        });
}

void TcpClientImp::OnRead(Link& link, std::size_t received)
{
    link.reader.Commit(received);
    TcpHeader frame;
    for (;;) {
        const int next = link.reader.Next(frame);
        if (next == 0)
            break;
        if (next < 0) {
            // A length outside the frame range: nothing after it can be trusted.
            asio::post(link.strand, [l = &link] {
                boost::system::error_code ignored;
                l->socket.shutdown(tcp::socket::shutdown_both, ignored);
                l->socket.close(ignored);
            });
            return;
        }
        // Only a whole frame shows that the peer still speaks: bytes of a frame that never ends
        // must not keep the link alive.
        lastFrame_.store(SteadyNow());
        auto handler = handlers_.find(frame.command);
        if (handler != handlers_.end() && handler->second) {
            try {
                handler->second(frame);
            } catch (...) {
                // a failing handler loses its frame, not the link
            }
        }
    }
    asio::post(link.strand, [this, l = &link] { StartRead(*l); });
}

bool TcpClientImp::Send(std::string frame)
{
    if (frame.empty())
        return false;
    auto link = CurrentLink();
    if (!link)
        return false;
    std::lock_guard guard(link->queueMutex);
    if (!link->open || link->queue.size() > kMaxWaitingFrames)
        return false;
    const bool idle = link->queue.empty();
    link->queue.push_back(std::move(frame));
    if (idle)
        asio::post(link->strand, [this, l = link.get()] { StartWrite(*l); });
    return true;
}

std::size_t TcpClientImp::WaitingFrames() const
{
    auto link = CurrentLink();
    if (!link)
        return 0;
    std::lock_guard guard(link->queueMutex);
    return link->open ? link->queue.size() : 0;
}

void TcpClientImp::StartWrite(Link& link)
{
    const std::string* front = nullptr;
    {
        std::lock_guard guard(link.queueMutex);
        if (!link.open || link.queue.empty())
            return;
        front = &link.queue.front(); // stays in place while later frames are appended
    }
    asio::async_write(link.socket, asio::buffer(*front),
                      asio::bind_executor(link.strand, [this, l = &link](const boost::system::error_code& ec,
                                                                         std::size_t) {
                          if (ec) {
                              OnWriteError(*l);
                              return;
                          }
                          bool more = false;
                          {
                              std::lock_guard guard(l->queueMutex);
                              if (!l->queue.empty())
                                  l->queue.pop_front();
                              more = !l->queue.empty();
                          }
                          if (more)
                              StartWrite(*l);
                      }));
}

void TcpClientImp::OnWriteError(Link& link)
{
    // A failed write leaves the stream cut in the middle of a frame: close the link, drop what
    // waits, and report the close so that the next tick reconnects.
    boost::system::error_code ignored;
    link.socket.shutdown(tcp::socket::shutdown_both, ignored);
    link.socket.close(ignored);
    {
        std::lock_guard guard(link.queueMutex);
        link.open = false;
        link.queue.clear();
    }
    NotifyClosed();
}

void TcpClientImp::NotifyClosed()
{
    if (onClose_)
        onClose_();
}

bool TcpClientImp::SendLogin(const std::string& password, const std::string& messageId, const std::string& userName)
{
    return Send(BuildLoginFrame(messageId, userName, password));
}

bool TcpClientImp::SendHeartbeat(const std::string& messageId, const std::string& sessionId)
{
    return Send(BuildHeartbeatFrame(messageId, sessionId));
}

bool TcpClientImp::SendSubscribe(const std::string& messageId, const std::string& targetId,
                                 const std::string& sessionId)
{
    if (TextToGuid(targetId).empty())
        return false;
    return Send(BuildSubscribeFrame(messageId, sessionId, targetId));
}

bool TcpClientImp::SendUnsubscribe(const std::string& messageId, const std::string& targetId,
                                   const std::string& sessionId)
{
    if (TextToGuid(targetId).empty())
        return false;
    return Send(BuildUnsubscribeFrame(messageId, sessionId, targetId));
}

bool TcpClientImp::SendQueryPosition(const std::string& messageId, const std::string& targetId,
                                     const std::string& sessionId)
{
    if (TextToGuid(targetId).empty())
        return false;
    return Send(BuildQueryPositionFrame(messageId, sessionId, targetId));
}

bool TcpClientImp::SendDeviceMessage(const std::string& text, const std::string& targetId, const std::string& number,
                                     const std::string& messageId, const std::string& sessionId)
{
    if (TextToGuid(targetId).empty())
        return false;
    return Send(BuildDeviceMessageFrame(messageId, sessionId, targetId, number, text));
}
