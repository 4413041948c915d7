/*
 * Zeroes the statics, which otherwise keep their values between tests.
 */
#include "shared/SharedValues.h"

void resetSharedValues() {
    SettingMenuShared::currentScreen = 0;
    SettingMenuShared::OnRequiredScreen = 0;
    SettingMenuShared::PlayerCounter = 0;
    ThirdPersonCharacterShared::Level_Number = 0;
}
