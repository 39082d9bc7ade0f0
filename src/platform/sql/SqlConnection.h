#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/SqlValue.h"

namespace platform {

enum class SqlOpenMode {
  Read,    // the file must exist; read only
  Update,  // the file must exist; read and write
  Create,  // read and write; the file is made when missing
};

using SqlCallback = std::function<void(const SqlResult&)>;

// One asynchronous SQLite connection. A worker thread runs the requests
// (open, statements, close) one after another in the order they were made;
// every result comes back through a poller on the game thread, in the same
// order. Values reach SQL only as bound parameters ("?" or "?NNN" in the
// text), never by pasting them into the statement.
class SqlConnection {
 public:
  SqlConnection();
  ~SqlConnection();  // finishes the running statement, drops the rest, closes
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // An error result when the file cannot be opened or is not a database.
  void openAsync(const std::string& path, SqlOpenMode mode, SqlCallback done = {});
  // One statement per call; trailing text after it is an error.
  void execute(const std::string& sql, std::vector<SqlValue> params = {}, const std::string& tag = "",
               SqlCallback done = {});
  void close(SqlCallback done = {});

  bool isOpen() const;          // as of the last delivered result
  std::size_t pending() const;  // requests whose result is not yet delivered

  // Delivers finished results; the poller calls it.
  void poll();

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

}  // namespace platform
