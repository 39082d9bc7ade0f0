#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value bound to a statement or read from a row: null, a whole number, a
// number or text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::map<std::string, SqlValue>;  // column name -> value

struct SqlResult {
  std::string tag;           // the caller's tag of the statement
  std::vector<SqlRow> rows;  // rows of a query, in order
  int errorCode = 0;         // SQLite's result code; 0 on success
  std::string errorText;
  std::int64_t rowsChanged = 0;
  std::int64_t lastInsertRowId = 0;
  bool ok() const { return errorCode == 0; }
  // Another connection holds the file locked (SQLITE_BUSY or SQLITE_LOCKED):
  // the file is fine, only not ours for now.
  bool busy() const { return (errorCode & 0xFF) == 5 || (errorCode & 0xFF) == 6; }
};

// Reads a column as text (numbers formatted, null as def) or as a number.
std::string sqlText(const SqlValue& v, const std::string& def = "");
double sqlNumber(const SqlValue& v, double def = 0);
bool sqlIsNull(const SqlValue& v);

}  // namespace platform
