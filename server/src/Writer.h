#pragma once
// The one writer of the database. Changes queue here and a single thread applies them
// in groups: one transaction per group, each change inside its own savepoint (a change
// that fails is undone alone, the others of its group stay), one commit for the whole
// group. Nobody hears of a change before the commit of its group, so an answered change
// is in the write-ahead log and survives a killed server. Under load the cost of a
// commit is shared by every change that queued meanwhile.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Database.h"
#include "Reply.h"

namespace devserver {

class Writer {
public:
    // Runs on the writer's thread inside the group's transaction; throwing undoes it.
    using Change = std::function<Reply()>;
    // Gets the reply once its group is committed (or failed), on the writer's thread.
    using Done = std::function<void(Reply)>;
    // Turns what a change threw into its reply (the error record).
    using Failure = std::function<Reply(const std::string& what, std::exception_ptr)>;

    // `undone` runs whenever a change or a whole group was undone (for what the writer's
    // side keeps in memory of the rows).
    Writer(Database& db, Failure failure, std::function<void()> undone, std::size_t maxGroup = 256);
    ~Writer();  // applies what is queued, then stops
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Queues a change; `what` names it in the log. After stop() the change runs at
    // once on the calling thread, in a transaction of its own, so that none is lost.
    void post(std::string what, Change change, Done done);
    // Queues a change and waits for its reply.
    Reply run(std::string what, Change change);
    // Applies every change queued so far, then ends the thread.
    void stop();

private:
    struct Item {
        std::string what;
        Change change;
        Done done;
    };
    void loop();
    void apply(std::deque<Item>& group);
    Reply applyOne(Item& item);

    Database& db_;
    Failure failure_;
    std::function<void()> undone_;
    std::size_t maxGroup_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    bool stopping_ = false;
    std::mutex alone_;  // the changes that arrive after stop(), one at a time
    std::thread thread_;
};

}  // namespace devserver
