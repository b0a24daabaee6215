// libFuzzer target: the push link's frame reader over an arbitrary byte stream, and the pushed
// position record inside every frame it accepts. The stream is read twice: whole, as one
// buffer, and as the link receives it, in pieces of sizes taken from the stream itself; both
// must give the same frames, the same count and the same verdict on a corrupt length.

#include "push/FrameReader.h"
#include "push/PosPush.h"
#include "push/TcpHeader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::string> frames; // serialized
    bool corrupt = false;
};

Read ReadWhole(const std::uint8_t* data, std::size_t size)
{
    // Frames off the front as the client's reader does, until one is short or corrupt.
    Read read;
    std::size_t offset = 0;
    for (;;) {
        TcpHeader frame;
        const int length = frame.Parse(data + offset, size - offset);
        if (length <= 0) {
            if (length < 0 && size - offset < TcpHeader::kHeaderSize)
                __builtin_trap(); // corrupt is only said of a whole header
            read.corrupt = length < 0;
            break;
        }
        const auto n = static_cast<std::size_t>(length);
        if (n < TcpHeader::kHeaderSize || n > TcpHeader::kMaxLength || n > size - offset || frame.length != n ||
            frame.body.size() != n - TcpHeader::kHeaderSize)
            __builtin_trap();
        // Writing the frame back gives exactly the bytes it was read from.
        std::string again = frame.Serialize();
        if (again.size() != n || std::memcmp(again.data(), data + offset, n) != 0)
            __builtin_trap();

        PosPush position;
        const bool whole = position.Parse(frame.body.data(), frame.body.size());
        if (whole != (frame.body.size() >= PosPush::kSize))
            __builtin_trap();
        read.frames.push_back(std::move(again));
        offset += n;
    }
    return read;
}

Read ReadInPieces(const std::uint8_t* data, std::size_t size)
{
    Read read;
    FrameReader reader;
    std::size_t offset = 0;
    while (offset < size && !read.corrupt) {
        // A piece of 1 to 300 bytes, its size chosen by the byte where it starts.
        const std::size_t piece = std::min<std::size_t>(size - offset, 1 + data[offset] * 300u / 256u);
        if (data[offset] & 1) {
            reader.Append(data + offset, piece);
        } else {
            std::memcpy(reader.Space(piece), data + offset, piece);
            reader.Commit(piece);
        }
        offset += piece;
        TcpHeader frame;
        for (;;) {
            const int next = reader.Next(frame);
            if (next == 0)
                break;
            if (next < 0) {
                read.corrupt = true;
                break;
            }
            read.frames.push_back(frame.Serialize());
        }
    }
    if (reader.FrameCount() != read.frames.size())
        __builtin_trap();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Read whole = ReadWhole(data, size);
    const Read pieces = ReadInPieces(data, size);
    if (whole.corrupt != pieces.corrupt || whole.frames != pieces.frames)
        __builtin_trap();
    return 0;
}
