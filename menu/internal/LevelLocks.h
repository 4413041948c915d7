#pragma once
// Level selection as a player reads it: a lock over each level that cannot be played yet, which says
// why when tapped, and a mark on the level chosen last. The menu decides which levels can be pressed
// (its level buttons' interactable flags) and which one is chosen; this only shows it, every frame.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class TextGraphic;
} // namespace engine
class SettingMenu;

class LevelLocks : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelLocks>& type);

    engine::Ref<SettingMenu> menu;
    std::vector<engine::Ref<engine::SceneObject>> Locks;  // one per level button, over it
    std::vector<engine::Ref<engine::SceneObject>> Chosen; // one per level button: its "chosen" mark
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::TextGraphic> noticeText;
    float noticeSeconds = 2.5f;

    // A locked level was tapped (level index, 0 for the first): says what opens it, for a while.
    void ShowLockedNotice(int level);

    static std::string lockedText(int level);

protected:
    void onFrame() override;

private:
    float noticeLeft_ = 0.0f;
};
