#include "platform/store/PreferenceFile.h"

#include "platform/engine/FileKind.h"
#include "platform/engine/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Nobody else should hold the file; a short wait covers a second copy of the game closing down.
constexpr int kBusyTimeoutMs = 250;

enum class OpenVerdict {
    Unreadable,  // the file is there but not ours or not whole: move it aside
    Unavailable, // leave the file alone for now (no folder, disk full)
    Refused,     // leave the file alone and do not run on it (another copy of the game holds it)
};

struct OpenError {
    OpenVerdict verdict;
    std::string reason;
};

// Codes that say nothing about the file's contents: a retry later may well succeed.
bool isPassingTrouble(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

std::string timestampForFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

fs::path freeAsideName(const fs::path& path) {
    const std::string base = path.string() + ".corrupt-" + timestampForFileName();
    fs::path candidate = base;
    for (int n = 2; fs::exists(candidate) || fs::exists(withSuffix(candidate, "-wal")); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Renames the file and its -wal and -shm companions; a -wal left behind could replay the old pages
// into the fresh file, so every companion must move or the whole move counts as failed.
std::optional<fs::path> moveAside(const fs::path& path, std::string& failure) {
    const fs::path target = freeAsideName(path);
    std::error_code error;
    fs::rename(path, target, error);
    for (std::string_view companion : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(path, companion);
        if (!error && fs::exists(from)) {
            fs::rename(from, withSuffix(target, companion), error);
        }
    }
    if (error) {
        failure =
            "it cannot be read and could not be moved aside to " + target.string() + ": " + error.message();
        return std::nullopt;
    }
    return target;
}

constexpr auto kOwnerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kOwnerOnlyFolder = fs::perms::owner_all;

// A row this game can read: a text key, and a value of the kind it names that fits that kind. The one
// rule for both the rows that are loaded and the ones that are dropped.
constexpr std::string_view kReadableRow =
    "(typeof(key) = 'text' AND ("
    "(kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    // SQLite keeps a NaN as NULL.
    "(kind = 'float' AND typeof(value) IN ('real', 'null')) OR "
    "(kind = 'string' AND typeof(value) = 'text')))";

std::string withReadableRows(std::string_view start, std::string_view end = "") {
    return std::string(start) + std::string(kReadableRow) + std::string(end);
}

const char* kindName(const PreferenceValue& value) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

// For a row that passed kReadableRow.
PreferenceValue readValue(std::string_view kind, sqlite3_stmt* row, int column) {
    if (kind == "int") {
        return PreferenceValue(std::in_place_type<int>, sqlite3_column_int(row, column));
    }
    if (kind == "float") {
        return sqlite3_column_type(row, column) == SQLITE_NULL
                   ? PreferenceValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN())
                   : PreferenceValue(std::in_place_type<float>,
                                     static_cast<float>(sqlite3_column_double(row, column)));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return PreferenceValue(std::in_place_type<std::string>, text, sqlite3_column_bytes(row, column));
}

std::string quotedKeys(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) {
        list += (list.empty() ? "\"" : ", \"") + key + "\"";
    }
    return list;
}

std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, sqlite3_column_bytes(row, column)) : std::string_view();
}

int bindValue(sqlite3_stmt* insert, int column, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return sqlite3_bind_int(insert, column, *number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return sqlite3_bind_double(insert, column, *number);
    }
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(insert, column, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

void PreferenceFile::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PreferenceFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceFile> PreferenceFile::open(const fs::path& path, Log& log, std::string& failure) {
    refuseUnlessRegularFile(path);
    bool unreadable = false;
    std::unique_ptr<PreferenceFile> file = attempt(path, failure, unreadable);
    if (!file && unreadable) {
        const std::string reason = failure;
        const std::optional<fs::path> kept = moveAside(path, failure);
        if (!kept) {
            return nullptr;
        }
        log.warning("The preference file " + path.string() + " could not be read (" + reason +
                    "). It was kept as " + kept->string() +
                    " with the player's earlier progress, and the game starts with default settings.");
        file = attempt(path, failure, unreadable);
    }
    if (file) {
        file->reportDroppedRows(log);
    }
    return file;
}

// Moving a folder, a pipe or a device aside would hurt whatever it is (a typo in --prefs naming a
// folder of documents; /dev/null, renamed when run as root).
void PreferenceFile::refuseUnlessRegularFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!error && fs::exists(status) && !fs::is_regular_file(status)) {
        throw Refused("the preference file " + path.string() + " is " + describeFileKind(status) +
                      ", not a preference file: name a file (it is made when missing), for example with "
                      "--prefs " +
                      (path / "prefs.sqlite").string());
    }
}

std::unique_ptr<PreferenceFile> PreferenceFile::attempt(const fs::path& path, std::string& failure,
                                                        bool& unreadable) {
    try {
        return std::unique_ptr<PreferenceFile>(new PreferenceFile(path));
    } catch (const OpenError& error) {
        if (error.verdict == OpenVerdict::Refused) {
            throw Refused("the preference file " + path.string() + " cannot be used: " + error.reason +
                          ". Close the other copy first, or give this one another file with --prefs");
        }
        failure = error.reason;
        unreadable = error.verdict == OpenVerdict::Unreadable;
        return nullptr;
    }
}

PreferenceFile::PreferenceFile(const fs::path& path) : path_(path) {
    createFolder();
    existedBeforeOpen_ = fs::exists(path_);
    lock();
    checkHeader();
    connect();
    configureJournal();
    checkIntegrity();
    ensureSchema();
    dropUnreadableRows();
    loadRows();
    prepareWrite();
    rememberIdentity();
}

PreferenceFile::~PreferenceFile() = default;

// Each folder made is the player's alone, whatever the umask; folders already there keep their mode.
void PreferenceFile::createFolder() const {
    std::vector<fs::path> missing;
    for (fs::path folder = path_.parent_path(); !folder.empty() && !fs::exists(folder);
         folder = folder.parent_path()) {
        missing.push_back(folder);
        if (folder == folder.parent_path()) {
            break;
        }
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        std::error_code error;
        if (fs::create_directory(*folder, error)) {
            fs::permissions(*folder, kOwnerOnlyFolder, fs::perm_options::replace, error);
        }
        if (error) {
            throw OpenError{OpenVerdict::Unavailable,
                            "cannot create the folder " + folder->string() + ": " + error.message()};
        }
    }
}

void PreferenceFile::lock() {
    std::string failure;
    switch (FileLock::acquire(path_, lock_, failure)) {
    case FileLock::Outcome::Locked:
        return;
    case FileLock::Outcome::HeldElsewhere:
        throw OpenError{OpenVerdict::Refused, failure};
    case FileLock::Outcome::Failed:
        break;
    }
    throw OpenError{OpenVerdict::Unavailable, failure};
}

// SQLite itself, on closing a file that turned out to be no database, deletes the -wal beside it;
// a file that is not even a database must go aside before SQLite sees it.
void PreferenceFile::checkHeader() const {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::error_code error;
    if (!existedBeforeOpen_ || fs::file_size(path_, error) == 0 || error) {
        return;
    }
    char header[kMagic.size()] = {};
    std::ifstream(path_, std::ios::binary).read(header, sizeof header);
    if (std::string_view(header, sizeof header) != kMagic) {
        failUnreadable("it is not a database");
    }
}

void PreferenceFile::connect() {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (code != SQLITE_OK) {
        failOpen(code, "cannot open the file");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

void PreferenceFile::configureJournal() {
    // The first statement that reads the file: a file that is no database fails here. A file system
    // without shared memory keeps the rollback journal, which is just as atomic, so the mode that
    // results is not checked.
    Statement journal = prepare("PRAGMA journal_mode=WAL", "cannot read the file");
    const int code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) {
        failOpen(code, "cannot read the file");
    }
    exec("PRAGMA synchronous=NORMAL", "cannot set the sync mode");
}

void PreferenceFile::checkIntegrity() {
    Statement check = prepare("PRAGMA quick_check", "cannot check the file");
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        failOpen(code, "cannot check the file");
    }
    std::string verdict(columnText(check.get(), 0));
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        failUnreadable("the integrity check failed: " + verdict);
    }
}

void PreferenceFile::ensureSchema() {
    Statement version = prepare("PRAGMA user_version", "cannot read the schema version");
    if (sqlite3_step(version.get()) != SQLITE_ROW) {
        failOpen(sqlite3_errcode(db_.get()), "cannot read the schema version");
    }
    const int found = sqlite3_column_int(version.get(), 0);
    if (found == kSchemaVersion) {
        return;
    }
    if (found != 0) {
        failUnreadable("it has schema version " + std::to_string(found) + ", this game reads version " +
                       std::to_string(kSchemaVersion));
    }
    Statement tables = prepare("SELECT count(*) FROM sqlite_schema", "cannot read the schema");
    if (sqlite3_step(tables.get()) != SQLITE_ROW) {
        failOpen(sqlite3_errcode(db_.get()), "cannot read the schema");
    }
    if (sqlite3_column_int(tables.get(), 0) != 0) {
        failUnreadable("it holds another program's tables");
    }
    createSchema();
}

void PreferenceFile::createSchema() {
    // One transaction: a file killed halfway through creation reads as empty and is created again.
    exec("BEGIN IMMEDIATE;"
         // value may be NULL: that is how SQLite stores a NaN float.
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA user_version=1;"
         "COMMIT",
         "cannot create the table");
}

// One unreadable value must not cost the player every other one. The file as it was is copied aside
// first (the copy holds the -wal's pages too), and the rows go only once the copy is whole.
void PreferenceFile::dropUnreadableRows() {
    {
        Statement select = prepare(withReadableRows("SELECT key FROM prefs WHERE NOT "),
                                   "it does not have the preference table");
        int code;
        while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
            droppedKeys_.emplace_back(columnText(select.get(), 0));
        }
        if (code != SQLITE_DONE) {
            failOpen(code, "cannot read the rows");
        }
    }
    if (droppedKeys_.empty()) {
        return;
    }
    droppedCopy_ = freeAsideName(path_);
    Statement copy = prepare("VACUUM INTO ?1", "cannot copy the file");
    sqlite3_bind_text(copy.get(), 1, droppedCopy_.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(copy.get()) != SQLITE_DONE) {
        throw OpenError{OpenVerdict::Unavailable, "it holds unreadable values under the keys " +
                                                      quotedKeys(droppedKeys_) +
                                                      ", and no copy of it could be "
                                                      "kept before dropping them: " +
                                                      lastError()};
    }
    std::error_code ignored;
    fs::permissions(droppedCopy_, kOwnerOnlyFile, fs::perm_options::replace, ignored);
    exec(withReadableRows("DELETE FROM prefs WHERE NOT ").c_str(), "cannot drop the unreadable rows");
}

void PreferenceFile::loadRows() {
    Statement select = prepare(withReadableRows("SELECT key, kind, value FROM prefs WHERE "),
                               "it does not have the preference table");
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string_view key = columnText(select.get(), 0);
        loadedRows_.push_back({std::string(key), readValue(columnText(select.get(), 1), select.get(), 2)});
    }
    if (code != SQLITE_DONE) {
        failOpen(code, "cannot read the rows");
    }
}

void PreferenceFile::reportDroppedRows(Log& log) const {
    if (droppedKeys_.empty()) {
        return;
    }
    log.warning("The preference file " + path_.string() + " held values that cannot be read under the keys " +
                quotedKeys(droppedKeys_) + ". Only those were dropped; every other key is kept. The file " +
                "as it was is kept as " + droppedCopy_.string() + ".");
}

void PreferenceFile::prepareWrite() {
    insert_ = prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                      "cannot prepare writing");
}

void PreferenceFile::rememberIdentity() {
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0) {
        failOpen(SQLITE_CANTOPEN, "the file vanished while it was opened");
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
}

bool PreferenceFile::stillInPlace() const {
    struct stat status {};
    return ::stat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_;
}

bool PreferenceFile::write(std::span<const RowView> rows, std::string& failure) {
    sqlite3* db = db_.get();
    sqlite3_stmt* insert = insert_.get();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto row = rows.begin(); ok && row != rows.end(); ++row) {
        ok = sqlite3_bind_text64(insert, 1, row->key.data(), row->key.size(), SQLITE_STATIC, SQLITE_UTF8) ==
                 SQLITE_OK &&
             sqlite3_bind_text(insert, 2, kindName(*row->value), -1, SQLITE_STATIC) == SQLITE_OK &&
             bindValue(insert, 3, *row->value) == SQLITE_OK && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        failure = lastError();
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_clear_bindings(insert);
    return ok;
}

PreferenceFile::Statement PreferenceFile::prepare(std::string_view sql, std::string_view purpose) {
    sqlite3_stmt* statement = nullptr;
    const int code =
        sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    Statement owned(statement);
    if (code != SQLITE_OK) {
        failOpen(code, purpose);
    }
    return owned;
}

void PreferenceFile::exec(const char* sql, std::string_view purpose) {
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        failOpen(code, purpose);
    }
}

void PreferenceFile::failOpen(int code, std::string_view purpose) const {
    const OpenVerdict verdict =
        existedBeforeOpen_ && !isPassingTrouble(code) ? OpenVerdict::Unreadable : OpenVerdict::Unavailable;
    throw OpenError{verdict, std::string(purpose) + ": " + lastError()};
}

void PreferenceFile::failUnreadable(std::string reason) const {
    throw OpenError{OpenVerdict::Unreadable, std::move(reason)};
}

std::string PreferenceFile::lastError() const {
    return db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
}

} // namespace engine
