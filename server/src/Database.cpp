/*
 * Wraps one SQLite connection, its cache of prepared statements and its transactions. A Statement
 * takes a prepared handle out of the connection's cache, binds values, steps through rows and
 * hands the handle back when it is destroyed, so the Database must outlive it. A Transaction is
 * built from ordinary Statements and rolls back unless its commit succeeded. SQLite errors become
 * std::runtime_error carrying the connection's message.
 */
#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace devserver {

Database::Database(const std::string& path, bool fullSync, bool readOnly) : readOnly_(readOnly) {
    // NOMUTEX turns off SQLite's own lock on the connection, so callers must see to it that one
    // thread at a time uses it.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle. It holds the error text and has to be
        // closed, so the message is copied first.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database: " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    if (readOnly) return;
    exec("PRAGMA journal_mode=WAL");
    exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalised
    // ones.
    for (auto& [sql, list] : cache_)
        for (sqlite3_stmt* st : list) sqlite3_finalize(st);
    sqlite3_close(db_);
}

// The handle leaves the cache while in use, so two live Statements with the same text get separate
// handles and do not disturb each other's rows.
sqlite3_stmt* Database::takeStatement(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.empty()) {
        sqlite3_stmt* st = it->second.back();
        it->second.pop_back();
        return st;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) fail("prepare");
    return st;
}

void Database::giveBack(const std::string& sql, sqlite3_stmt* stmt) {
    // The reset ends a read that was left half way, and clearing the bindings keeps old values out
    // of the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto& list = cache_[sql];
    // At most four idle handles are kept per SQL text; a fifth is finalised.
    if (list.size() < 4) list.push_back(stmt);
    else sqlite3_finalize(stmt);
}

void Database::fail(const char* what) const {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown";
        sqlite3_free(err);
        throw std::runtime_error("sql failed: " + msg);
    }
}

std::int64_t Database::changes() const { return sqlite3_changes(db_); }

Statement::Statement(Database& db, const char* sql) : db_(db), sql_(sql), stmt_(db.takeStatement(sql_)) {}

Statement::~Statement() { db_.giveBack(sql_, stmt_); }

Statement& Statement::bind(int index, const std::string& text) {
    // TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone before step()
    // runs.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bindBlob(int index, const std::string& bytes) {
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

void Statement::run() {
    while (step()) {}
}

std::string Statement::text(int column) const {
    // The order matters: reading as text may convert the value, and the byte count must be that of
    // the converted text. NULL becomes an empty string; isNull tells the two apart.
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

std::string Statement::blob(int column) const {
    const void* p = sqlite3_column_blob(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Transaction::Transaction(Database& db, bool read) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a change waits here for another writer and
    // not half way through its work.
    Statement(db_, read ? "BEGIN" : "BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
    if (!done_) {
        // A destructor must not throw, least of all while another exception is under way.
        try {
            Statement(db_, "ROLLBACK").run();
        } catch (...) {}
    }
}

void Transaction::commit() {
    Statement(db_, "COMMIT").run();
    // Set only after COMMIT went through, so a failed commit is still rolled back.
    done_ = true;
}

}  // namespace devserver
