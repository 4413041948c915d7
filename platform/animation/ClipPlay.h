#pragma once
// One clip that an animator's layer shows this frame, with its weight: the clip's name (looked up in
// the posed model), how far it has played and whether it loops. A layer shows its current state's
// clip or blend, and while a cross-fade lasts also the state it left, the two weights adding up to 1.

#include <string_view>

namespace engine {

struct ClipPlay {
    std::string_view clip;
    // Seconds into the clip; for the clips of a blend tree, cycles of the state instead (each clip
    // plays the same fraction of its own length, so their steps match).
    double time = 0.0;
    bool inCycles = false;
    bool loop = true;
    float weight = 1.0f;
    // Named in the controller file (a state's "clip" or a blend tree's), so a model without it is
    // worth a warning; a state's own name is only tried.
    bool named = false;
};

} // namespace engine
