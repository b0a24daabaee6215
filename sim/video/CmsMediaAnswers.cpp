#include "sim/video/CmsMediaAnswers.h"

#include <cstdlib>

namespace sim::video {
namespace {

enum MediaType { kSnapshot = 0, kAudio = 1, kLive = 2, kDownload = 3, kUpgrade = 4 };

RelayKind KindOf(int type)
{
    switch (type) {
    case kSnapshot: return RelayKind::Snapshot;
    case kAudio: return RelayKind::Audio;
    case kDownload: return RelayKind::Download;
    case kUpgrade: return RelayKind::Upgrade;
    default: return RelayKind::LiveStream;
    }
}

int Number(const ParsedMessage& request, const char* name)
{
    return std::atoi(request.Value(name).c_str());
}

} // namespace

CmsMediaAnswers::CmsMediaAnswers()
{
    // Forty bytes holding a NUL and markup characters: the block travels by its length alone.
    header_ = std::string("\x00\x00\x00\x01<HDR>&", 11) + std::string(29, '\x67');
}

void CmsMediaAnswers::SetRelay(VideoRelay* relay)
{
    std::lock_guard<std::mutex> lock(mutex_);
    relay_ = relay;
}

void CmsMediaAnswers::SetAddresses(const Addresses& addresses)
{
    std::lock_guard<std::mutex> lock(mutex_);
    addresses_ = addresses;
}

void CmsMediaAnswers::SetSessionSpec(int type, const RelaySessionSpec& spec)
{
    std::lock_guard<std::mutex> lock(mutex_);
    specs_[type] = spec;
}

void CmsMediaAnswers::SetStreamHeader(std::string header)
{
    std::lock_guard<std::mutex> lock(mutex_);
    header_ = std::move(header);
}

std::uint16_t CmsMediaAnswers::LastSessionPort(int type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastPort_.find(type);
    return it == lastPort_.end() ? 0 : it->second;
}

bool CmsMediaAnswers::IsMediaRequest(const std::string& name)
{
    return name == "invite" || name == "ack" || name == "bye" || name == "makeiframe";
}

std::string CmsMediaAnswers::Answer(const std::string& name, const ParsedMessage& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (name == "invite")
        return Invite(request);
    if (name == "ack")
        return Ack(request);
    if (name == "makeiframe")
        return MakeIFrame(request);
    return Element("result", "200");
}

std::string CmsMediaAnswers::Invite(const ParsedMessage& request)
{
    if (!relay_)
        return Element("result", "503");
    const int type = Number(request, "type");
    RelaySessionSpec spec;
    auto it = specs_.find(type);
    if (it != specs_.end()) {
        spec = it->second;
    } else {
        // The relay's fixture says how its stream goes: piece size, pause, rounds.
        spec = relay_->DefaultSpec(KindOf(type));
    }
    const std::uint16_t port = relay_->AddSession(spec);
    if (port == 0)
        return Element("result", "503");
    sessions_[port] = Announced{type, spec.content.size(), spec.resumeOffset};
    lastPort_[type] = port;
    if (type == kLive)
        liveByChannel_[request.Value("puid") + "/" + request.Value("channelnum")] = port;

    std::string body = Element("result", "200") + Element("vtduaddr", addresses_.vtduaddr);
    if (!addresses_.vtdutocuaddr.empty())
        body += Element("vtdutocuaddr", addresses_.vtdutocuaddr);
    if (!addresses_.vtduinaddr.empty())
        body += Element("vtduinaddr", addresses_.vtduinaddr);
    body += Element("vtduport", std::to_string(relay_->Port())) + Element("sendport", std::to_string(port));
    if (type == kLive)
        body += Element("first", "1") + Element("datalen", std::to_string(header_.size())) + "<CDATA>" + header_ +
                "</CDATA>";
    return body;
}

std::string CmsMediaAnswers::Ack(const ParsedMessage& request)
{
    std::string body = Element("result", "200");
    auto it = sessions_.find(static_cast<std::uint16_t>(Number(request, "sendport")));
    if (it == sessions_.end())
        return body;
    const Announced& session = it->second;
    if (session.type == kSnapshot)
        body += Element("piclen", std::to_string(session.contentSize));
    else if (session.type == kDownload)
        body += Element("filesize", std::to_string(session.contentSize));
    else if (session.type == kUpgrade)
        body += Element("recvlen", std::to_string(session.resumeOffset));
    return body;
}

std::string CmsMediaAnswers::MakeIFrame(const ParsedMessage& request)
{
    auto it = liveByChannel_.find(request.Value("puid") + "/" + request.Value("channel"));
    if (it != liveByChannel_.end() && relay_)
        relay_->RequestKeyFrame(it->second);
    return Element("result", "200");
}

} // namespace sim::video
