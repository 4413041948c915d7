// The kill test's stopping point, loaded into the game with LD_PRELOAD: it counts the operations
// that change files under one path (writes, syncs, truncations, renames, removals) and stops the
// game at a chosen one, so the kill test can look at the files as they are at that very moment and
// then kill the game. The game's work up to there is the same in every run of one seed (headless
// runs are deterministic), so a kill point found by a seed is found again by it.
//
//   SE_KILL_WATCH  the path prefix whose files are watched (a folder ending in "/", or one file:
//                  "/tmp/x/prefs.consent.json" also watches "prefs.consent.json.new")
//   SE_KILL_AT     the operation to stop at, counted from 1
//   SE_KILL_TEAR   for a write stopped at: how many thousandths of it are written before the stop
//   SE_KILL_NOTE   a file that gets one line saying where the game stopped, or, when it ends by
//                  itself, how many operations it made
//
// The game is stopped with SIGSTOP, not killed: the kill test reads the files while it stands, then
// sends SIGKILL.

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr int kMostFds = 4096;

// Read once, from the environment's own strings; nothing here is destroyed at exit, so the note
// of a game that ends by itself can still be written then.
struct Settings {
    std::string_view watch;
    long long stopAt = 0;
    long long tear = 0; // thousandths
    const char* note = nullptr;
};

const Settings& settings() {
    static const Settings read = [] {
        auto text = [](const char* name) {
            const char* value = std::getenv(name);
            return value ? value : "";
        };
        return Settings{text("SE_KILL_WATCH"), std::atoll(text("SE_KILL_AT")),
                        std::atoll(text("SE_KILL_TEAR")), text("SE_KILL_NOTE")};
    }();
    return read;
}

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::array<std::atomic<bool>, kMostFds> watchedFds;
std::array<std::string, kMostFds> fdNames; // written only while the fd is opened
std::atomic<long long> operations{0};

bool watchedPath(const char* path) {
    const std::string_view watch = settings().watch;
    return path && !watch.empty() && std::string_view(path).starts_with(watch);
}

bool watchedFd(int fd) {
    return fd >= 0 && fd < kMostFds && watchedFds[static_cast<std::size_t>(fd)];
}

void remember(int fd, const char* path) {
    if (fd >= 0 && fd < kMostFds && watchedPath(path)) {
        fdNames[static_cast<std::size_t>(fd)] = path;
        watchedFds[static_cast<std::size_t>(fd)] = true;
    }
}

void writeNote(const std::string& line) {
    if (!*settings().note) {
        return;
    }
    const int fd =
        real<int (*)(const char*, int, ...)>("open")(settings().note, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string text = line + "\n";
    real<ssize_t (*)(int, const void*, size_t)>("write")(fd, text.data(), text.size());
    real<int (*)(int)>("close")(fd);
}

__attribute__((destructor)) void endedByItself() {
    writeNote("after " + std::to_string(operations.load()) + " operations");
}

void stop(const std::string& where) {
    writeNote(where);
    std::raise(SIGSTOP);
    std::raise(SIGKILL); // whoever let it go on, it goes no further
}

// Counts one operation; true when it is the one to stop at.
bool stopsHere() {
    return ++operations == settings().stopAt;
}

std::string describe(const char* what, const std::string& name) {
    return "operation " + std::to_string(operations.load()) + ": " + what + " " +
           name.substr(name.find_last_of('/') + 1);
}

// A write at the stopping point goes through only in part, as when the game dies halfway through it.
size_t tornLength(size_t length) {
    return static_cast<size_t>(static_cast<unsigned long long>(length) * settings().tear / 1000);
}

template <typename Write> ssize_t watchWrite(int fd, size_t length, Write write) {
    if (!watchedFd(fd) || !stopsHere()) {
        return write(length);
    }
    const size_t part = tornLength(length);
    if (part > 0) {
        write(part);
    }
    stop(describe("write", fdNames[static_cast<std::size_t>(fd)]) + ", " + std::to_string(part) + " of " +
         std::to_string(length) + " bytes written");
    return -1;
}

void watchFd(int fd, const char* what) {
    if (watchedFd(fd) && stopsHere()) {
        stop(describe(what, fdNames[static_cast<std::size_t>(fd)]) + ", before it");
    }
}

void watchPath(const char* path, const char* what) {
    if (watchedPath(path) && stopsHere()) {
        stop(describe(what, path) + ", before it");
    }
}

int openMode(int flags, va_list& arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, int) : 0;
}

// Opens through the C library's own `symbol` and remembers what was opened.
int openRemembered(const char* symbol, const char* path, int flags, int mode) {
    const int fd = real<int (*)(const char*, int, ...)>(symbol)(path, flags, mode);
    remember(fd, path);
    return fd;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int mode = openMode(flags, arguments);
    va_end(arguments);
    return openRemembered("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int mode = openMode(flags, arguments);
    va_end(arguments);
    return openRemembered("open64", path, flags, mode);
}

int close(int fd) {
    if (fd >= 0 && fd < kMostFds) {
        watchedFds[static_cast<std::size_t>(fd)] = false;
    }
    return real<int (*)(int)>("close")(fd);
}

ssize_t write(int fd, const void* data, size_t length) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return watchWrite(fd, length, [&](size_t n) { return next(fd, data, n); });
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return watchWrite(fd, length, [&](size_t n) { return next(fd, data, n, offset); });
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return watchWrite(fd, length, [&](size_t n) { return next(fd, data, n, offset); });
}

int fsync(int fd) {
    watchFd(fd, "fsync");
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    watchFd(fd, "fdatasync");
    return real<int (*)(int)>("fdatasync")(fd);
}

int ftruncate64(int fd, off_t length) {
    watchFd(fd, "ftruncate");
    return real<int (*)(int, off_t)>("ftruncate64")(fd, length);
}

int ftruncate(int fd, off_t length) {
    watchFd(fd, "ftruncate");
    return real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int rename(const char* from, const char* to) {
    watchPath(watchedPath(to) ? to : from, "rename onto");
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int unlink(const char* path) {
    watchPath(path, "unlink");
    return real<int (*)(const char*)>("unlink")(path);
}

} // extern "C"
