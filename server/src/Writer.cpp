/*
 * Applies queued database changes in groups on one thread. A change goes from post through the
 * queue to loop, which hands a group to apply; that runs each change in a savepoint through
 * applyOne, commits once, and only then passes out the replies. Once stop has been called, post
 * applies the change itself on the caller's thread.
 */
#include "Writer.h"

#include <pthread.h>

#include <future>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace devserver {

Writer::Writer(Database& db, Failure failure, std::function<void()> undone, std::size_t maxGroup)
    : db_(db), failure_(std::move(failure)), undone_(std::move(undone)), maxGroup_(std::max<std::size_t>(1, maxGroup)) {
    thread_ = std::thread([this] { loop(); });
}

Writer::~Writer() { stop(); }

void Writer::post(std::string what, Change change, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Tested under the same lock that stop takes to set it, so nothing is queued after the
        // flag is up and loop can end on an empty queue without losing a change.
        if (!stopping_) {
            queue_.push_back(Item{std::move(what), std::move(change), std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    // Stopped already: this thread applies it, alone.
    std::lock_guard<std::mutex> lock(alone_);
    std::deque<Item> group;
    group.push_back(Item{std::move(what), std::move(change), std::move(done)});
    apply(group);
}

Reply Writer::run(std::string what, Change change) {
    std::promise<Reply> promise;
    auto reply = promise.get_future();
    // The promise may be captured by reference because this call waits until it is set. Calling
    // run from inside a change would wait for the very thread that has to answer.
    post(std::move(what), std::move(change), [&promise](Reply r) { promise.set_value(std::move(r)); });
    return reply.get();
}

void Writer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Writer::loop() {
    pthread_setname_np(pthread_self(), "kestrun-writer");
    for (;;) {
        std::deque<Item> group;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to apply
            // Everything that queued while the last group ran goes into this one.
            while (!queue_.empty() && group.size() < maxGroup_) {
                group.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        apply(group);
    }
}

Reply Writer::applyOne(Item& item) {
    Statement(db_, "SAVEPOINT change").run();
    try {
        Reply reply = item.change();
        Statement(db_, "RELEASE change").run();
        return reply;
    } catch (...) {
        auto error = std::current_exception();
        try {
            Statement(db_, "ROLLBACK TO change").run();
            // ROLLBACK TO undoes the work but leaves the savepoint open, so it must still be
            // released before the next change opens its own.
            Statement(db_, "RELEASE change").run();
        } catch (const std::exception& e) {
            // The savepoint went with the whole transaction: nothing more of this group
            // may run (it would be applied outside any transaction); all of it failed.
            std::cerr << "kestrun-server: undoing " << item.what << " failed: " << e.what() << "\n";
            throw;
        }
        if (undone_) undone_();
        // The failure becomes an ordinary reply, so apply carries on with the rest of the group.
        return failure_(item.what, error);
    }
}

void Writer::apply(std::deque<Item>& group) {
    std::vector<Reply> replies;
    replies.reserve(group.size());
    bool committed = false;
    std::exception_ptr notCommitted;
    try {
        Transaction tx(db_);
        for (auto& item : group) replies.push_back(applyOne(item));
        tx.commit();
        committed = true;
    } catch (...) {
        // The transaction object is already destroyed here, so undone_ runs after its scope has
        // closed.
        notCommitted = std::current_exception();
        if (undone_) undone_();
    }
    // Replies may be shorter than the group: if undoing the second of three changes fails, it
    // holds one entry. It is therefore read only after a commit, and otherwise all three get a
    // failure.
    for (std::size_t i = 0; i < group.size(); ++i) {
        // Undone with its group: whatever the change answered is not true.
        Reply reply =
            committed ? std::move(replies[i]) : failure_(group[i].what + " (its group's commit)", notCommitted);
        if (group[i].done) group[i].done(std::move(reply));
    }
}

}  // namespace devserver
