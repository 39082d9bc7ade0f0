#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
// Start-up waits for that at most LOCKED_OPEN_WAIT_MS after the lock is first
// met (on the game's clock, which keeps real time while a statement is in
// flight): then the open callback runs and the game goes on with the values
// in memory, while the store keeps trying in the background. When the file
// opens at last, its values are read in except those set meanwhile, which
// are kept, and a save asked for meanwhile is made then.
class LocalDatabase {
 public:
  static constexpr int LOCK_RETRY_MS = 500;
  static constexpr int MAX_LOCK_RETRY_MS = 8000;
  static constexpr int LOCKED_OPEN_WAIT_MS = 3000;

  static void init();  // once; later calls do nothing
  static LocalDatabase* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~LocalDatabase();

  // Opens the file (made when missing) and reads it; callback runs after the
  // first full read, or when a lock has held it too long. On an open store
  // (or one opening in the background) the callback runs at once.
  void initDatabase(const std::string& file, const std::string& tablename, std::function<void()> callback);
  // The value of the key, or defaultValue when there is none or it is none.
  std::string getValue(const std::string& id, const std::string& defaultValue = "") const;
  std::optional<std::string> findValue(const std::string& id) const;
  void setValue(const std::string& id, std::optional<std::string> value);  // memory only
  void saveToDB();
  void closeDatabase();

  bool isOpen() const { return _state == State::Open; }
  // Whether the game went on without the file, still held by another program.
  bool isOpeningInBackground() const { return _state == State::Opening && _inBackground; }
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
  void onFirstRead();
  void startFresh(const std::string& reason);
  // Whether r says the file is locked; if so, a new try is planned.
  bool waitIfLocked(const platform::SqlResult& r);
  void goOnWithoutFile();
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
  std::uint64_t _lockRetry = 0;            // the planned re-open
  std::uint64_t _lockGiveUp = 0;           // the planned end of the start-up's wait
  bool _inBackground = false;              // the open callback ran before the file opened
  std::set<std::string> _setWhileOpening;  // keys whose memory value wins over the file's
  bool _saveWhenOpen = false;
  bool _saving = false;
  bool _saveAgain = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  static inline std::unique_ptr<LocalDatabase> _instance;
};
