#include "push/FrameReader.h"
#include "push/PushFrames.h"
#include "push/TcpCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kMessageId = "00112233-4455-6677-8899-aabbccddeeff";
const std::string kSessionId = "01020304-0506-0708-090a-0b0c0d0e0f10";
const std::string kTargetId = "a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90";

void Feed(FrameReader& reader, const std::string& bytes)
{
    reader.Append(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Every frame the reader gives now, serialized.
std::vector<std::string> Drain(FrameReader& reader, int* last = nullptr)
{
    std::vector<std::string> frames;
    TcpHeader frame;
    int next;
    while ((next = reader.Next(frame)) > 0)
        frames.push_back(frame.Serialize());
    if (last)
        *last = next;
    return frames;
}

} // namespace

TEST(FrameReader, CountsWholeFramesNotBytes)
{
    const std::string frame = BuildSubscribeFrame(kMessageId, kSessionId, kTargetId); // 60 bytes
    FrameReader reader;
    // A header, then the body one byte at a time, as a trickling peer sends it: nothing is whole
    // and nothing is counted until the last byte.
    Feed(reader, frame.substr(0, 44));
    for (std::size_t i = 44; i + 1 < frame.size(); ++i) {
        Feed(reader, frame.substr(i, 1));
        EXPECT_TRUE(Drain(reader).empty()) << i;
        EXPECT_EQ(reader.FrameCount(), 0u) << i;
    }
    Feed(reader, frame.substr(frame.size() - 1));
    EXPECT_EQ(Drain(reader), std::vector<std::string>{frame});
    EXPECT_EQ(reader.FrameCount(), 1u);
    EXPECT_EQ(reader.HeldBytes(), 0u);

    // Many in one piece, the last one cut: the whole ones in order, the rest kept for later.
    const std::string beat = BuildHeartbeatFrame(kMessageId, kSessionId);
    Feed(reader, beat + frame + beat + frame.substr(0, 50));
    EXPECT_EQ(Drain(reader), (std::vector<std::string>{beat, frame, beat}));
    EXPECT_EQ(reader.FrameCount(), 4u);
    EXPECT_EQ(reader.HeldBytes(), 50u);
    std::memcpy(reader.Space(10), frame.data() + 50, 10);
    reader.Commit(10);
    EXPECT_EQ(Drain(reader), std::vector<std::string>{frame});
    EXPECT_EQ(reader.FrameCount(), 5u);
}

TEST(FrameReader, ACorruptLengthStaysCorruptUntilCleared)
{
    const std::string beat = BuildHeartbeatFrame(kMessageId, kSessionId);
    std::string corrupt = beat;
    corrupt[1] = 1; // length 65580
    FrameReader reader;
    Feed(reader, beat + corrupt + beat);
    int last = 0;
    EXPECT_EQ(Drain(reader, &last), std::vector<std::string>{beat});
    EXPECT_EQ(last, -1);
    Feed(reader, beat);
    EXPECT_EQ(Drain(reader, &last).size(), 0u); // nothing after a corrupt length is trusted
    EXPECT_EQ(last, -1);

    reader.Clear();
    EXPECT_EQ(reader.FrameCount(), 0u);
    Feed(reader, beat);
    EXPECT_EQ(Drain(reader, &last), std::vector<std::string>{beat});
    EXPECT_EQ(last, 0);
}
