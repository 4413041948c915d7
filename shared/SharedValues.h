#pragma once
// The four values the menu scene and the gameplay scene hand each other for as long as the program
// runs (never stored on the device). They belong to the menu controller and to Santa, whose classes
// inherit them, so code and tests keep writing `SettingMenu::currentScreen` and
// `ThirdPersonCharacter::Level_Number`; they live here, below both scenes' code, because each scene
// writes what the other reads.

#include <cstdint>

// The menu's side: `SettingMenu` inherits these.
struct SettingMenuShared {
    // Menu screen shown last; the gameplay scene's leave-to-menu buttons write it too.
    static inline std::int32_t currentScreen = 0;
    // What follows the loading screen when no level is being started: 0 main menu, 1 costume screen.
    static inline std::int32_t OnRequiredScreen = 0;
    // Costume shown and worn, 0 to 4.
    static inline std::int32_t PlayerCounter = 0;
};

// Santa's side: `ThirdPersonCharacter` inherits this.
struct ThirdPersonCharacterShared {
    // Zero-based level chosen in the menu.
    static inline std::int32_t Level_Number = 0;
};

// All four back to their values at program start (tests).
void resetSharedValues();
