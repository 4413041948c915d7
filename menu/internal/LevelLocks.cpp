/*
 * Polls the menu's level buttons each frame and derives the locks and marks from them index by
 * index, so no one has to report a change. A tapped lock takes a separate path: ShowLockedNotice
 * opens the notice and sets a timer that onFrame counts down.
 */
#include "internal/LevelLocks.h"

#include "menu/SettingMenu.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"

namespace {

// Called every frame, so it touches the object only when its state differs.
void show(const engine::Ref<engine::SceneObject>& target, bool shown) {
    if (engine::SceneObject* object = target.get(); object && object->activeSelf() != shown) {
        object->setActive(shown);
    }
}

} // namespace

void LevelLocks::describe(engine::TypeBuilder<LevelLocks>& type) {
    SE_FIELD(type, menu);
    SE_FIELD(type, Locks);
    SE_FIELD(type, Chosen);
    SE_FIELD(type, notice);
    SE_FIELD(type, noticeText);
    SE_FIELD(type, noticeSeconds);
    SE_OP(type, ShowLockedNotice);
}

std::string LevelLocks::lockedText(int level) {
    // The index counts from 0 but the text from 1: index 1 gives "Level 2 opens when you clear
    // level 1."
    return "Level " + std::to_string(level + 1) + " opens when you clear level " + std::to_string(level) +
           ".";
}

void LevelLocks::ShowLockedNotice(int level) {
    if (noticeText) {
        noticeText->text = lockedText(level);
    }
    show(notice, true);
    // A further tap restarts the full time instead of adding to it.
    noticeLeft_ = noticeSeconds;
}

void LevelLocks::onFrame() {
    if (!menu) {
        return;
    }
    for (std::size_t i = 0; i < menu->Levels.size(); ++i) {
        const engine::Button* button = menu->Levels[i].get();
        if (i < Locks.size() && button) {
            show(Locks[i], !button->interactable());
        }
        if (i < Chosen.size()) {
            show(Chosen[i], static_cast<int>(i) == menu->selectedLevel && button && button->interactable());
        }
    }
    if (noticeLeft_ > 0.0f) {
        noticeLeft_ -= time().deltaTime();
        if (noticeLeft_ <= 0.0f) {
            show(notice, false);
        }
    }
}
