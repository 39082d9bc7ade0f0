#pragma once
// Read-only connections to the database for the operations that change nothing:
// in WAL mode each reads its own consistent snapshot while others read and the one
// writer writes. Connections are opened on demand and kept for reuse.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Database.h"

namespace devserver {

class ReaderPool {
public:
    explicit ReaderPool(std::string path) : path_(std::move(path)) {}

    class Lease {
    public:
        Lease(ReaderPool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
        ~Lease() { pool_.giveBack(std::move(db_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Database& db() { return *db_; }

    private:
        ReaderPool& pool_;
        std::unique_ptr<Database> db_;
    };

    Lease take();

private:
    void giveBack(std::unique_ptr<Database> db);
    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> free_;
};

}  // namespace devserver
