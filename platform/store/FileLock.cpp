/*
 * Polls for an exclusive lock on the file and hands the descriptor to a FileLock, whose
 * destruction closes it and so releases the lock. Until that handover acquire() owns the raw
 * descriptor and closes it when locking fails.
 */
#include "platform/store/FileLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {

constexpr auto kPatience = std::chrono::milliseconds(500);
constexpr auto kRetryEvery = std::chrono::milliseconds(10);

} // namespace

FileLock::Outcome FileLock::acquire(const std::filesystem::path& path, std::optional<FileLock>& lock,
                                    std::string& failure) {
    // O_CLOEXEC stops a program started from this process inheriting the descriptor, which would
    // keep the lock held after the FileLock is gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = "cannot open it: " + std::string(std::strerror(errno));
        return Outcome::Failed;
    }
    // Whatever the umask, and also for a file an older version of the game left readable to all:
    // progress and reward times are the player's own.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once because later calls, close() among them, may overwrite errno.
        const int error = errno;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            if (error == EWOULDBLOCK) {
                failure = "another copy of the game is using it";
                return Outcome::HeldElsewhere;
            }
            failure = "cannot lock it: " + std::string(std::strerror(error));
            return Outcome::Failed;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    // Moving from the temporary sets its fd_ to -1, so its destructor leaves the locked descriptor
    // open.
    lock.emplace(FileLock(fd));
    return Outcome::Locked;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace engine
