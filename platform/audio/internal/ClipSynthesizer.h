#pragma once
// Makes every sound of the game from oscillators, noise and envelopes, by name. The same name
// always gives the same samples. Effects are made at 44.1 kHz, the two music loops at 22.05 kHz.
//
//   menu_music, level_music      eight-bar loops of the game's own tunes
//   cart_loop, spin_loop         seamless loops: the cart rolling with its bells, the wheel's ratchet
//   button_click, pick_up, set_down, win, fail, countdown_warning, coin, unlock, bells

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
