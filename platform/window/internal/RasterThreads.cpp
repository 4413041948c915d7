/*
 * Counts the CPUs this process is allowed to run on and puts one more than that in the
 * environment.
 */
#include "internal/RasterThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace engine {

std::optional<int> RasterThreads::forCpus(int usable) {
    if (usable <= 0) {
        return std::nullopt;
    }
    return usable + 1;
}

void RasterThreads::oneMoreThanTheCpus() {
    if (std::getenv(kVariable)) {
        return;
    }
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) {
        return;
    }
    if (const std::optional<int> threads = forCpus(CPU_COUNT(&usable))) {
        // Two usable CPUs give "3"; the final 0 forbids overwriting.
        setenv(kVariable, std::to_string(*threads).c_str(), 0);
    }
}

} // namespace engine
