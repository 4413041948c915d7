#pragma once
// Keeps the preference file open with an exclusive advisory lock (flock) for as long as one copy of
// the game uses it, so that a second copy started on the same file is refused instead of putting its
// own values back over the first copy's with every flush.
//
// flock locks are independent of the POSIX record locks SQLite takes on the same file, but closing
// any descriptor of a file drops this process's POSIX locks on it: the descriptor is therefore kept
// open until the database connection on the file has been closed (see PreferenceFile's members).

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FileLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Failed };

    // Opens `path`, creating it readable and writable by its owner only, and locks it. A copy of
    // the game that is closing down gets a moment to let go.
    static Outcome acquire(const std::filesystem::path& path, std::optional<FileLock>& lock,
                           std::string& failure);

    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}

    int fd_;
};

} // namespace engine
