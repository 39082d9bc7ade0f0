#pragma once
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
class LocalDatabase {
 public:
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
  std::size_t pendingStatements() const;

 private:
  enum class State { Closed, Opening, Open, MemoryOnly };
  LocalDatabase();
  void open();
  void onOpened(const platform::SqlResult& r);
  void onTableCreated(const platform::SqlResult& r);
  void readAll(bool first);
  void startFresh(const std::string& reason);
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
  bool _saving = false;
  bool _saveAgain = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  static inline std::unique_ptr<LocalDatabase> _instance;
};
