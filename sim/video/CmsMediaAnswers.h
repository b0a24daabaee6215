#pragma once
// The management server's side of media sessions: each invite registers a session with the video
// relay and is answered with the relay's addresses and that session's own port (<sendport>); the
// ack tells the picture or file size and the resume offset, the bye is acknowledged, and a
// make-I-frame request releases the data of the device channel's live stream.
// Without a relay an invite is answered result 503 (the relay service is down).

#include "sim/relay/VideoRelay.h"
#include "sim/video/SignalingText.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sim::video {

class CmsMediaAnswers {
public:
    // The relay addresses the invite replies name; an empty one leaves its element out.
    struct Addresses {
        std::string vtduaddr = "127.0.0.1";
        std::string vtdutocuaddr;
        std::string vtduinaddr;
    };

    CmsMediaAnswers();

    void SetRelay(VideoRelay* relay);
    void SetAddresses(const Addresses& addresses);
    // What the relay serves for later invites of a media type (0 snapshot ... 4 upgrade);
    // unset types get the relay's fixture content for their kind.
    void SetSessionSpec(int type, const RelaySessionSpec& spec);
    // The stream header a live stream's invite reply carries as its byte block.
    void SetStreamHeader(std::string header);
    const std::string& StreamHeader() const { return header_; }
    // The relay port of the latest invite of a media type (0 when none).
    std::uint16_t LastSessionPort(int type) const;

    static bool IsMediaRequest(const std::string& name);
    // The reply body (without seq) for an invite, ack, bye or makeiframe request.
    std::string Answer(const std::string& name, const ParsedMessage& request);

private:
    struct Announced {
        int type = 0;
        std::size_t contentSize = 0;
        int resumeOffset = 0;
    };
    std::string Invite(const ParsedMessage& request);
    std::string Ack(const ParsedMessage& request);
    std::string MakeIFrame(const ParsedMessage& request);

    mutable std::mutex mutex_;
    VideoRelay* relay_ = nullptr;
    Addresses addresses_;
    std::map<int, RelaySessionSpec> specs_;
    std::string header_;
    std::map<std::uint16_t, Announced> sessions_;    // by relay port
    std::map<std::string, std::uint16_t> liveByChannel_; // "puid/channel" -> relay port
    std::map<int, std::uint16_t> lastPort_;
};

} // namespace sim::video
