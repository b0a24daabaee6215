#pragma once
// Our stream player: takes the platform's stream bytes, decodes them with libavcodec on a thread
// of its own and offers every picture, scaled with libswscale to the painter's size, to a frame
// slot. The platform's stream header is kept as given and never read: the codec is found from
// the data. Its order of use: Open (the header), Play (the slot), InputData (every block), then
// Stop and Close. The last decoded picture is there as JPEG until Close.

#include "video/VideoExport.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class FrameSlot;
class InputBuffer;
struct AVFrame;

struct PlayerCounts {
    std::uint64_t framesDecoded = 0;
    std::uint64_t bytesFed = 0;
    std::uint64_t bytesDropped = 0;
    int width = 0;
    int height = 0;
};

class VIDEO_EXPORT StreamPlayer {
public:
    // The platform's header block is at most this long.
    static constexpr std::size_t kMaxHeaderLength = 40;
    // Bytes kept for finding the codec before it falls back to H.264.
    static constexpr std::size_t kProbeLimit = 512 * 1024;

    explicit StreamPlayer(int port);
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    int Port() const { return port_; }

    // Opens a stream with its header and an input buffer of bufferBytes; false when open already
    // or the header is longer than a platform header.
    bool Open(const char* header, std::size_t length, std::size_t bufferBytes);
    // Starts decoding; pictures go to the slot (none: decoded only). False when not open or playing.
    bool Play(std::shared_ptr<FrameSlot> slot);
    // Never waits for the decoder: false (the bytes dropped) when not playing or the buffer is full.
    bool InputData(const char* bytes, std::size_t length);
    // Ends decoding and joins the decoder thread.
    void Stop();
    // Stops and forgets the stream, its header and its last picture.
    void Close();

    const std::string& Header() const { return header_; }
    // The last decoded picture as JPEG; false when there is none.
    bool CurrentPictureJpeg(std::string* jpeg) const;
    PlayerCounts Counts() const;

private:
    class Decoder;
    void DecodeLoop(std::shared_ptr<InputBuffer> input, std::shared_ptr<FrameSlot> slot);
    void KeepPicture(const AVFrame& picture);

    const int port_;
    mutable std::mutex stateLock_; // open and playing state, the input buffer
    bool open_ = false;
    bool playing_ = false;
    std::string header_;
    std::size_t bufferBytes_ = 0;
    std::shared_ptr<InputBuffer> input_;
    std::thread decoder_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex pictureLock_;
    AVFrame* lastPicture_ = nullptr;

    std::atomic<std::uint64_t> framesDecoded_{0};
    std::atomic<std::uint64_t> bytesFed_{0};
    std::atomic<std::uint64_t> bytesDropped_{0};
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
};
