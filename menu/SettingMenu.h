#pragma once
// The menu scene's controller. Its class-wide values outlive scene loads and carry the hand-over
// between the menu and the gameplay scene; they start at 0 with the application.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>

class SettingMenu : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SettingMenu>& type);

    // Menu screen shown last; the gameplay scene's leave-to-menu buttons write it too.
    static std::int32_t currentScreen;
    // What follows the loading screen when no level is being started: 0 main menu, 1 costume screen.
    static std::int32_t OnRequiredScreen;
    // Costume shown and worn, 0 to 4.
    static std::int32_t PlayerCounter;

    // Back to application start (tests).
    static void resetClassValues();
};
