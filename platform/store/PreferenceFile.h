#pragma once
// The preference store's file: one SQLite table (key, kind, value), schema version 1 in user_version.
//
// Journal: WAL with synchronous=NORMAL. A commit appends to the write-ahead log without waiting for
// the disk; only checkpoints sync. A crash of the game never loses or tears a committed flush, and a
// power cut can at worst lose the last flushes, never leave half of one. That keeps a flush of the
// menu's volumes well under a millisecond.
//
// A file that is not ours or not whole (not a database, another schema, failing quick_check) is
// renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" with its -wal and -shm files, and a fresh file takes
// its place. A file that is whole but holds rows we cannot read (a text under an integer kind, an
// integer beyond 32 bits, an unknown kind) keeps every other row: a copy of it as it was is written
// to such a name first, then only the unreadable rows are deleted. The user's data is never deleted
// without a copy.
//
// Refused, and left exactly as it is: a path that is there but is no regular file (a folder, a
// named pipe, a device), and a file that another running copy of the game holds (see FileLock). A
// folder we cannot write is reported too, and the store runs from memory.
//
// Files for one person: folders made for the file are 0700, the file and its copies 0600.

#include "platform/store/FileLock.h"
#include "platform/store/PreferenceValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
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
    // The path must not be used at all; the message names it and says why.
    class Refused : public std::runtime_error {
    public:
        explicit Refused(const std::string& what) : std::runtime_error(what) {}
    };

    // Opens the file at `path`, creating it and its folders when missing, and reads every row. A file
    // we cannot read is moved aside (with a warning in `log`) and replaced by a fresh one. Returns
    // null, with the reason in `failure`, when no usable file can be had for now. Throws Refused.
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

    static void refuseUnlessRegularFile(const std::filesystem::path& path);
    void createFolder() const;
    void lock();
    void checkHeader() const;
    void connect();
    void configureJournal();
    void checkIntegrity();
    void ensureSchema();
    void createSchema();
    void dropUnreadableRows();
    void loadRows();
    void reportDroppedRows(Log& log) const;
    void prepareWrite();
    void rememberIdentity();

    Statement prepare(std::string_view sql, std::string_view purpose);
    void exec(const char* sql, std::string_view purpose);
    [[noreturn]] void failOpen(int code, std::string_view purpose) const;
    [[noreturn]] void failUnreadable(std::string reason) const;
    std::string lastError() const;

    std::filesystem::path path_;
    bool existedBeforeOpen_ = false;
    // Declared before the connection, so that it is closed after it (see FileLock).
    std::optional<FileLock> lock_;
    Connection db_;
    Statement insert_;
    std::vector<Row> loadedRows_;
    std::vector<std::string> droppedKeys_;
    std::filesystem::path droppedCopy_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

} // namespace engine
