#pragma once
// Opens a web or store address in the device's browser. Only http and https addresses are opened,
// and never through a shell: the opener program (xdg-open by default) is started with posix_spawnp
// and the address as one argument of its own, so no character of the address is ever interpreted.
// Headless runs and tests record what would have been started instead of starting it.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class Log;

class AddressOpener {
public:
    enum class Mode { Launch, RecordOnly };

    AddressOpener(Log& log, Mode mode, std::string program = "xdg-open");
    ~AddressOpener();
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;

    // True when the address was accepted (and, when launching, the opener started): http:// or
    // https:// in any case, followed by visible ASCII characters only.
    bool open(std::string_view address);

    // The argument vector of every accepted request, program first, in both modes.
    const std::vector<std::vector<std::string>>& requests() const { return requests_; }

private:
    bool launch(const std::vector<std::string>& arguments);
    void reapFinished();

    Log& log_;
    Mode mode_;
    std::string program_;
    std::vector<std::vector<std::string>> requests_;
    std::vector<pid_t> running_;
};

} // namespace engine
