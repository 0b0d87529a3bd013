#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace swf::raster {

// One thread kept for drawing the second band of every flush: a job is
// handed over and waited for with one lock each way, nothing shared while
// it runs. Qt's global pool is not used: the renderer itself may run as a
// task of it, and waiting there for another of its tasks can starve.
class BandWorker {
public:
    BandWorker();
    ~BandWorker();
    BandWorker(const BandWorker&) = delete;
    BandWorker& operator=(const BandWorker&) = delete;

    // Starts the job on the worker thread.
    void start(std::function<void()> job);
    // Returns once the job started last is done.
    void wait();

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::function<void()> m_job;
    bool m_busy = false, m_quit = false;
    std::thread m_thread; // last: it starts once the rest is ready
};

} // namespace swf::raster
