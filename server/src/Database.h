#pragma once
// A small layer over one SQLite connection: prepared statements with bound
// parameters only (outside input never becomes SQL text), WAL journal, and
// transactions that roll back unless committed.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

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
    // One step; true while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens (creating when missing) the file, turns on WAL and foreign-key checks.
    Database(const std::string& path, bool fullSync);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    std::int64_t changes() const;
    sqlite3* handle() { return db_; }
    // One connection, one writer at a time: every operation holds this lock.
    std::mutex& mutex() { return mutex_; }
    [[noreturn]] void fail(const char* what) const;

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

// BEGIN IMMEDIATE at construction, ROLLBACK at destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace devserver
