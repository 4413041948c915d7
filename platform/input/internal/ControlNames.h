#pragma once
// The virtual axes and buttons the game reads, as the keyboard, the gamepad and the on-screen
// controls feed them by default.

#include <string_view>

namespace engine::controls {

inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kJump = "Jump";

} // namespace engine::controls
