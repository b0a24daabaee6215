#include "AppTestSupport.h"

#include "startup/QtSoundPlayer.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The sound shipped with the program; without an audio device playing it must change nothing.
TEST(SoundPlayerTest, PlaysFromAnyThreadWithOrWithoutAFileOrADevice)
{
    GuiApp();
    QtSoundPlayer player;
    std::thread pusher([&] {
        player.Play(CORVANE_ALERT_WAV);
        player.Play("/nonexistent/sound/alert.wav");
    });
    pusher.join();
    ProcessPending();
    EXPECT_EQ(player.CurrentSource(), QStringLiteral(CORVANE_ALERT_WAV));

    QtSoundPlayer missing;
    missing.Play("/nonexistent/sound/alert.wav");
    ProcessPending();
    EXPECT_TRUE(missing.CurrentSource().isEmpty());
    EXPECT_EQ(missing.PlayRequests(), 1);
}

} // namespace
