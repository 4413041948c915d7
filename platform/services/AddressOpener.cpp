/*
 * Checks an address, then records the command that would open it or starts that command as a child
 * process. open() first collects children that have ended, and adds to requests_ only once the
 * address has passed and any launch has succeeded. Process ids wait in running_ until a later
 * open() or the destructor finds them finished.
 */
#include "platform/services/AddressOpener.h"

#include "platform/engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace engine {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Only the character from `text` is lowered, so the prefix has to be given in lower
               // case.
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

std::string_view afterScheme(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(address, scheme)) {
            return address.substr(scheme.size());
        }
    }
    return {};
}

bool isVisibleAscii(char c) {
    // Bytes from 0x80 up fail whichever way char is signed: as negative numbers on the left, as
    // large ones on the right.
    return c > ' ' && c < 0x7f;
}

bool isWebAddress(std::string_view address) {
    const std::string_view rest = afterScheme(address);
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), isVisibleAscii);
}

} // namespace

AddressOpener::AddressOpener(Log& log, Mode mode, std::string program)
    : log_(log), mode_(mode), program_(std::move(program)) {}

AddressOpener::~AddressOpener() {
    reapFinished();
}

bool AddressOpener::open(std::string_view address) {
    reapFinished();
    if (!isWebAddress(address)) {
        log_.warning("Refused to open \"" + std::string(address) +
                     "\": only http and https addresses are opened.");
        return false;
    }
    std::vector<std::string> arguments = {program_, std::string(address)};
    if (mode_ == Mode::RecordOnly) {
        log_.info("Open address (recorded, not started): " + program_ + " " + arguments[1]);
    } else if (!launch(arguments)) {
        return false;
    }
    requests_.push_back(std::move(arguments));
    return true;
}

bool AddressOpener::launch(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // These pointers lead into `arguments`, which must stay unchanged until the spawn call
        // returns.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error number is the return value; errno is not what to read here.
    const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log_.error("Could not start " + program_ + " to open " + arguments[1] + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(child);
    log_.info("Opening " + arguments[1] + " with " + program_ + ".");
    return true;
}

// The opener hands the address to the browser and exits; collecting it keeps no zombie around.
void AddressOpener::reapFinished() {
    // With WNOHANG, 0 means the child still runs and stays listed. Its id (ended) or -1 (nothing
    // to wait for) drops it. Nothing blocks, even in the destructor.
    std::erase_if(running_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace engine
