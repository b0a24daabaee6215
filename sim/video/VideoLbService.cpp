#include "sim/video/VideoLbService.h"

#include "sim/video/SignalingText.h"

namespace sim::video {

VideoLbService::VideoLbService(const Fixture& fixture)
{
    VideoFixture f = VideoFixture::From(fixture);
    cmsAddress_ = f.cmsAddress;
    cmsPort_ = f.cmsPort;
}

bool VideoLbService::Start(std::uint16_t port)
{
    return server_.Start(port, [this](const std::shared_ptr<Connection>& c) { Serve(c); });
}

void VideoLbService::SetCms(const std::string& address, std::uint16_t port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    cmsAddress_ = address;
    cmsPort_ = port;
}

void VideoLbService::SetReplyBody(std::optional<std::string> body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replyBody_ = std::move(body);
}

void VideoLbService::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

void VideoLbService::Serve(const std::shared_ptr<Connection>& connection)
{
    std::string buffer;
    char piece[2048];
    while (!server_.Stopping()) {
        long n = connection->Read(piece, sizeof piece, 200);
        if (n < 0)
            return;
        buffer.append(piece, static_cast<std::size_t>(n));
        long whole = WholeMessageLength(buffer);
        if (whole < 0)
            return;
        if (whole == 0)
            continue;
        std::string text = buffer.substr(0, static_cast<std::size_t>(whole));
        buffer.erase(0, static_cast<std::size_t>(whole));
        auto msg = ParseMessage(text);
        recorder_.Add(msg ? msg->ns : "garbage", text);
        std::string body;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (silent_)
                continue;
            body = replyBody_ ? *replyBody_
                              : Element("result", "200") + Element("address", cmsAddress_) +
                                    Element("port", std::to_string(cmsPort_));
        }
        connection->Send(MessageText("get", std::string(kSignaling) + "querylb", body));
    }
}

} // namespace sim::video
