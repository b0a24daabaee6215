#include "history/HistoryDownload.h"

#include <system_error>

namespace {

bool StartThread(std::thread& thread, std::function<void()> body)
{
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

HistoryDownload::HistoryDownload() : HistoryDownload(StartThread) {}

HistoryDownload::HistoryDownload(ThreadStarter starter)
    : starter_(starter ? std::move(starter) : ThreadStarter(StartThread))
{
}

HistoryDownload::~HistoryDownload()
{
    Join();
}

void HistoryDownload::Join()
{
    if (worker_.joinable())
        worker_.join();
}

bool HistoryDownload::Start(Fetch fetch)
{
    Join();
    records_.clear();
    result_ = 0;
    state_.store(kRunning, std::memory_order_release);
    const bool started = starter_(worker_, [this, fetch = std::move(fetch)] {
        std::vector<Gpsinfo> records;
        const int result = fetch ? fetch(records) : -1;
        records_ = std::move(records);
        result_ = result;
        state_.store(result == 0 ? kSucceeded : kFailed, std::memory_order_release);
    });
    if (!started) {
        state_.store(kIdle, std::memory_order_release);
        return false;
    }
    return true;
}

std::vector<Gpsinfo> HistoryDownload::TakeRecords()
{
    if (State() == kRunning)
        return {};
    Join();
    return std::move(records_);
}
