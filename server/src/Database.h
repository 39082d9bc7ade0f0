#pragma once
// A small layer over one SQLite connection: prepared statements with bound
// parameters only (outside input never becomes SQL text), kept prepared per
// connection, WAL journal, and transactions that roll back unless committed.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class Database;

class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bindNull(int index);
    Statement& bindBlob(int index, const std::string& bytes);
    // One step; true while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;
    std::string blob(int column) const;

private:
    Database& db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens (creating when missing) the file, turns on WAL and foreign-key checks.
    // A read-only connection opens an existing file and can never write.
    Database(const std::string& path, bool fullSync, bool readOnly = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    std::int64_t changes() const;
    sqlite3* handle() { return db_; }
    // One writer at a time: every change holds this lock of the writing connection.
    std::mutex& mutex() { return mutex_; }
    [[noreturn]] void fail(const char* what) const;
    bool readOnly() const { return readOnly_; }

    // Prepared statements are reused: taken from and given back to this cache.
    sqlite3_stmt* takeStatement(const std::string& sql);
    void giveBack(const std::string& sql, sqlite3_stmt* stmt);

private:
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::mutex mutex_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> cache_;
};

// BEGIN IMMEDIATE (a change) or BEGIN (a read: one consistent snapshot, other
// readers and the writer go on in parallel) at construction, ROLLBACK at
// destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db, bool read = false);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace devserver
