/*
 * Runs SQLite on one worker thread per connection and hands results back on the game thread.
 * openAsync, execute and close only queue a Job; run takes them in order, performs them on the
 * database handle and queues a Finished, and deliver, called from the poller or from poll, runs
 * the callbacks. One mutex guards both queues and the stop flag. Jobs keep their order, so
 * statements may be queued right behind an open without waiting for its result.
 */
#include "platform/sql/SqlConnection.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/app/Pollers.h"
#include "platform/events/Guard.h"

namespace platform {
namespace {

enum class JobType { Open, Execute, Close };

struct Job {
  JobType type = JobType::Execute;
  std::string text;  // path or SQL
  SqlOpenMode mode = SqlOpenMode::Create;
  std::vector<SqlValue> params;
  std::string tag;
  SqlCallback done;
};

struct Finished {
  SqlResult result;
  SqlCallback done;
  bool openAfter = false;  // whether the connection is open after this job
};

SqlResult errorResult(const std::string& tag, int code, std::string text) {
  SqlResult r;
  r.tag = tag;
  r.errorCode = code;
  r.errorText = std::move(text);
  return r;
}

// Tests what follows the first statement: spaces and extra semicolons pass, a second statement or
// a comment after the semicolon does not.
bool onlySpaceOrSemicolons(const char* p) {
  for (; p && *p; ++p) {
    if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
  }
  return true;
}

SqlValue columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(st, i);
    case SQLITE_NULL:
      return std::monostate{};
    default: {
      // Text and blobs both land here. The text call comes before the byte count because it may
      // convert the value and change its size; using the count also keeps embedded zero bytes.
      const unsigned char* t = sqlite3_column_text(st, i);
      int n = sqlite3_column_bytes(st, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<std::size_t>(n));
    }
  }
}

}  // namespace

// Shared by the connection and its worker thread. The worker touches only
// the queues (under the mutex) and the database handle.
struct SqlConnection::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::deque<Finished> finished;
  bool stopping = false;
  std::thread worker;
  PollerId poller = 0;
  PollerId work = 0;
  std::size_t pending = 0;  // game thread only
  bool open = false;        // game thread only

  sqlite3* db = nullptr;  // worker only

  void push(Job&& j) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      jobs.push_back(std::move(j));
    }
    pending++;
    wake.notify_one();
  }

  // Delivers finished results on the game thread.
  static void deliver(const std::shared_ptr<Impl>& im) {
    for (;;) {
      Finished f;
      {
        std::lock_guard<std::mutex> lock(im->mutex);
        // A callback may destroy the connection, which sets stopping; results still queued are
        // then dropped.
        if (im->finished.empty() || im->stopping) return;
        f = std::move(im->finished.front());
        im->finished.pop_front();
      }
      im->pending--;
      im->open = f.openAfter;
      // Runs without the mutex, because a callback that queues another statement locks it in push.
      if (f.done) guarded("sql result", [&] { f.done(f.result); });
    }
  }

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        // Stopping wins over waiting jobs: they are discarded and their callbacks never run.
        if (stopping) break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      Finished f;
      // The SQL runs unlocked, so the game thread can queue more during a long statement.
      f.result = perform(job);
      f.done = std::move(job.done);
      f.openAfter = db != nullptr;
      std::lock_guard<std::mutex> lock(mutex);
      finished.push_back(std::move(f));
    }
    closeDb();
  }

  void closeDb() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  SqlResult perform(const Job& job) {
    switch (job.type) {
      case JobType::Open:
        return openDb(job);
      case JobType::Close: {
        closeDb();
        SqlResult r;
        r.tag = job.tag;
        return r;
      }
      case JobType::Execute:
        return executeOne(job);
    }
    return {};
  }

  SqlResult openDb(const Job& job) {
    // Opening again replaces the current database, and if the new one fails, nothing stays open.
    closeDb();
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (job.mode) {
      case SqlOpenMode::Read:
        flags |= SQLITE_OPEN_READONLY;
        break;
      case SqlOpenMode::Update:
        flags |= SQLITE_OPEN_READWRITE;
        break;
      case SqlOpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    int rc = sqlite3_open_v2(job.text.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      // Waits up to 2 seconds for another connection's lock before giving a busy error.
      sqlite3_busy_timeout(db, 2000);
      // SQLite reads the file lazily; ask it something so that a file that is
      // not a database fails here and not at some later statement.
      rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // SQLite usually gives a handle even when opening fails. It holds the error message, so it is
    // closed only after the text has been copied.
    if (rc != SQLITE_OK) {
      SqlResult r =
          errorResult(job.tag, rc, "cannot open " + job.text + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
      closeDb();
      return r;
    }
    SqlResult r;
    r.tag = job.tag;
    return r;
  }

  SqlResult executeOne(const Job& job) {
    if (!db) return errorResult(job.tag, SQLITE_MISUSE, "the database is not open");
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, job.text.c_str(), static_cast<int>(job.text.size()), &st, &tail);
    if (rc != SQLITE_OK) return errorResult(job.tag, rc, sqlite3_errmsg(db));
    // Empty text or a lone comment compiles without error, but to no statement.
    if (!st) return errorResult(job.tag, SQLITE_MISUSE, "no statement in the text");
    // Checked before the first step, so text with two statements runs neither.
    if (!onlySpaceOrSemicolons(tail)) {
      sqlite3_finalize(st);
      return errorResult(job.tag, SQLITE_MISUSE, "one statement per call");
    }
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(st)) != job.params.size()) {
      sqlite3_finalize(st);
      return errorResult(job.tag, SQLITE_RANGE,
                         "the statement takes " + std::to_string(sqlite3_bind_parameter_count(st)) + " parameters, " +
                             std::to_string(job.params.size()) + " given");
    }
    for (std::size_t i = 0; i < job.params.size(); ++i) {
      int idx = static_cast<int>(i) + 1;
      const SqlValue& v = job.params[i];
      if (const auto* s = std::get_if<std::string>(&v)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        rc = sqlite3_bind_text64(st, idx, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
        rc = sqlite3_bind_int64(st, idx, *n);
      } else if (const auto* d = std::get_if<double>(&v)) {
        rc = sqlite3_bind_double(st, idx, *d);
      } else {
        rc = sqlite3_bind_null(st, idx);
      }
      if (rc != SQLITE_OK) {
        SqlResult r = errorResult(job.tag, rc, sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return r;
      }
    }
    SqlResult r;
    r.tag = job.tag;
    int columns = sqlite3_column_count(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      SqlRow row;
      // Rows are keyed by column name; of two columns with one name the later value stays.
      for (int c = 0; c < columns; ++c) row[sqlite3_column_name(st, c)] = columnValue(st, c);
      r.rows.push_back(std::move(row));
    }
    // Any end but SQLITE_DONE is an error, and the rows read so far are dropped.
    if (rc != SQLITE_DONE) {
      SqlResult e = errorResult(job.tag, rc, sqlite3_errmsg(db));
      sqlite3_finalize(st);
      return e;
    }
    sqlite3_finalize(st);
    // Both numbers belong to the connection, not the statement: after a SELECT they still tell of
    // earlier writes.
    r.rowsChanged = sqlite3_changes64(db);
    r.lastInsertRowId = sqlite3_last_insert_rowid(db);
    return r;
  }
};

SqlConnection::SqlConnection() : _impl(std::make_shared<Impl>()) {
  Impl* im = _impl.get();
  // The worker uses a bare pointer, which holds because the destructor joins the thread before
  // giving up _impl.
  im->worker = std::thread([im] { im->run(); });
  // The poller holds the state weakly: a callback may destroy this
  // connection while the loop still runs the pollers of the frame.
  std::weak_ptr<Impl> weak = _impl;
  im->poller = registerPoller([weak] {
    if (auto locked = weak.lock()) Impl::deliver(locked);
  });
  im->work = registerOutsideWork([weak] {
    auto locked = weak.lock();
    return locked && locked->pending > 0;
  });
}

SqlConnection::~SqlConnection() {
  unregisterPoller(_impl->poller);
  unregisterOutsideWork(_impl->work);
  {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    // Set under the mutex, or the worker could test the flag, miss the wake-up and sleep for ever,
    // hanging the join.
    _impl->stopping = true;
  }
  _impl->wake.notify_all();
  // Blocks until a statement still running has finished; results not yet delivered are lost with
  // their callbacks.
  _impl->worker.join();
}

void SqlConnection::openAsync(const std::string& path, SqlOpenMode mode, SqlCallback done) {
  Job j;
  j.type = JobType::Open;
  j.text = path;
  j.mode = mode;
  j.tag = "open";
  j.done = std::move(done);
  _impl->push(std::move(j));
}

void SqlConnection::execute(const std::string& sql, std::vector<SqlValue> params, const std::string& tag,
                            SqlCallback done) {
  Job j;
  j.type = JobType::Execute;
  j.text = sql;
  j.params = std::move(params);
  j.tag = tag;
  j.done = std::move(done);
  _impl->push(std::move(j));
}

// Jobs queued earlier still run first. Later statements fail as not open until another openAsync
// succeeds.
void SqlConnection::close(SqlCallback done) {
  Job j;
  j.type = JobType::Close;
  j.tag = "close";
  j.done = std::move(done);
  _impl->push(std::move(j));
}

// Tells the state after the last delivered job, so right after openAsync or close it has not
// changed yet.
bool SqlConnection::isOpen() const { return _impl->open; }
std::size_t SqlConnection::pending() const { return _impl->pending; }

void SqlConnection::poll() { Impl::deliver(_impl); }

}  // namespace platform
