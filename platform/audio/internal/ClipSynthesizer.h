#pragma once
// Makes the game's sound effects from oscillators, noise and envelopes, by name, at 44.1 kHz. The
// same name always gives the same samples. (The music is made from notes by art/music/render and
// read from files: see ClipLibrary.)
//
//   cart_loop, spin_loop         seamless loops: the cart rolling with its bells, the wheel's ratchet
//   button_click, pick_up, set_down, step_snow, countdown_warning, coin, unlock, bells

#include "platform/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipSynthesizer {
public:
    static const std::vector<std::string>& names();
    // Seconds the named clip lasts, known without making it. None for a name not in names().
    static std::optional<double> length(std::string_view name);
    // None for a name that is not in names().
    static std::optional<AudioClip> make(std::string_view name);
};

} // namespace engine
