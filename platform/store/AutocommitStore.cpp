/*
 * Writes preferences to an SQLite table through one prepared insert, made by the constructor and
 * reused by each set(). No transaction is opened, so SQLite commits each insert separately.
 * Failures leave through check() as exceptions.
 */
#include "platform/store/AutocommitStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace engine {

AutocommitStore::AutocommitStore(const std::filesystem::path& path) {
    try {
        check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        check(sqlite3_exec(
            db_,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL,"
            " value) WITHOUT ROWID",
            nullptr, nullptr, nullptr));
        check(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                                 -1, &insert_, nullptr));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here; SQLite usually hands out a handle even when opening fails.
        sqlite3_close_v2(db_);
        throw;
    }
}

AutocommitStore::~AutocommitStore() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
}

void AutocommitStore::set(std::string_view key, const PreferenceValue& value) {
    // Indexed by the variant's active alternative, so the order must follow PreferenceValue's.
    static constexpr const char* kKinds[] = {"int", "float", "string"};
    check(sqlite3_bind_text64(insert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
    check(sqlite3_bind_text(insert_, 2, kKinds[value.index()], -1, SQLITE_STATIC));
    if (const int* number = std::get_if<int>(&value)) {
        check(sqlite3_bind_int(insert_, 3, *number));
    } else if (const float* number = std::get_if<float>(&value)) {
        check(sqlite3_bind_double(insert_, 3, *number));
    } else {
        const std::string& text = std::get<std::string>(value);
        check(sqlite3_bind_text64(insert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    const int code = sqlite3_step(insert_);
    // Reset comes before check() can throw; otherwise the statement would stay mid-run and the
    // next set() could not bind to it.
    sqlite3_reset(insert_);
    // A finished insert returns SQLITE_DONE, which check() would otherwise treat as an error.
    check(code == SQLITE_DONE ? SQLITE_OK : code);
}

void AutocommitStore::check(int code) const {
    if (code != SQLITE_OK) {
        throw std::runtime_error(std::string("autocommit store: ") + sqlite3_errmsg(db_));
    }
}

} // namespace engine
