// The live stream as a player sees it: what reaches the stream callback decodes to every frame
// the relay sent.

#include "MediaFixture.h"

#include "FrameCount.h"
#include "motrak/media/VehicleMedia.h"

using namespace media_test;

TEST_F(MediaFixture, LiveStreamDecodesToEveryFrameTheRelaySent)
{
    const std::string clip = ReadFile(RELAY_CLIP);
    ASSERT_FALSE(clip.empty());
    ASSERT_EQ(CountFrames(clip), RELAY_FRAMES); // the clip itself

    sim::RelaySessionSpec spec;
    spec.leadIn.assign(40, '\x11');
    spec.content = clip;
    spec.chunkSize = 1316;
    cms.SetSpec(2, spec);
    StreamSink sink;
    const int handle =
        motrak::VehicleMedia::StartStream(*library, 0, "100000001", 1, 0, 0, 1, StreamSink::Callback, &sink);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return sink.DataSize() >= clip.size(); }));
    EXPECT_EQ(motrak::VehicleMedia::StopStream(*library, 0, handle), 0);
    EXPECT_EQ(CountFrames(sink.data), RELAY_FRAMES);
}
