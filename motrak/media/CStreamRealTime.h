#pragma once
// A live stream of one device channel: the header from the invite reply first, then the relay's
// data, to the caller's stream callback on the stream's reader thread.

#include "motrak/media/MediaSession.h"

namespace motrak {

class CStreamRealTime : public MediaSession {
public:
    static constexpr int kHeaderSize = 40;

    CStreamRealTime(int id, MediaLibrary& library);
    ~CStreamRealTime() override;

    void SetCallbacks(StreamDataCallback cb, void* user, StreamExceptionCallback onException);
    int Start(int channel, int bsub, int mode, int streamMode);
    // The bye's result; the stream is stopped whatever it is.
    int Stop();
    int MakeIFrame();
    // Copies the header (at most 40 bytes) and its length.
    void GetHeader(char* header, int* length) const;

private:
    int ParserInvite(const std::string& text);
    int ParserAck(const std::string& text);
    void ReadLoop();
    void Deliver(const char* data, int len);

    int channel_ = 0, bsub_ = 0, mode_ = 0, streamMode_ = 0;
    int first_ = 0;
    char header_[kHeaderSize] = {};
    int headerLength_ = 0;
    bool headerDelivered_ = false;
    StreamDataCallback callback_;
    void* user_ = nullptr;
    StreamExceptionCallback onException_;
};

} // namespace motrak
