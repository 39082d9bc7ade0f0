/*
 * Hands out database connections through a Lease whose destructor returns them, so the pool must
 * outlive its leases.
 */
#include "ReaderPool.h"

namespace devserver {

ReaderPool::Lease ReaderPool::take() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            auto db = std::move(free_.back());
            free_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Opened outside the lock, so a slow open holds up no other thread.
    return Lease(*this, std::make_unique<Database>(path_, false, true));
}

void ReaderPool::giveBack(std::unique_ptr<Database> db) {
    if (!db) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // With 64 already idle, the returned connection is destroyed instead of kept.
    if (free_.size() < 64) free_.push_back(std::move(db));
}

}  // namespace devserver
