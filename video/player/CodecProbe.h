#pragma once
// Which video coding an elementary stream uses, found from its bytes: the platform's stream
// header is an opaque block that names no codec, so the player looks at the data itself.

#include <cstddef>
#include <cstdint>

enum class StreamCodec { Unknown, H264, Hevc, Mpeg4 };

// The codec of the first parameter set or picture start found at a start code (00 00 01);
// Unknown while the bytes hold none.
StreamCodec DetectCodec(const std::uint8_t* bytes, std::size_t length);
