#include "player/CodecProbe.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

StreamCodec Detect(const std::string& bytes)
{
    return DetectCodec(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

TEST(CodecProbe, FindsTheCodecAtItsFirstParameterSetOrPictureStart)
{
    const std::string sc("\0\0\1", 3);
    const std::string sc4("\0\0\0\1", 4);
    struct Case {
        std::string bytes;
        StreamCodec codec;
    } cases[] = {
        {sc4 + "\x67\x42\x00\x1e", StreamCodec::H264},              // sequence parameter set
        {sc + "\x68\xce\x3c\x80", StreamCodec::H264},               // picture parameter set
        {sc + "\x65\x88\x84\x00", StreamCodec::H264},               // refresh picture
        {sc4 + std::string("\x40\x01\x0c\x01", 4), StreamCodec::Hevc}, // video parameter set
        {sc + std::string("\x42\x01\x01\x01", 4), StreamCodec::Hevc},
        {sc + std::string("\x26\x01\xaf\x00", 4), StreamCodec::Hevc},  // refresh picture
        {sc + "\xb0\x01\x00\x00", StreamCodec::Mpeg4},              // visual object sequence
        {sc + "\xb6\x10\x00\x00", StreamCodec::Mpeg4},              // picture
        // the platform's opaque header, then an access unit delimiter: nothing decisive yet
        {std::string(40, '\x11') + sc + "\x09\xf0\x00\x00", StreamCodec::Unknown},
        {std::string(1000, '\0'), StreamCodec::Unknown},
        {"", StreamCodec::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Detect(c.bytes), c.codec) << testing::PrintToString(c.bytes);
}

TEST(CodecProbe, TheRelaysClipIsFoundAsItIsEncoded)
{
    const std::string clip = ReadFile(RELAY_CLIP);
    ASSERT_FALSE(clip.empty());
#if defined(RELAY_CODEC_h264)
    EXPECT_EQ(Detect(clip), StreamCodec::H264);
#else
    EXPECT_EQ(Detect(clip), StreamCodec::Mpeg4);
#endif
}
