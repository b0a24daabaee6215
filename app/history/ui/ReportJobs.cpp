#include "history/ui/ReportJobs.h"

ReportJobs::ReportJobs(QObject* window) : post_(std::make_shared<WindowPost>(window))
{
    worker_.Start();
}

ReportJobs::~ReportJobs()
{
    post_->Detach();
    worker_.Stop();
}

bool ReportJobs::Run(Job job, std::function<void()> done)
{
    if (!job || (!worker_.IsRunning() && !worker_.Start()))
        return false;
    return worker_.Post([job = std::move(job), done = std::move(done), post = post_](const TransferAbort& stopping) {
        const Post toWindow = [post](std::function<void()> call) { return post->Post(std::move(call)); };
        try {
            job(stopping, toWindow);
        } catch (...) {
            // The job's results so far stand; the window hears that it ended.
        }
        if (done)
            toWindow(done);
    });
}
