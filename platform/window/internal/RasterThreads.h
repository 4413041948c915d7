#pragma once
// How many threads Mesa's software renderer (llvmpipe) should rasterise with. It starts one for
// each CPU the game may use, and the game's own thread sets every triangle up beside them; with one
// thread more than the CPUs the rasteriser keeps the cores busy while the game's thread is working
// (it hands the lit pass over in parts). Measured pinned to two cores: three threads made level 4's
// median frame 13.1/11.7, 18.5/14.8, 17.6/13.8, 13.2/12.0, 11.6/11.3 ms against the driver's two;
// four were slower than three. A graphics card's driver does not read the setting.

#include <optional>

namespace engine {

class RasterThreads {
public:
    static constexpr const char* kVariable = "LP_NUM_THREADS";

    // The count to ask for when the game may use `usable` CPUs (0: unknown, then none).
    static std::optional<int> forCpus(int usable);
    // Sets kVariable for this process before the driver starts, unless the player has set it.
    static void oneMoreThanTheCpus();
};

} // namespace engine
