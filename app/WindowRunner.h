#pragma once
// The game in a window. This build has no window layer yet: it says so and points to --headless.

#include "app/RunOptions.h"

#include <ostream>

namespace app {

class WindowRunner {
public:
    // Returns the exit status.
    static int run(const RunOptions& options, std::ostream& err);
};

} // namespace app
