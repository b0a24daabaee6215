// Media ids, the ring buffer and the reply reader.

#include "motrak/media/MediaIdPool.h"
#include "motrak/media/MediaNames.h"
#include "motrak/media/MediaReply.h"
#include "motrak/media/RingBuffer.h"
#include "motrak/media/StreamFailureCounter.h"

#include <cstring>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <numeric>
#include <thread>

using motrak::MediaIdPool;
using motrak::MediaReply;
using motrak::RingBuffer;

TEST(MediaIdPool, HandsOutOneTo499AndReusesFreedIdsLast)
{
    MediaIdPool pool;
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    pool.GiveBack(1);
    for (int expected = 3; expected <= 499; ++expected)
        ASSERT_EQ(pool.Take(), expected);
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), -1);
    EXPECT_EQ(pool.FreeCount(), 0);
    pool.GiveBack(0);   // never one of ours
    pool.GiveBack(500);
    EXPECT_EQ(pool.Take(), -1);
}

TEST(RingBuffer, ReadsInPiecesThenReportsEmpty)
{
    RingBuffer ring(RingBuffer::WhenFull::DropNewest);
    const char data[] = "0123456789";
    ASSERT_EQ(ring.Write(data, 10), 0);
    char out[16];
    EXPECT_EQ(ring.Read(out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "0123");
    EXPECT_EQ(ring.Read(out, 16), 6);
    EXPECT_EQ(std::string(out, 6), "456789");
    EXPECT_EQ(ring.Read(out, 16), -1);
    EXPECT_EQ(ring.Write(nullptr, 3), -1);
    EXPECT_EQ(ring.Write(data, 0), -1);
}

TEST(RingBuffer, WriteAcrossTheEndComesBackInOrder)
{
    RingBuffer ring(RingBuffer::WhenFull::DropNewest, 16);
    char out[64];
    ASSERT_EQ(ring.Write("abcdefghijklm", 13), 0); // the write index ends 3 before the end
    ASSERT_EQ(ring.Read(out, 64), 13);
    ASSERT_EQ(ring.Write("0123456789", 10), 0);    // 3 at the end, 7 at the start
    ASSERT_EQ(ring.Read(out, 51200 > 64 ? 64 : 51200), 10);
    EXPECT_EQ(std::string(out, 10), "0123456789");
}

TEST(RingBuffer, LiveDataThatDoesNotFitIsDroppedNotOverwritten)
{
    RingBuffer ring(RingBuffer::WhenFull::DropNewest, 16);
    ASSERT_EQ(ring.Write("AAAAAAAAAA", 10), 0);
    EXPECT_EQ(ring.Write("BBBBBBBBBB", 10), -1); // would overwrite six unread bytes
    EXPECT_EQ(ring.Write("CCCCCC", 6), 0);       // still fits exactly
    EXPECT_EQ(ring.DroppedBytes(), 10u);
    EXPECT_EQ(ring.DroppedWrites(), 1u);
    char out[32];
    ASSERT_EQ(ring.Read(out, 32), 16);
    EXPECT_EQ(std::string(out, 16), "AAAAAAAAAACCCCCC");
}

TEST(RingBuffer, FullLiveRingGivesItsReaderAGraceThenLetsWritesGoUntilItMakesRoom)
{
    const auto fill = [](RingBuffer& ring) {
        auto [space, room] = ring.WritableSpan();
        ASSERT_EQ(room, 16u);
        std::memcpy(space, "0123456789abcdef", 16);
        ring.CommitWrite(16);
    };
    // A reader that comes back within the grace loses nothing (the grace is long, the wait is not).
    RingBuffer patient(RingBuffer::WhenFull::DropNewest, 16, 60000);
    fill(patient);
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto [data, n] = patient.ReadableSpan(6, 0);
        EXPECT_EQ(std::string(data, n), "012345");
        patient.CommitRead(n);
    });
    auto [space, room] = patient.WritableSpan();
    reader.join();
    EXPECT_NE(space, nullptr);
    EXPECT_EQ(room, 6u);

    // A reader that stays away: the writer is told there is no room, again and again, until the
    // reader makes room.
    RingBuffer live(RingBuffer::WhenFull::DropNewest, 16, 1);
    fill(live);
    EXPECT_EQ(live.WritableSpan().second, 0u);
    EXPECT_EQ(live.WritableSpan().second, 0u);
    live.CommitRead(10);
    EXPECT_EQ(live.WritableSpan().second, 10u);
    EXPECT_EQ(live.DroppedBytes(), 0u); // counted by the transport, which received and let go
}

TEST(RingBuffer, AnEmptiedRingStartsAgainAtItsBeginning)
{
    RingBuffer ring(RingBuffer::WhenFull::DropNewest, 16);
    auto [space, room] = ring.WritableSpan();
    ASSERT_EQ(room, 16u);
    std::memcpy(space, "0123456789", 10);
    ring.CommitWrite(10);
    auto [data, n] = ring.ReadableSpan(16, 0);
    ASSERT_EQ(std::string(data, n), "0123456789");
    ring.CommitRead(n);
    auto [again, whole] = ring.WritableSpan();
    EXPECT_EQ(again, space);
    EXPECT_EQ(whole, 16u); // not the 6 bytes left before the end
}

TEST(RingBuffer, FileDataWaitsForTheReaderAndCloseEndsTheWait)
{
    RingBuffer ring(RingBuffer::WhenFull::Wait, 16);
    ASSERT_EQ(ring.Write("0123456789abcdef", 16), 0);
    auto blocked = std::async(std::launch::async, [&] { return ring.Write("XYZW", 4); });
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    char out[8];
    ASSERT_EQ(ring.Read(out, 8), 8);
    EXPECT_EQ(blocked.get(), 0);
    char rest[16];
    ASSERT_EQ(ring.Read(rest, 16), 12);
    EXPECT_EQ(std::string(rest, 12), "89abcdefXYZW");
    EXPECT_EQ(ring.DroppedBytes(), 0u);

    ASSERT_EQ(ring.Write("0123456789abcdef", 16), 0);
    auto stuck = std::async(std::launch::async, [&] { return ring.Write("more", 4); });
    ring.Close();
    EXPECT_EQ(stuck.get(), -1);
}

TEST(RingBuffer, ReadWaitReturnsDataWrittenMeanwhileAndTimesOutEmpty)
{
    RingBuffer ring(RingBuffer::WhenFull::DropNewest);
    char out[8];
    EXPECT_EQ(ring.ReadWait(out, 8, 10), -1);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ring.Write("hi", 2);
    });
    EXPECT_EQ(ring.ReadWait(out, 8, 5000), 2);
    writer.join();
}

TEST(MediaReply, ReadsElementsAndAByteBlockHoldingNul)
{
    const std::string block("a\0b</iq>", 8);
    const std::string text = "<iq type='get'><query xmlns='vexorcar:video:invite'><result>200</result><datalen>8"
                             "</datalen><CDATA>" + block + "</CDATA><first>1</first><result>500</result><seq>7</seq>"
                             "</query></iq>";
    MediaReply reply;
    ASSERT_TRUE(reply.Parse(text));
    EXPECT_EQ(reply.Block(), block);
    ASSERT_NE(reply.Find("first"), nullptr);
    EXPECT_EQ(*reply.Find("first"), "1");
    EXPECT_EQ(*reply.Find("result"), "200"); // the first one wins
    EXPECT_EQ(*reply.Find("seq"), "7");
    EXPECT_EQ(reply.Find("vtduaddr"), nullptr);
}

TEST(MediaReply, RefusesWhatIsNotACompactFlatMessage)
{
    const char* bad[] = {
        "<iq type='get'><query xmlns='x'><result>200</result>\r\n<seq>1</seq></query></iq>",
        "<iq type='get'><query xmlns='x'><result>200</reslt></query></iq>",
        "<query xmlns='x'><result>200</result></query>",
        "<iq type='get'><query xmlns='x'><datalen>4</datalen><seq>1</seq></query></iq>",  // block without CDATA
        "<iq type='get'><query xmlns='x'><result>200</result>",
    };
    for (const char* text : bad) {
        MediaReply reply;
        EXPECT_FALSE(reply.Parse(text)) << text;
        EXPECT_EQ(reply.Find("result"), nullptr) << text;
    }
    const std::string big = "<iq type='get'><query xmlns='x'><datalen>2000</datalen><CDATA>" + std::string(2000, 'x') +
                            "</CDATA></query></iq>";
    MediaReply reply;
    EXPECT_FALSE(reply.Parse(big));
    EXPECT_TRUE(reply.Parse("<iq type='get'><query xmlns='x'></query></iq>"));
}

TEST(MediaNames, DefaultNamesAndTheBareNameRule)
{
    std::tm t{};
    t.tm_year = 2011 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 19;
    t.tm_hour = 6;
    t.tm_min = 50;
    t.tm_sec = 30;
    EXPECT_EQ(motrak::JoinPath("", motrak::SnapshotDefaultName("100000001", 2, t)), "./1000000010220110119065030.jpg");
    EXPECT_EQ(motrak::JoinPath("/pic", "a.bmp"), "/pic/a.bmp");
    const motrak::MediaTime start{2011, 1, 19, 6, 50, 30};
    const motrak::MediaTime end{2011, 1, 19, 7, 0, 0};
    EXPECT_EQ(motrak::DownloadNameByTime(1, 255, start, end), "ch01ff2011011906503020110119070000");

    for (const char* good : {"a.bmp", "ch01ff2011011906503020110119070000.mp4", "x"})
        EXPECT_TRUE(motrak::IsBareFileName(good)) << good;
    for (const char* unsafe : {"", ".", "..", "../x", "a/b", "a\\b", "x..y", "\x01name", "/etc/passwd"})
        EXPECT_FALSE(motrak::IsBareFileName(unsafe)) << unsafe;
    EXPECT_FALSE(motrak::IsBareFileName(std::string(128, 'n')));
    EXPECT_TRUE(motrak::HasMarkup("a<b"));
    EXPECT_FALSE(motrak::HasMarkup("plain.mp4"));
}

TEST(StreamFailureCounter, CountsDistinctDevicesInARow)
{
    struct Case {
        std::vector<long long> failures; // 0 = a successful start
        int restarts;
        int count;
    };
    const Case cases[] = {
        {{100000001, 100000002, 100000003}, 1, 0},
        {{100000001, 100000001, 100000001}, 0, 1},
        {{100000001, 100000002, 0, 100000003}, 0, 1},
        {{100000001, 100000002, 100000003, 100000003}, 1, 0}, // the same device again does not count
        {{100000001, 100000002, 100000003, 100000004}, 1, 1},
    };
    for (const auto& c : cases) {
        motrak::StreamFailureCounter counter;
        int restarts = 0;
        for (long long device : c.failures) {
            if (device == 0)
                counter.OnSuccess();
            else if (counter.OnFailure(device))
                ++restarts;
        }
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(counter.Count(), c.count);
    }
}
