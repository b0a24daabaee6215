#include "player/CodecProbe.h"

StreamCodec DetectCodec(const std::uint8_t* bytes, std::size_t length)
{
    for (std::size_t i = 0; i + 4 < length; ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
            continue;
        const std::uint8_t b = bytes[i + 3];
        const std::uint8_t next = bytes[i + 4];
        // MPEG-4 part 2: visual object sequence, visual object, picture. Their forbidden bit is
        // set, so no H.264 or HEVC unit begins so.
        if (b == 0xB0 || b == 0xB5 || b == 0xB6)
            return StreamCodec::Mpeg4;
        if (b & 0x80)
            continue;
        // HEVC: two-byte unit header, layer 0 and temporal id 1; parameter sets 32 to 34 and
        // the random-access pictures 16 to 21.
        const int hevcType = (b >> 1) & 0x3F;
        if ((b & 1) == 0 && next == 0x01 && ((hevcType >= 32 && hevcType <= 34) || (hevcType >= 16 && hevcType <= 21)))
            return StreamCodec::Hevc;
        // H.264: sequence and picture parameter sets, an instantaneous refresh picture.
        const int avcType = b & 0x1F;
        if ((b & 0x60) != 0 && (avcType == 7 || avcType == 8 || avcType == 5))
            return StreamCodec::H264;
    }
    return StreamCodec::Unknown;
}
