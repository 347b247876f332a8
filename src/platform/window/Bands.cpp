#include "platform/window/Bands.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Forking.h"

namespace bands {

namespace {

constexpr int MOST_THREADS = 4;

/// The bands of one call, taken in turn by whichever thread is free.
struct Job {
    const std::function<void(int)>* work = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    int finished = 0;  // under the pool's lock
};

class Pool {
public:
    explicit Pool(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { serve(); });
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void run(int count, const std::function<void(int)>& work) {
        Job job;
        job.work = &work;
        job.count = count;
        // One frame at a time: a second caller waits for the first's bands.
        const std::scoped_lock running(running_);
        {
            const std::scoped_lock lock(mutex_);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        const int done = take(job);
        std::unique_lock lock(mutex_);
        job.finished += done;
        // Every band has been drawn, and no worker still holds the job.
        finished_.wait(lock, [&] { return job.finished == count && holders_ == 0; });
        job_ = nullptr;
    }

private:
    /// Draws bands of the job until none is left; answers with how many.
    static int take(Job& job) {
        int done = 0;
        for (int band; (band = job.next.fetch_add(1, std::memory_order_relaxed)) < job.count; ++done) (*job.work)(band);
        return done;
    }

    void serve() {
        std::unique_lock lock(mutex_);
        uint64_t seen = 0;
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
            if (stopping_) return;
            Job& job = *job_;
            seen = generation_;
            ++holders_;
            lock.unlock();
            const int done = take(job);
            lock.lock();
            job.finished += done;
            --holders_;
            finished_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    Job* job_ = nullptr;
    uint64_t generation_ = 0;
    int holders_ = 0;
    bool stopping_ = false;
};

/// Made when first needed: a process that never draws in software starts no thread.
std::unique_ptr<Pool>& pool() {
    static std::unique_ptr<Pool> made;
    return made;
}

/// The cores that the process may run on.
int coreCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

int threadCount() {
    static const int count = std::clamp(coreCount() - 1, 1, MOST_THREADS);
    return count;
}

void forEach(int count, const std::function<void(int band)>& work) {
    if (count <= 1 || threadCount() <= 1) {
        for (int band = 0; band < count; ++band) work(band);
        return;
    }
    // A fork ends the threads first, and the parent and the child each make their own when they next draw.
    static const Owner forks;
    [[maybe_unused]] static const bool watched = (forking::watch(forks, {.prepare = stopThreads}), true);
    if (!pool()) pool() = std::make_unique<Pool>(threadCount() - 1);
    pool()->run(count, work);
}

void stopThreads() {
    pool().reset();
}

}  // namespace bands
