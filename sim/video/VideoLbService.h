#pragma once
// The video platform's load balancer: answers "querylb" with the management server's address.

#include "sim/Recorder.h"
#include "sim/SimService.h"
#include "sim/video/TcpServer.h"
#include "sim/video/VideoFixture.h"

#include <mutex>
#include <optional>

namespace sim::video {

class VideoLbService : public SimService {
public:
    explicit VideoLbService(const Fixture& fixture);
    ~VideoLbService() override { Stop(); }
    std::string Name() const override { return "video-lb"; }
    bool Start(std::uint16_t port) override;
    std::uint16_t Port() const override { return server_.Port(); }
    void Stop() override { server_.Stop(); }

    Recorder& Received() { return recorder_; }
    // The management server named in replies (the fixture's, until set).
    void SetCms(const std::string& address, std::uint16_t port);
    // Failure modes: answer with this body instead (without the query wrapper), or not at all.
    void SetReplyBody(std::optional<std::string> body);
    void SetSilent(bool silent);

private:
    void Serve(const std::shared_ptr<Connection>& connection);

    TcpServer server_;
    Recorder recorder_;
    std::mutex mutex_;
    std::string cmsAddress_;
    std::uint16_t cmsPort_;
    std::optional<std::string> replyBody_;
    bool silent_ = false;
};

} // namespace sim::video
