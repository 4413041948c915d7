#include "menu/SettingMenu.h"

std::int32_t SettingMenu::currentScreen = 0;
std::int32_t SettingMenu::OnRequiredScreen = 0;
std::int32_t SettingMenu::PlayerCounter = 0;

void SettingMenu::describe(engine::TypeBuilder<SettingMenu>&) {}

void SettingMenu::resetClassValues() {
    currentScreen = 0;
    OnRequiredScreen = 0;
    PlayerCounter = 0;
}
