#include "gameplay/Levels/moving_script.h"

#include "gameplay/Game_Manager.h"
#include "internal/ScriptedWalk.h"
#include "platform/engine/Engine.h"

void moving_script::describe(engine::TypeBuilder<moving_script>& type) {
    type.field("banim", &moving_script::banim)
        .field("speed", &moving_script::speed)
        .field("target1", &moving_script::target1)
        .field("reachedTarget", &moving_script::reachedTarget)
        .op("PlayWinAnimation", &moving_script::PlayWinAnimation);
}

void moving_script::onCreate() {
    banim->setBool("Walk", true);
}

void moving_script::onFrame() {
    const bool arrived = ScriptedWalk::step(transform(), target1->position(), speed * time().deltaTime());
    if (arrived && !reachedTarget) {
        arrive();
    }
}

void moving_script::arrive() {
    reachedTarget = true;
    banim->setBool("Walk", false);
    banim->setBool("Idle", true);
    Game_Manager::instance->OffCanvas(true);
}

void moving_script::PlayWinAnimation() {
    banim->setBool("Idle", false);
    banim->setBool("Walk", false);
    banim->setBool("Win-anim", true);
    banim->setBool("pointing", false);
}
