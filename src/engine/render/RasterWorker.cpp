#include "engine/render/RasterWorker.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

RasterWorker::RasterWorker(int threads) : m_wantedThreads(std::max(threads, 1)) {}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_workAvailable.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void RasterWorker::StartThreads() {
    // SDL2_image sets its PNG codec up on first use without a lock: do it here, on the main
    // thread, before any worker may decode.
    IMG_Init(IMG_INIT_PNG);
    try {
        while (static_cast<int>(m_threads.size()) < m_wantedThreads) {
            m_threads.emplace_back([this] { Loop(); });
        }
    } catch (const std::system_error& e) {
        if (m_threads.empty()) {
            m_threadsFailed = true;
            Log::Error(std::string("Render: no thread to rasterise pictures on (") + e.what() +
                       "); they are made during the frame");
        }
    }
}

bool RasterWorker::Submit(const std::shared_ptr<RasterJob>& job) {
    if (!job) {
        return false;
    }
    if (m_threads.empty() && !m_threadsFailed) {
        StartThreads();
    }
    if (m_threadsFailed) {
        job->Run();
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(job);
    }
    m_workAvailable.notify_one();
    return true;
}

bool RasterWorker::IsLarge(const RasterJob& job) {
    return static_cast<int64_t>(job.width) * job.height >= kLargeRasterPixels;
}

std::shared_ptr<RasterJob> RasterWorker::TakeNext(bool respectLargeLimit) {
    for (auto entry = m_queue.begin(); entry != m_queue.end();) {
        std::shared_ptr<RasterJob> job = entry->lock();
        if (!job || job->state.load(std::memory_order_relaxed) != RasterJob::State::Queued) {
            entry = m_queue.erase(entry);
            continue;
        }
        if (respectLargeLimit && m_runningLarge > 0 && IsLarge(*job)) {
            ++entry;
            continue;
        }
        m_queue.erase(entry);
        job->state.store(RasterJob::State::Running, std::memory_order_relaxed);
        return job;
    }
    return nullptr;
}

bool RasterWorker::HasStartableJob() {
    for (const std::weak_ptr<RasterJob>& entry : m_queue) {
        const std::shared_ptr<RasterJob> job = entry.lock();
        if (job && job->state.load(std::memory_order_relaxed) == RasterJob::State::Queued &&
            (m_runningLarge == 0 || !IsLarge(*job))) {
            return true;
        }
    }
    return false;
}

void RasterWorker::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workAvailable.wait(lock, [this] { return m_stopping || (!m_held && HasStartableJob()); });
        if (m_stopping) {
            return;
        }
        std::shared_ptr<RasterJob> job = TakeNext(true);
        if (!job) {
            continue;
        }
        const bool large = IsLarge(*job);
        ++m_running;
        m_runningLarge += large ? 1 : 0;
        lock.unlock();
        job->Run();
        // The last strong reference may be this one (its sprite let go meanwhile): drop it
        // outside the lock.
        job.reset();
        lock.lock();
        --m_running;
        m_runningLarge -= large ? 1 : 0;
        m_finished.fetch_add(1, std::memory_order_acq_rel);
        m_jobFinished.notify_all();
        if (large) {
            m_workAvailable.notify_all();  // a large job waiting behind this one may start
        }
    }
}

void RasterWorker::Wait(RasterJob& job) {
    std::unique_lock lock(m_mutex);
    if (job.state.load(std::memory_order_relaxed) == RasterJob::State::Queued) {
        // Not started: doing it here is quicker than waiting behind the rest of the queue. Its
        // queue entry is skipped later, since it is no longer Queued.
        job.state.store(RasterJob::State::Running, std::memory_order_relaxed);
        lock.unlock();
        job.Run();
        m_finished.fetch_add(1, std::memory_order_acq_rel);
        return;
    }
    m_jobFinished.wait(lock, [&job] { return job.IsDone(); });
}

void RasterWorker::WaitAll() {
    std::unique_lock lock(m_mutex);
    while (std::shared_ptr<RasterJob> job = TakeNext(false)) {
        lock.unlock();
        job->Run();
        job.reset();
        m_finished.fetch_add(1, std::memory_order_acq_rel);
        lock.lock();
    }
    m_jobFinished.wait(lock, [this] { return m_running == 0; });
}

void RasterWorker::SetHeld(bool held) {
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_workAvailable.notify_all();
}

size_t RasterWorker::Pending() const {
    std::lock_guard lock(m_mutex);
    size_t queued = 0;
    for (const std::weak_ptr<RasterJob>& entry : m_queue) {
        const std::shared_ptr<RasterJob> job = entry.lock();
        queued += job && job->state.load(std::memory_order_relaxed) == RasterJob::State::Queued;
    }
    return queued + static_cast<size_t>(m_running);
}

}  // namespace engine
