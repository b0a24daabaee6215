#include "video/JpegSize.h"
#include "video/PlayerPorts.h"
#include "video/StreamPlayer.h"
#include "support/ReadFile.h"
#include "video/FrameSlot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

bool Eventually(const std::function<bool()>& done, int ms = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Feeds the bytes in blocks as the platform's reader hands them over.
void Feed(StreamPlayer& player, const std::string& bytes, std::size_t block = 1316)
{
    for (std::size_t at = 0; at < bytes.size(); at += block)
        EXPECT_TRUE(player.InputData(bytes.data() + at, std::min(block, bytes.size() - at)));
}

const std::string kHeader("\x11\0<x>\x22", 6); // opaque: a NUL and markup, never read

} // namespace

TEST(StreamPlayer, DecodesEveryPictureFindingTheCodecFromTheDataAndScalesToThePaintersSize)
{
    const std::string clip = ReadFile(RELAY_CLIP);
    ASSERT_FALSE(clip.empty());
    auto slot = std::make_shared<FrameSlot>();
    slot->SetWantedSize(160, 90);
    StreamPlayer player(0);
    ASSERT_TRUE(player.Open(kHeader.data(), kHeader.size(), 2097152));
    EXPECT_EQ(player.Header(), kHeader);
    ASSERT_TRUE(player.Play(slot));
    for (int i = 0; i < 3; ++i)
        Feed(player, clip);
    // A decoder holds back a few pictures until later data comes; the rest are all decoded.
    const std::uint64_t fed = 3 * RELAY_FRAMES;
    ASSERT_TRUE(Eventually([&] { return player.Counts().framesDecoded + 4 >= fed; }))
        << player.Counts().framesDecoded;
    const PlayerCounts counts = player.Counts();
    EXPECT_LE(counts.framesDecoded, fed);
    EXPECT_EQ(counts.width, 320);
    EXPECT_EQ(counts.height, 240);
    EXPECT_EQ(counts.bytesFed, 3 * clip.size());
    EXPECT_EQ(counts.bytesDropped, 0u);
    EXPECT_TRUE(Eventually([&] { return slot->Offered() == player.Counts().framesDecoded; }))
        << "every picture is offered; the painter took none";
    auto newest = slot->Take();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->width, 160);
    EXPECT_EQ(newest->height, 90);
    EXPECT_EQ(newest->pixels.size(), 160u * 90u * 4u);

    std::string jpeg;
    ASSERT_TRUE(player.CurrentPictureJpeg(&jpeg));
    EXPECT_EQ(video_test::JpegSize(jpeg), std::make_pair(320, 240)) << "the snapshot has the stream's own size";
    player.Close();
    EXPECT_FALSE(player.CurrentPictureJpeg(&jpeg));
}

TEST(StreamPlayer, RefusesOutOfOrderCallsAndAHeaderLongerThanThePlatformsAndNeverWaitsWhenFull)
{
    StreamPlayer player(0);
    EXPECT_FALSE(player.Play(nullptr)) << "not open";
    EXPECT_FALSE(player.InputData("abc", 3)) << "not playing";
    const std::string tooLong(41, 'h');
    EXPECT_FALSE(player.Open(tooLong.data(), tooLong.size(), 1024));
    ASSERT_TRUE(player.Open(tooLong.data(), 40, 1024));
    EXPECT_FALSE(player.Open(tooLong.data(), 40, 1024)) << "open already";
    std::string jpeg;
    EXPECT_FALSE(player.CurrentPictureJpeg(&jpeg)) << "no picture yet";
    ASSERT_TRUE(player.Play(nullptr));
    EXPECT_FALSE(player.Play(nullptr)) << "playing already";
    const std::string big(4096, '\0');
    EXPECT_FALSE(player.InputData(big.data(), big.size())) << "more than the buffer holds is dropped at once";
    EXPECT_EQ(player.Counts().bytesDropped, 3u + 4096u) << "the bytes before the play and the block too big";
    player.Stop();
    EXPECT_FALSE(player.InputData("abc", 3));
}

TEST(StreamPlayer, UndecodableBytesDecodeNothingAndStopStillReturns)
{
    StreamPlayer player(0);
    ASSERT_TRUE(player.Open(nullptr, 0, 2097152));
    ASSERT_TRUE(player.Play(nullptr));
    std::string noise(600 * 1024, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) % 253);
    Feed(player, noise, 50 * 1024);
    player.Stop();
    EXPECT_EQ(player.Counts().framesDecoded, 0u);
}

TEST(PlayerPorts, PortsRunOutAndComeBack)
{
    std::vector<std::shared_ptr<StreamPlayer>> players;
    for (int i = 0; i < PlayerPorts::kPortCount; ++i) {
        players.push_back(PlayerPorts::Reserve());
        ASSERT_TRUE(players.back());
    }
    EXPECT_EQ(PlayerPorts::Reserve(), nullptr);
    const int port = players[5]->Port();
    PlayerPorts::Free(players[5]);
    auto again = PlayerPorts::Reserve();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Port(), port);
    players[5] = again;
    for (auto& p : players)
        PlayerPorts::Free(p);
    EXPECT_EQ(PlayerPorts::InUse(), 0);
}

TEST(StreamPlayer, AStopEndsDecodingWithoutWorkingThroughTheBacklog)
{
    const std::string clip = ReadFile(RELAY_CLIP);
    StreamPlayer player(0);
    ASSERT_TRUE(player.Open(nullptr, 0, 2097152));
    ASSERT_TRUE(player.Play(nullptr));
    std::uint64_t fedFrames = 0;
    while (player.InputData(clip.data(), clip.size()))
        fedFrames += RELAY_FRAMES; // the buffer fills far faster than the decoder empties it
    player.Stop();
    const std::uint64_t decoded = player.Counts().framesDecoded;
    EXPECT_LT(decoded, fedFrames / 2) << "the stop did not wait for " << fedFrames << " frames to decode";
}
