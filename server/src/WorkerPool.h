#pragma once
// A fixed set of threads running queued jobs in order of arrival. Used for the work
// that must not run on the HTTP polling threads (password hashing).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();  // runs the jobs still queued, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    void post(std::function<void()> job);
    void shutdown();

private:
    void loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace devserver
