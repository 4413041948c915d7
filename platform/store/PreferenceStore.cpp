/*
 * Keeps the preferences in entries_ and brings changes to a PreferenceFile in batches. An entry's
 * dirty flag goes with a pointer in dirtyEntries_, so a flush visits just what changed. flush
 * first makes sure of the file, then gathers the dirty rows, writes them and clears their flags
 * once they have landed. lastFailure_ links the log lines, from the first error to the message
 * that saving works again.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// 0.8f as 0.8 rather than 0.800000011920929, so dumps read as the values that were set.
double shortestDecimal(float value) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float. The
    // size passed leaves one byte for the terminator strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json toJsonValue(const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (const float* number = std::get_if<float>(&value)) {
        return shortestDecimal(*number);
    }
    return std::get<std::string>(value);
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
    std::string failure;
    file_ = PreferenceFile::open(path_, log_, failure);
    if (!file_) {
        // Remembered so that a flush failing for the same reason stays quiet, and the first one to
        // succeed reports the recovery.
        lastFailure_ = failure;
        log_.error("Cannot use the preference file " + path_.string() + " (" + failure +
                   "). The game runs without saving progress: make the folder " +
                   path_.parent_path().string() + " writable, or choose another file with --prefs.");
        return;
    }
    load(file_->takeLoadedRows());
}

// path_ stays empty, which is how flush recognises a memory-only store.
PreferenceStore::PreferenceStore(Log& log) : log_(log) {}

PreferenceStore::~PreferenceStore() {
    flush();
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second.value)) {
            return *value;
        }
    }
    return std::string(fallback);
}

int PreferenceStore::addInt(std::string_view key, int amount) {
    // Added in 64 bits, where two ints cannot overflow: 2,147,483,647 + 1 gives 2,147,483,648,
    // which the clamp brings back to 2,147,483,647.
    const std::int64_t sum = std::int64_t{getInt(key)} + amount;
    const int value = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    setInt(key, value);
    return value;
}

bool PreferenceStore::flush() {
    if (dirtyEntries_.empty()) {
        return true;
    }
    if (path_.empty()) {
        clearDirty();
        return true;
    }
    // Must run before the rows are gathered: reopening a file marks every entry dirty, and all of
    // them belong in this write.
    if (!fileIsUsable()) {
        return false;
    }
    std::vector<PreferenceFile::RowView> rows;
    rows.reserve(dirtyEntries_.size());
    for (const Entries::value_type* entry : dirtyEntries_) {
        // Rows only point into entries_, so the map must stay unchanged until write returns.
        rows.push_back({entry->first, &entry->second.value});
    }
    std::string failure;
    if (!file_->write(rows, failure)) {
        reportFailure(failure);
        return false;
    }
    clearDirty();
    if (!lastFailure_.empty()) {
        lastFailure_.clear();
        log_.info("Preferences are saved to " + path_.string() + " again.");
    }
    return true;
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        names.push_back(key);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Json PreferenceStore::toJson() const {
    Json dump = Json::object();
    for (const std::string& key : keys()) {
        dump[key] = toJsonValue(entries_.find(key)->second.value);
    }
    return dump;
}

void PreferenceStore::markDirty(Entries::value_type& entry) {
    // The flag keeps the list free of duplicates: a key set three times between flushes is written
    // once, with its last value.
    if (!entry.second.dirty) {
        entry.second.dirty = true;
        dirtyEntries_.push_back(&entry);
    }
}

void PreferenceStore::markAllDirty() {
    for (auto& entry : entries_) {
        markDirty(entry);
    }
}

void PreferenceStore::clearDirty() {
    for (Entries::value_type* entry : dirtyEntries_) {
        entry->second.dirty = false;
    }
    dirtyEntries_.clear();
}

// The file we write to must still be the one at our path; a removed file swallows writes silently.
bool PreferenceStore::fileIsUsable() {
    if (file_ && !file_->stillInPlace()) {
        log_.warning("The preference file " + path_.string() +
                     " was removed or replaced while the game ran; every value is written to a new file.");
        // Closes the old file before another is opened at the same path. If that fails, file_
        // stays null and the next flush goes straight to reopening.
        file_.reset();
    }
    return file_ || reopenFile();
}

// What we hold in memory is newer than anything a file found now could hold, so all of it is written.
bool PreferenceStore::reopenFile() {
    std::string failure;
    try {
        file_ = PreferenceFile::open(path_, log_, failure);
    } catch (const PreferenceFile::Refused& refused) {
        // Once the game runs, a refusal becomes an ordinary failure to retry; in the constructor
        // it escapes to the caller.
        failure = refused.what();
    }
    if (!file_) {
        reportFailure(failure);
        return false;
    }
    markAllDirty();
    return true;
}

void PreferenceStore::load(std::vector<PreferenceFile::Row> rows) {
    entries_.reserve(rows.size());
    for (PreferenceFile::Row& row : rows) {
        // Loaded entries start out clean, since the file already holds them.
        entries_.insert_or_assign(std::move(row.key), Entry{std::move(row.value)});
    }
}

// Logged once per cause: the frame-end flush retries every second.
void PreferenceStore::reportFailure(const std::string& reason) {
    if (reason == lastFailure_) {
        return;
    }
    lastFailure_ = reason;
    log_.error("Could not save preferences to " + path_.string() + " (" + reason +
               "). The changes stay in memory and saving is tried again.");
}

} // namespace engine
