#pragma once
// Test stand-ins for the signalling side of the media sessions: FakeHost is the library (unit
// table, last error, log lines), FakeCms one registered client unit whose management server
// answers invites with sessions of the video relay simulator, the way the platform does.

#include "motrak/media/MediaSignalling.h"
#include "motrak/media/StreamFailureCounter.h"
#include "sim/relay/VideoRelay.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace media_test {

inline std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const std::size_t a = text.find(open);
    if (a == std::string::npos)
        return {};
    const std::size_t b = text.find(close, a + open.size());
    return b == std::string::npos ? std::string() : text.substr(a + open.size(), b - a - open.size());
}

class FakeHost : public motrak::MediaHost {
public:
    motrak::MediaSignalling* FindUnit(int index) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = units_.find(index);
        return it == units_.end() ? nullptr : it->second;
    }
    void SetLastError(int code) override { lastError = code; }
    void Log(const char*, int, const std::string& message) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(message);
    }

    void AddUnit(int index, motrak::MediaSignalling* unit)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        units_[index] = unit;
    }
    bool Logged(const std::string& line) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& l : lines_)
            if (l == line)
                return true;
        return false;
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    std::atomic<int> lastError{0};

private:
    mutable std::mutex mutex_;
    std::map<int, motrak::MediaSignalling*> units_;
    std::vector<std::string> lines_;
};

class FakeCms : public motrak::MediaSignalling {
public:
    // Rewrites the reply the server would give to an operation ("invite", "ack", "bye",
    // "makeiframe") of a media type; std::nullopt means the server never answers.
    using Tweak = std::function<std::optional<std::string>(const std::string& op, int type, const std::string& reply)>;

    FakeCms(sim::VideoRelay& relay, int index = 0, std::string cuid = "200000001")
        : relay_(relay), index_(index), cuid_(std::move(cuid))
    {
    }

    bool IsRegistered() const override { return registered; }
    int UnitIndex() const override { return index_; }
    std::string CuId() const override { return cuid_; }
    motrak::StreamExceptionCallback StreamException() const override { return onException; }
    int RestartRemoteServer(int lb, int cms, int vtdu) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        restarts.push_back({lb, cms, vtdu});
        return 0;
    }
    motrak::StreamFailureCounter& StreamFailures() override { return failures; }

    motrak::RequestOutcome SendRequest(const std::function<std::string(int seq)>& build, int,
                                       std::string& reply) override
    {
        const int seq = nextSeq_++;
        const std::string request = build(seq);
        std::optional<std::string> answer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
            answer = Answer(request, seq);
        }
        if (!answer)
            return motrak::RequestOutcome::TimedOut;
        reply = *answer;
        return motrak::RequestOutcome::Replied;
    }

    // What the relay serves for the next invite of a media type (else the relay's defaults).
    void SetSpec(int type, const sim::RelaySessionSpec& spec)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        specs_[type] = spec;
    }
    void SetTweak(Tweak tweak)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tweak_ = std::move(tweak);
    }
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::vector<std::string> RequestsOf(const std::string& op) const
    {
        std::vector<std::string> out;
        for (const auto& r : Requests())
            if (r.find("xmlns='vexorcar:video:" + op + "'") != std::string::npos)
                out.push_back(r);
        return out;
    }
    // The relay port of the latest invite of a media type.
    std::uint16_t LastPort(int type) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = lastPort_.find(type);
        return it == lastPort_.end() ? 0 : it->second;
    }

    std::atomic<bool> registered{true};
    motrak::StreamExceptionCallback onException;
    motrak::StreamFailureCounter failures;
    std::vector<std::vector<int>> restarts;
    std::string header = std::string("HDR0") + std::string(36, '\x7f'); // the 40-byte stream header

private:
    std::optional<std::string> Answer(const std::string& request, int seq)
    {
        const std::string op = Between(request, "xmlns='vexorcar:video:", "'");
        const int type = std::atoi(Between(request, "<type>", "</type>").c_str());
        std::string body = "<result>200</result>";
        if (op == "invite") {
            std::uint16_t port;
            auto spec = specs_.find(type);
            if (spec != specs_.end())
                port = relay_.AddSession(spec->second);
            else
                port = relay_.AddSession(static_cast<sim::RelayKind>(KindOf(type)));
            lastPort_[type] = port;
            if (type == 2)
                livePorts_[Between(request, "<puid>", "</puid>") + "/" + Between(request, "<channelnum>", "</channelnum>")] = port;
            body += "<vtduaddr>127.0.0.1</vtduaddr><vtduport>" + std::to_string(relay_.Port()) + "</vtduport><sendport>" +
                    std::to_string(port) + "</sendport>";
            if (type == 2)
                body += "<first>1</first><datalen>" + std::to_string(header.size()) + "</datalen><CDATA>" + header +
                        "</CDATA>";
        } else if (op == "ack") {
            const auto port = static_cast<std::uint16_t>(std::atoi(Between(request, "<sendport>", "</sendport>").c_str()));
            auto spec = specs_.find(type);
            const std::string content = spec != specs_.end() ? spec->second.content
                                                             : relay_.DefaultContent(static_cast<sim::RelayKind>(KindOf(type)));
            (void)port;
            if (type == 0)
                body += "<piclen>" + std::to_string(content.size()) + "</piclen>";
            if (type == 3)
                body += "<filesize>" + std::to_string(content.size()) + "</filesize>";
            if (type == 4 && spec != specs_.end())
                body += "<recvlen>" + std::to_string(spec->second.resumeOffset) + "</recvlen>";
        } else if (op == "makeiframe") {
            auto it = livePorts_.find(Between(request, "<puid>", "</puid>") + "/" + Between(request, "<channel>", "</channel>"));
            if (it != livePorts_.end())
                relay_.RequestKeyFrame(it->second);
        }
        std::string reply = "<iq type='get'><query xmlns='vexorcar:video:" + op + "'>" + body + "<seq>" +
                            std::to_string(seq) + "</seq></query></iq>";
        if (tweak_)
            return tweak_(op, type, reply);
        return reply;
    }

    static int KindOf(int type)
    {
        switch (type) {
        case 0: return static_cast<int>(sim::RelayKind::Snapshot);
        case 1: return static_cast<int>(sim::RelayKind::Audio);
        case 3: return static_cast<int>(sim::RelayKind::Download);
        case 4: return static_cast<int>(sim::RelayKind::Upgrade);
        default: return static_cast<int>(sim::RelayKind::LiveStream);
        }
    }

    sim::VideoRelay& relay_;
    const int index_;
    const std::string cuid_;
    std::atomic<int> nextSeq_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::map<int, sim::RelaySessionSpec> specs_;
    std::map<int, std::uint16_t> lastPort_;
    std::map<std::string, std::uint16_t> livePorts_;
    Tweak tweak_;
};

// Replaces the first occurrence of what in text.
inline std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace media_test
