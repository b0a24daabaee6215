#include "video/FrameSlot.h"
#include "video/VideoFrameWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "video-widget-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A picture of one colour (0xffRRGGBB).
std::shared_ptr<const VideoImage> Filled(int width, int height, std::uint32_t colour)
{
    auto image = std::make_shared<VideoImage>();
    image->width = width;
    image->height = height;
    image->stride = width * 4;
    image->pixels.resize(static_cast<std::size_t>(image->stride * height));
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        image->pixels[i] = static_cast<unsigned char>(colour & 0xFF);
        image->pixels[i + 1] = static_cast<unsigned char>((colour >> 8) & 0xFF);
        image->pixels[i + 2] = static_cast<unsigned char>((colour >> 16) & 0xFF);
        image->pixels[i + 3] = 0xFF;
    }
    return image;
}

} // namespace

TEST(VideoFrameWidget, PaintsTheNewestPictureOnTheUserInterfaceThreadAndABusyWindowDropsTheRest)
{
    App();
    VideoFrameWidget widget;
    widget.resize(160, 120);
    widget.show();
    auto slot = widget.Slot();
    int w = 0, h = 0;
    ASSERT_TRUE(WaitFor([&] {
        slot->WantedSize(&w, &h);
        return w == 160 && h == 120;
    })) << "the player scales to the widget's size";

    // The player offers 200 pictures while the window is busy; it is never held up.
    std::thread player([&] {
        for (int i = 0; i < 199; ++i)
            slot->Offer(Filled(160, 120, 0xff0000ff));
        slot->Offer(Filled(160, 120, 0xff00ff00));
    });
    player.join();
    EXPECT_EQ(slot->Offered(), 200u);
    EXPECT_EQ(slot->Dropped(), 199u);
    ASSERT_TRUE(WaitFor([&] { return widget.Painted() >= 1; }));
    EXPECT_EQ(widget.Painted(), 1u) << "one paint for the newest picture";
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixel(80, 60) & 0xffffff, 0x00ff00u) << "the last picture offered is the one shown";
}

TEST(VideoFrameWidget, AWidgetThatGoesWhileAPlayerStillOffersIsNeverReachedAgain)
{
    App();
    auto widget = std::make_unique<VideoFrameWidget>();
    widget->resize(64, 48);
    widget->show();
    std::shared_ptr<FrameSlot> slot = widget->Slot(); // the player's share outlives the widget
    std::atomic<bool> stop{false};
    std::thread player([&] {
        while (!stop)
            slot->Offer(Filled(64, 48, 0xff123456));
    });
    WaitFor([&] { return widget->Painted() >= 3; });
    widget.reset();
    QCoreApplication::processEvents(); // wake-ups posted before it went are discarded with it
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
    stop = true;
    player.join();
    EXPECT_GT(slot->Offered(), 3u);
}
