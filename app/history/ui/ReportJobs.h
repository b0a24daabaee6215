#pragma once
// A report window's work off the user-interface thread: its own worker runs the jobs (server
// requests, alarm store reads) and each job hands its results back to the window's thread. When
// the window goes, the posts are refused first and then the worker stops (the transfer in hand
// aborted), so no result ever reaches a window that is gone and the close never waits for a server.

#include "history/ReportWorker.h"
#include "ui/base/WindowPost.h"

#include <functional>

class QObject;

class ReportJobs {
public:
    // Hands a call to the window's thread; false once the window is going.
    using Post = std::function<bool(std::function<void()> call)>;
    using Job = std::function<void(const TransferAbort& stopping, const Post& post)>;

    explicit ReportJobs(QObject* window);
    ~ReportJobs();
    ReportJobs(const ReportJobs&) = delete;
    ReportJobs& operator=(const ReportJobs&) = delete;

    // Queues the job; false when the worker could not be started. `done` reaches the window's
    // thread after the job, also when the job threw, unless the window is going by then.
    bool Run(Job job, std::function<void()> done = {});

private:
    WindowPostHandle post_;
    ReportWorker worker_;
};
