#pragma once
// The preference store's file: one SQLite table (key, kind, value), schema version 1 in user_version.
//
// Journal: WAL with synchronous=NORMAL. A commit appends to the write-ahead log without waiting for
// the disk; only checkpoints sync. A crash of the game never loses or tears a committed flush, and a
// power cut can at worst lose the last flushes, never leave half of one. That keeps a flush of the
// menu's volumes well under a millisecond.
//
// A file that is not ours or not whole (not a database, another schema, failing quick_check, a row
// we cannot read) is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" with its -wal and -shm files, and a
// fresh file takes its place. The user's data is never deleted. A file held by another running copy
// of the game, or a folder we cannot write, is left as it is and reported instead.

#include "platform/store/PreferenceValue.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class PreferenceFile {
public:
    struct Row {
        std::string key;
        PreferenceValue value;
    };
    struct RowView {
        std::string_view key;
        const PreferenceValue* value;
    };

    // Opens the file at `path`, creating it and its folders when missing, and reads every row. A file
    // we cannot read is moved aside (with a warning in `log`) and replaced by a fresh one. Returns
    // null, with the reason in `failure`, when no usable file can be had.
    static std::unique_ptr<PreferenceFile> open(const std::filesystem::path& path, Log& log,
                                                std::string& failure);
    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    // The rows read at open; empties the file's copy.
    std::vector<Row> takeLoadedRows() { return std::move(loadedRows_); }

    // Writes `rows` in one transaction: either all land or, with the reason in `failure`, none.
    bool write(std::span<const RowView> rows, std::string& failure);

    // False once the file at our path was removed or replaced: our writes would reach nobody.
    bool stillInPlace() const;

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    static std::unique_ptr<PreferenceFile> attempt(const std::filesystem::path& path, std::string& failure,
                                                   bool& unreadable);
    explicit PreferenceFile(const std::filesystem::path& path); // throws OpenError

    void createFolder() const;
    void checkHeader() const;
    void connect();
    void configureJournal();
    void checkIntegrity();
    void ensureSchema();
    void createSchema();
    void loadRows();
    void prepareWrite();
    void rememberIdentity();

    Statement prepare(std::string_view sql, std::string_view purpose);
    void exec(const char* sql, std::string_view purpose);
    [[noreturn]] void failOpen(int code, std::string_view purpose) const;
    [[noreturn]] void failUnreadable(std::string reason) const;
    std::string lastError() const;

    std::filesystem::path path_;
    bool existedBeforeOpen_ = false;
    Connection db_;
    Statement insert_;
    std::vector<Row> loadedRows_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

} // namespace engine
