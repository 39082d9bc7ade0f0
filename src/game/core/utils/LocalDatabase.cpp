/*
 * Keeps settings in a memory map backed by one SQL table. Opening runs as a chain of callbacks:
 * open the file, create the table, read every row, then report through the open callback. Each
 * step first checks for a lock, which plans another try, and then for other failures, which start
 * a new file once and after that fall back to memory. Saves are queued as one transaction, and at
 * most one save runs at a time. The state decides whether a save runs, is put off or is dropped.
 */
#include "core/utils/LocalDatabase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/logging/Logger.h"
#include "platform/sql/SqlConnection.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace {
constexpr const char* TAG_CREATE = "TABLECREATION";
constexpr const char* TAG_READ = "setdata";
constexpr const char* TAG_SAVE = "saving";
constexpr std::size_t ROWS_PER_STATEMENT = 400;  // 800 bound parameters, inside SQLite's limit

// Accepts 1 to 64 letters, digits or underscores, with no digit in front, so the name can stand
// unquoted in a statement.
bool isPlainIdentifier(const std::string& s) {
  if (s.empty() || s.size() > 64 || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}
}  // namespace

void LocalDatabase::init() {
  if (!_instance) _instance.reset(new LocalDatabase());
}

void LocalDatabase::destroyForTests() { _instance.reset(); }

LocalDatabase::LocalDatabase() = default;

// Pending callbacks hold a weak pointer to _alive and stop once it has expired. _alive is declared
// after _connection and therefore destroyed before it, so a callback that runs while the
// connection is being torn down does not touch this object.
LocalDatabase::~LocalDatabase() {
  *_alive = false;
  if (_lockRetry != 0) platform::cancelDelayedCall(_lockRetry);
  if (_lockGiveUp != 0) platform::cancelDelayedCall(_lockGiveUp);
}

std::size_t LocalDatabase::pendingStatements() const { return _connection ? _connection->pending() : 0; }

void LocalDatabase::initDatabase(const std::string& file, const std::string& tablename,
                                 std::function<void()> callback) {
  // The store is already usable here, so the file and table names of this call are ignored.
  if (_state == State::Open || _state == State::MemoryOnly || isOpeningInBackground()) {
    if (callback) callback();
    return;
  }
  if (_state == State::Opening) return;
  _file = file;
  // The table name is pasted into the statements' text, so only a plain
  // identifier is taken.
  _table = isPlainIdentifier(tablename) ? tablename : "qdtable";
  if (_table != tablename) Logger::LogError("local store: table name refused, using qdtable");
  _openCallback = std::move(callback);
  _state = State::Opening;
  open();
}

// Used for the first try, for each try after a lock and for the new file after a failure; each
// time it starts with a new connection.
void LocalDatabase::open() {
  _connection = std::make_unique<platform::SqlConnection>();
  std::weak_ptr<bool> alive = _alive;
  _connection->openAsync(_file, platform::SqlOpenMode::Create, [this, alive](const platform::SqlResult& r) {
    if (!alive.expired()) onOpened(r);
  });
}

// When this returns true the connection is gone and a new try is planned, so the caller must
// return at once.
bool LocalDatabase::waitIfLocked(const platform::SqlResult& r) {
  if (!r.busy()) return false;
  // Successive waits are 500, 1000, 2000, 4000 and 8000 ms, then stay at 8000. Limiting the shift
  // to 5 keeps the value from overflowing however many tries there are.
  const int wait = std::min(MAX_LOCK_RETRY_MS, LOCK_RETRY_MS << std::min(_lockWaits, 5));
  ++_lockWaits;
  Logger::LogError("local store " + _file + " is in use by another program (" + r.errorText +
                   "); it is left as it is and opened again in " + std::to_string(wait) + " ms");
  _connection.reset();  // lets go of the file while waiting
  std::weak_ptr<bool> alive = _alive;
  _lockRetry = platform::delayedCall(wait, [this, alive] {
    if (alive.expired()) return;
    _lockRetry = 0;
    open();
  });
  // The lock may last as long as the other program likes; start-up does not.
  if (_openCallback && _lockGiveUp == 0) {
    // Started at the first lock only, so later tries do not extend the wait. Once the callback has
    // run, or when none was given, nobody is waiting and no timer is needed.
    _lockGiveUp = platform::delayedCall(LOCKED_OPEN_WAIT_MS, [this, alive] {
      if (alive.expired()) return;
      _lockGiveUp = 0;
      goOnWithoutFile();
    });
  }
  return true;
}

void LocalDatabase::goOnWithoutFile() {
  if (_state != State::Opening || !_openCallback) return;
  // Set before the callback runs, so the callback can already see that the store is opening in the
  // background. The state stays Opening, which keeps setValue recording keys and saveToDB putting
  // saves off.
  _inBackground = true;
  Logger::LogError("local store " + _file + " is still held by another program after " +
                   std::to_string(LOCKED_OPEN_WAIT_MS) +
                   " ms; the game goes on with settings in memory and keeps trying to open it in the background");
  finishOpen();
}

void LocalDatabase::onOpened(const platform::SqlResult& r) {
  // This must come before the general failure test: a locked file would otherwise reach startFresh
  // and be moved aside.
  if (waitIfLocked(r)) return;
  if (!r.ok()) {
    startFresh(r.errorText);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  _connection->execute("CREATE TABLE IF NOT EXISTS " + _table + " (id TEXT PRIMARY KEY, value TEXT)", {}, TAG_CREATE,
                       [this, alive](const platform::SqlResult& res) {
                         if (!alive.expired()) onTableCreated(res);
                       });
  Logger::Log("DB Loading");
}

void LocalDatabase::onTableCreated(const platform::SqlResult& r) {
  if (waitIfLocked(r)) return;
  if (!r.ok()) {
    logFailure(r);
    startFresh(r.errorText);
    return;
  }
  Logger::Log("DB LOADED");
  readAll(true);
}

// The first read is part of opening, so a lock plans a new try and a failure starts a new file. A
// read after a save only logs its failure and leaves the map as it was.
void LocalDatabase::readAll(bool first) {
  if (!_connection) return;
  std::weak_ptr<bool> alive = _alive;
  _connection->execute("SELECT id, value FROM " + _table, {}, TAG_READ,
                       [this, alive, first](const platform::SqlResult& r) {
                         if (alive.expired()) return;
                         if (first && waitIfLocked(r)) return;
                         if (!r.ok()) {
                           logFailure(r);
                           if (first) startFresh(r.errorText);
                           return;
                         }
                         Logger::Log("DB onSQLResult");
                         for (const auto& row : r.rows) {
                           auto id = row.find("id");
                           auto value = row.find("value");
                           if (id == row.end()) continue;
                           std::string key = platform::sqlText(id->second);
                           // Set by the game while the file was held: newer than the file's.
                           if (_setWhileOpening.count(key)) continue;
                           std::optional<std::string> v;
                           // A NULL column keeps its key in the map with no value, so getValue
                           // gives the default for it.
                           if (value != row.end() && !platform::sqlIsNull(value->second)) {
                             v = platform::sqlText(value->second);
                           }
                           _map[std::move(key)] = v;
                         }
                         if (first) onFirstRead();
                       });
}

void LocalDatabase::onFirstRead() {
  // Set before the callback, which may read the state or save at once.
  _state = State::Open;
  if (_lockGiveUp != 0) platform::cancelDelayedCall(_lockGiveUp);
  _lockGiveUp = 0;
  if (_inBackground) {
    Logger::Log("local store " + _file + " opened in the background; " + std::to_string(_setWhileOpening.size()) +
                " values set meanwhile kept over the file's");
  }
  _inBackground = false;
  _setWhileOpening.clear();
  // Taken and cleared before the callback runs. The callback may close the store, hence the second
  // look at the state before saving. If the callback has started a save itself, this one is queued
  // behind it.
  const bool save = _saveWhenOpen;
  _saveWhenOpen = false;
  finishOpen();
  if (save && _state == State::Open) saveToDB();
}

void LocalDatabase::startFresh(const std::string& reason) {
  // Only one replacement file is tried in the life of this object; a second failure ends in
  // memory-only mode instead of moving files in a loop.
  if (_recovered) {
    Logger::LogError("local store " + _file + " cannot be made (" + reason +
                     "); the game goes on with settings kept in memory only");
    _connection.reset();
    _state = State::MemoryOnly;
    finishOpen();
    return;
  }
  _recovered = true;
  _connection.reset();  // finishes and closes the file before it is moved
  namespace fs = std::filesystem;
  const std::string aside = _file + ".broken-" + std::to_string(static_cast<long long>(platform::Clock::nowMs()));
  std::error_code ec;
  if (fs::exists(_file, ec)) fs::rename(_file, aside, ec);
  // SQLite's side files move along under the same stamp. A journal or write-ahead log left under
  // the old name could otherwise be applied to the new database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignore;
    if (fs::exists(_file + suffix, ignore)) fs::rename(_file + suffix, aside + suffix, ignore);
  }
  Logger::LogError("local store " + _file + " is unusable (" + reason + "); " +
                   (ec ? "it could not be moved aside (" + ec.message() + ")" : "moved aside to " + aside) +
                   ", starting a new store");
  open();
}

void LocalDatabase::finishOpen() {
  if (auto cb = std::move(_openCallback)) {
    // Cleared before the call, so the callback runs once and may itself register another. The
    // explicit null is needed because a moved-from std::function has no specified content.
    _openCallback = nullptr;
    cb();
  }
}

std::string LocalDatabase::getValue(const std::string& id, const std::string& defaultValue) const {
  return findValue(id).value_or(defaultValue);
}

// An absent key and a key stored without a value both come back as nullopt.
std::optional<std::string> LocalDatabase::findValue(const std::string& id) const {
  auto it = _map.find(id);
  if (it == _map.end()) return std::nullopt;
  return it->second;
}

void LocalDatabase::setValue(const std::string& id, std::optional<std::string> value) {
  // Marks the key so that the first read does not replace this newer value.
  if (_state == State::Opening) _setWhileOpening.insert(id);
  _map[id] = std::move(value);
}

// While the store is opening, the wish to save is remembered; when closed, the call does nothing.
// Any number of calls during a running save lead to one further save.
void LocalDatabase::saveToDB() {
  if (_state == State::Opening) {
    if (!_saveWhenOpen) Logger::LogWarning("local store " + _file + " not open yet: saved once it opens");
    _saveWhenOpen = true;
    return;
  }
  if (_state != State::Open) {
    if (_state == State::MemoryOnly) Logger::LogWarning("local store in memory only: nothing saved");
    return;
  }
  if (_saving) {
    _saveAgain = true;  // after the running save, with the map as it is then
    return;
  }
  writeNextSave();
}

void LocalDatabase::writeNextSave() {
  _saving = true;
  _saveAgain = false;
  // Every key of the map, in chunks of bound parameters, inside one
  // transaction: the file holds all of this save or none of it.
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(_map.size());
  // The rows are copies, so a setValue during the save does not change the statements already
  // queued.
  for (const auto& [k, v] : _map) rows.emplace_back(k, v.value_or("null"));
  std::vector<std::pair<std::string, std::vector<platform::SqlValue>>> statements;
  // With 1000 keys this makes three statements of 400, 400 and 200 rows. An empty map makes none.
  for (std::size_t start = 0; start < rows.size(); start += ROWS_PER_STATEMENT) {
    std::string sql = "INSERT OR REPLACE INTO " + _table + " (id, value) VALUES ";
    std::vector<platform::SqlValue> params;
    for (std::size_t i = start; i < rows.size() && i < start + ROWS_PER_STATEMENT; ++i) {
      sql += (i == start ? "(?, ?)" : ", (?, ?)");
      params.emplace_back(rows[i].first);
      params.emplace_back(rows[i].second);
    }
    statements.emplace_back(std::move(sql), std::move(params));
  }
  std::weak_ptr<bool> alive = _alive;
  // Shared by the callbacks, which run after this function has returned.
  auto failed = std::make_shared<bool>(false);
  auto onPart = [this, alive, failed](const platform::SqlResult& r) {
    // Only the first failure is logged; the ones after it usually follow from it.
    if (alive.expired() || r.ok() || *failed) return;
    *failed = true;
    logFailure(r);
  };
  // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
  // halfway through the rows.
  _connection->execute("BEGIN IMMEDIATE", {}, TAG_SAVE, onPart);
  for (auto& [sql, params] : statements) {
    Logger::Log("EXEC: " + sql);
    _connection->execute(sql, std::move(params), TAG_SAVE, onPart);
  }
  // The end of the transaction is decided when the statements have run: a
  // failed part rolls everything back.
  _connection->execute("SELECT 1", {}, TAG_SAVE, [this, alive, failed](const platform::SqlResult&) {
    if (alive.expired() || !_connection) return;
    _connection->execute(*failed ? "ROLLBACK" : "COMMIT", {}, TAG_SAVE,
                         [this, alive, failed](const platform::SqlResult& r) {
                           if (alive.expired()) return;
                           if (!r.ok()) logFailure(r);
                           _saving = false;
                           if (!*failed && r.ok()) {
                             Logger::Log("DB LOADED");
                             readAll(false);
                           }
                           // A save asked for meanwhile runs even if this one failed, and takes a
                           // new copy of the map.
                           if (_saveAgain && _connection) writeNextSave();
                         });
  });
}

void LocalDatabase::logFailure(const platform::SqlResult& r) const {
  Logger::LogError("Error   " + std::to_string(r.errorCode) + "   " + r.errorText + "   id=" + r.tag);
}

void LocalDatabase::closeDatabase() {
  // Without this a planned try would open the file again after the close.
  if (_lockRetry != 0) platform::cancelDelayedCall(_lockRetry);
  _lockRetry = 0;
  if (_lockGiveUp != 0) platform::cancelDelayedCall(_lockGiveUp);
  _lockGiveUp = 0;
  _inBackground = false;
  _setWhileOpening.clear();
  _saveWhenOpen = false;
  _connection.reset();
  _saving = false;
  // Memory-only mode outlasts a close, so a later initDatabase does not try the file again, while
  // a closed store can be reopened. The map keeps its values in both cases.
  if (_state != State::MemoryOnly) _state = State::Closed;
}
