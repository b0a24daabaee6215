#pragma once
// The receiving end of the push link: keeps the bytes of a frame that arrived in parts and gives
// whole frames in the order they came. It counts whole frames, not bytes, because a peer that
// trickles a frame's bytes without ever finishing it has not spoken.

#include "push/TcpHeader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameReader {
public:
    // Room for at least `count` more bytes after those held, to receive into; valid until the
    // next call of any other operation.
    unsigned char* Space(std::size_t count);
    // The first `count` bytes of the room given by Space were received.
    void Commit(std::size_t count);
    // Space and Commit in one, for bytes that are at hand.
    void Append(const unsigned char* bytes, std::size_t count);

    // 1 with the next whole frame in `frame` (its bytes are dropped), 0 when none is whole yet,
    // -1 when the held bytes start with a length outside 44..65535: nothing after it can be
    // trusted, and the reader stays corrupt until Clear.
    int Next(TcpHeader& frame);

    // Whole frames given since the reader was made or cleared.
    std::uint64_t FrameCount() const { return frames_; }
    std::size_t HeldBytes() const { return used_ - start_; }
    // Drops every held byte and the corrupt state; the count starts again.
    void Clear();

private:
    std::vector<unsigned char> buffer_;
    std::size_t start_ = 0; // the first byte not yet given as a frame
    std::size_t used_ = 0;  // bytes received into the buffer
    std::uint64_t frames_ = 0;
    bool corrupt_ = false;
};
