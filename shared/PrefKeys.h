#pragma once
// Names of the preference keys the game itself uses. The menu and the gameplay scene read and write
// the same keys, so both take the names from here. (The daily reward and the spin wheel carry their
// key names as settings of their own.)

namespace PrefKeys {

inline constexpr const char* SliderMusic = "Slider_music";    // float, music volume
inline constexpr const char* SliderSound = "Slider_sound";    // float, sound-effect volume
inline constexpr const char* LevelsCleared = "LevelsCleared"; // int, also the highest unlocked level
inline constexpr const char* LevelToPlay = "LevelToPlay";     // int, zero-based level the gameplay scene runs
inline constexpr const char* TimelineNum = "Timeline_Num";    // int, zero-based intro to play
inline constexpr const char* TimeLinePlayed = "TimeLinePlayed"; // int, present once any intro was shown
inline constexpr const char* Coins = "Coins";                   // int, the coin balance
inline constexpr const char* LockPrefix = "Lock";               // "Lock" + costume index: 1 when bought

} // namespace PrefKeys
