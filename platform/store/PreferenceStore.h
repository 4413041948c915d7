#pragma once
// The game's persistent key-value store: 32-bit integers, floats and strings by key.
//
// Reads and writes go to memory at once; looking a key up never allocates, and a write of the value
// a key already holds changes nothing (the menu writes its volumes every frame). Changed keys reach
// the file in one transaction on flush(); StoreModule decides when (scene load, the app going to the
// background, exit, and once a second while anything is dirty).
//
// Types: a key read as another type than the one stored reads as the reader's default; writing a key
// with another type replaces type and value.
//
// Failures never reach the game once it runs. A bad file is moved aside and the store starts empty,
// a file with a few unreadable rows loses only those (see PreferenceFile). A path that must not be
// used at all (a folder, a device, a file another copy of the game holds) is refused when the store
// is made: the constructor throws PreferenceFile::Refused, and the game does not start on it. When no file
// can be had, the store keeps everything in memory, logs what to fix and tries the file again at every flush.
// A flush that fails (disk full) is logged once per cause, keeps its changes dirty and is retried by the next
// flush. A file removed while the game runs is noticed at the next flush and created again with every value.

#include "platform/engine/Json.h"
#include "platform/store/PreferenceFile.h"
#include "platform/store/PreferenceValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;

class PreferenceStore {
public:
    // Opens or creates the file at `path` and reads it. Throws PreferenceFile::Refused.
    PreferenceStore(std::filesystem::path path, Log& log);
    // Keeps its values in memory only, by design (tests of game code); flush always succeeds.
    explicit PreferenceStore(Log& log);
    // Flushes what is still dirty.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(std::string_view key, int fallback = 0) const { return get<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) const { return get<float>(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

    void setInt(std::string_view key, int value) { set<int>(key, value); }
    void setFloat(std::string_view key, float value) { set<float>(key, value); }
    void setString(std::string_view key, std::string_view value) { set<std::string>(key, value); }
    // Adds `amount` to the integer under `key` (0 when absent or of another type) and returns the new
    // value. A sum past either end of the 32-bit range stops at that end: a balance of 2,147,483,647
    // coins that earns more stays there instead of wrapping to a negative one.
    int addInt(std::string_view key, int amount);

    // Writes every changed key in one transaction. True when nothing is left unsaved.
    bool flush();
    bool dirty() const { return !dirtyEntries_.empty(); }
    // False for a memory-only store, and while no file could be had (the store keeps trying).
    bool savesToFile() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Every stored key, sorted.
    std::vector<std::string> keys() const;
    // Every stored key with its value, sorted by key: ints as integers, floats as the shortest decimal
    // that reads back as the same float, strings as strings.
    Json toJson() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct Entry {
        PreferenceValue value;
        bool dirty = false;
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    template <class T> T get(std::string_view key, const T& fallback) const;
    template <class T, class V> void set(std::string_view key, const V& value);

    void markDirty(Entries::value_type& entry);
    void markAllDirty();
    void clearDirty();
    bool fileIsUsable();
    bool reopenFile();
    void load(std::vector<PreferenceFile::Row> rows);
    void reportFailure(const std::string& reason);

    std::filesystem::path path_;
    Log& log_;
    std::unique_ptr<PreferenceFile> file_;
    Entries entries_;
    // Node pointers of an unordered_map stay valid through rehashing.
    std::vector<Entries::value_type*> dirtyEntries_;
    std::string lastFailure_;
};

template <class T> T PreferenceStore::get(std::string_view key, const T& fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&found->second.value);
    return value ? *value : fallback;
}

template <class T, class V> void PreferenceStore::set(std::string_view key, const V& value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found =
            entries_.emplace(std::string(key), Entry{PreferenceValue(std::in_place_type<T>, value)}).first;
    } else if (T* current = std::get_if<T>(&found->second.value)) {
        if (*current == value) {
            return;
        }
        *current = value;
    } else {
        found->second.value.template emplace<T>(value);
    }
    markDirty(*found);
}

} // namespace engine
