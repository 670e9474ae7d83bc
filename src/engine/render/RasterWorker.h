#pragma once
// RasterWorker: the background threads that decode and rasterise sprite pictures, so that a frame
// which first shows new art does not stop for it. One per Renderer (Renderer::Rasters()); Sprite
// is its only client.
//
//   main thread                          worker thread
//   Sprite::TextureFor needs a raster
//     job = make_shared<RasterJob>(...)
//     Submit(job)  ------ queue ------>  takes the oldest live job, Run()s it, marks it Done
//   later frames: job->IsDone()? <-----  (bumps FinishedCount, which the UI system polls to
//     texture from job->pixels            draw a frame that shows the new picture)
//
// The queue holds weak_ptrs: a job whose sprite dropped it (released, asked again at another size,
// destroyed) is skipped without being run, and one already running finishes into nothing, since
// the running thread holds it for the while. Workers touch nothing but their job (see RasterJob).
// The mutex guards only the queue and the counts; game code never sees it.
//
// Memory: a full-screen raster holds two or three full-screen buffers while it is made (the
// rasteriser's, the copy handed back, the upload's), so at most one job of kLargeRasterPixels or
// more runs at a time; the other thread takes the smaller jobs behind it meanwhile.
//
// Threads start on the first Submit, so a program that always waits for rasters (tests, headless
// scripts) never starts one. If no thread can be started, Submit runs the job at once.
//
// Shutdown (the destructor): jobs not yet started are dropped (their state stays Queued, and
// their sprites notice the renderer is gone), jobs being run are finished, the threads joined.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/RasterJob.h"

namespace engine {

class RasterWorker {
public:
    // Two threads: the first main-menu frame asks for a dozen large rasters at once, and two
    // cores bring it up in about half the time one would, while leaving the rest of a small
    // machine to the game's own thread.
    static constexpr int kDefaultThreads = 2;
    static constexpr int64_t kLargeRasterPixels = 1'500'000;

    explicit RasterWorker(int threads = kDefaultThreads);
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Queues `job` (state Queued) behind the others and returns true; returns false when no
    // worker thread could be started and the job was run during the call instead. Main thread.
    bool Submit(const std::shared_ptr<RasterJob>& job);
    // Returns once `job` is done: runs it on the calling thread if no worker has started it, else
    // waits for the worker running it. A job that was never submitted is run here.
    void Wait(RasterJob& job);
    // Returns once every queued job is done, helping with them on the calling thread.
    void WaitAll();

    // How many queued jobs have finished so far, wherever they ran; changes whenever a picture
    // has become ready to show. Any thread.
    uint64_t FinishedCount() const { return m_finished.load(std::memory_order_acquire); }
    // Jobs queued or being run.
    size_t Pending() const;
    // While held, the threads start no job (one already running finishes); Wait and WaitAll
    // still run jobs on the calling thread. For a test that needs a raster to stay in the making
    // across several draws, which a thread racing it could not promise.
    void SetHeld(bool held);
    int ThreadCount() const { return static_cast<int>(m_threads.size()); }

private:
    void StartThreads();
    void Loop();
    // The oldest live job still Queued that may start now (a large one only while no other large
    // one runs), marked Running; null when there is none. Drops dead entries. Under m_mutex.
    std::shared_ptr<RasterJob> TakeNext(bool respectLargeLimit);
    bool HasStartableJob();
    static bool IsLarge(const RasterJob& job);

    const int m_wantedThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_jobFinished;
    std::deque<std::weak_ptr<RasterJob>> m_queue;
    std::vector<std::thread> m_threads;
    int m_running = 0;
    int m_runningLarge = 0;
    bool m_stopping = false;
    bool m_held = false;
    bool m_threadsFailed = false;
    std::atomic<uint64_t> m_finished{0};
};

}  // namespace engine
