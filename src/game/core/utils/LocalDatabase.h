#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SqlConnection;
struct SqlResult;
}  // namespace platform

// The device's key-value store: one table of text values by text key in a
// single-file SQL database. Everything is read into memory when the store
// opens; getValue and setValue work on memory; saveToDB writes the whole
// map back in one transaction (keys and values as bound parameters) and
// reads the file back.
//
// A file that cannot be opened, is not a database, or whose table cannot be
// made or read gets one clear log line, is moved aside (renamed with
// ".broken-<time>") and a new, empty store is made in its place. Should even
// that fail, the store goes on in memory only. Either way the open callback
// runs, so start-up never waits for good.
//
// A file another program holds locked is not broken: it is never moved. The
// store closes it, says so in the log and opens it again after a growing
// pause (LOCK_RETRY_MS doubling up to MAX_LOCK_RETRY_MS) until it is free.
class LocalDatabase {
 public:
  static constexpr int LOCK_RETRY_MS = 500;
  static constexpr int MAX_LOCK_RETRY_MS = 8000;

  static void init();  // once; later calls do nothing
  static LocalDatabase* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~LocalDatabase();

  // Opens the file (made when missing) and reads it; callback runs after the
  // first full read. On an open store the callback runs at once.
  void initDatabase(const std::string& file, const std::string& tablename, std::function<void()> callback);
  // The value of the key, or defaultValue when there is none or it is none.
  std::string getValue(const std::string& id, const std::string& defaultValue = "") const;
  std::optional<std::string> findValue(const std::string& id) const;
  void setValue(const std::string& id, std::optional<std::string> value);  // memory only
  void saveToDB();
  void closeDatabase();

  bool isOpen() const { return _state == State::Open; }
  bool isMemoryOnly() const { return _state == State::MemoryOnly; }
  int lockWaits() const { return _lockWaits; }  // times the file was found locked while opening
  std::size_t pendingStatements() const;

 private:
  enum class State { Closed, Opening, Open, MemoryOnly };
  LocalDatabase();
  void open();
  void onOpened(const platform::SqlResult& r);
  void onTableCreated(const platform::SqlResult& r);
  void readAll(bool first);
  void startFresh(const std::string& reason);
  // Whether r says the file is locked; if so, a new try is planned.
  bool waitIfLocked(const platform::SqlResult& r);
  void finishOpen();
  void writeNextSave();
  void logFailure(const platform::SqlResult& r) const;

  State _state = State::Closed;
  std::unique_ptr<platform::SqlConnection> _connection;
  std::string _file;
  std::string _table;
  std::function<void()> _openCallback;
  std::map<std::string, std::optional<std::string>> _map;
  bool _recovered = false;
  int _lockWaits = 0;
  std::uint64_t _lockRetry = 0;  // the planned re-open
  bool _saving = false;
  bool _saveAgain = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  static inline std::unique_ptr<LocalDatabase> _instance;
};
