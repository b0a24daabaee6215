// libFuzzer target: the push link's frame reader over an arbitrary byte stream, and the pushed
// position record inside every frame it accepts.

#include "push/PosPush.h"
#include "push/TcpHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Read frames off the front as the client's reader does, until one is short or corrupt.
    std::size_t offset = 0;
    for (;;) {
        TcpHeader frame;
        const int length = frame.Parse(data + offset, size - offset);
        if (length <= 0) {
            if (length < 0 && size - offset < TcpHeader::kHeaderSize)
                __builtin_trap(); // corrupt is only said of a whole header
            break;
        }
        const auto n = static_cast<std::size_t>(length);
        if (n < TcpHeader::kHeaderSize || n > TcpHeader::kMaxLength || n > size - offset || frame.length != n ||
            frame.body.size() != n - TcpHeader::kHeaderSize)
            __builtin_trap();
        // Writing the frame back gives exactly the bytes it was read from.
        const std::string again = frame.Serialize();
        if (again.size() != n || std::memcmp(again.data(), data + offset, n) != 0)
            __builtin_trap();

        PosPush position;
        const bool whole = position.Parse(frame.body.data(), frame.body.size());
        if (whole != (frame.body.size() >= PosPush::kSize))
            __builtin_trap();
        offset += n;
    }
    return 0;
}
