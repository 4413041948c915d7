#pragma once
// Exists only as the store benchmark's baseline: a naive store that commits every write on its own.

#include "platform/store/PreferenceValue.h"

#include <filesystem>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class AutocommitStore {
public:
    // Same file settings as the real store (WAL, synchronous=NORMAL), so only the batching differs.
    explicit AutocommitStore(const std::filesystem::path& path);
    ~AutocommitStore();
    AutocommitStore(const AutocommitStore&) = delete;
    AutocommitStore& operator=(const AutocommitStore&) = delete;

    // Throws std::runtime_error when SQLite refuses: a benchmark has no one to recover for it.
    void set(std::string_view key, const PreferenceValue& value);

private:
    void check(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace engine
