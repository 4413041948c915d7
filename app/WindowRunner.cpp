#include "app/WindowRunner.h"

#include "app/ExitStatus.h"

#include <cstdlib>

namespace app {

namespace {
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}
} // namespace

int WindowRunner::run(const RunOptions&, std::ostream& err) {
    if (!hasDisplay()) {
        err << "santas-errand: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set) to open a "
               "window on; run it with --headless\n";
    } else {
        err << "santas-errand: this build cannot open a window yet; run it with --headless\n";
    }
    return kExitBadInput;
}

} // namespace app
