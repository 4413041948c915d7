/*
 * Steps the child toward target1 each frame and, on the first arrival, swaps walking for idling
 * and calls the manager. PlayWinAnimation is called from outside, by LevelGoal.
 */
#include "gameplay/Levels/moving_script.h"

#include "gameplay/Game_Manager.h"
#include "internal/ScriptedWalk.h"
#include "platform/engine/Engine.h"

void moving_script::describe(engine::TypeBuilder<moving_script>& type) {
    SE_FIELD(type, banim);
    SE_FIELD(type, speed);
    SE_FIELD(type, target1);
    SE_FIELD(type, reachedTarget);
    SE_OP(type, PlayWinAnimation);
}

void moving_script::onCreate() {
    banim->setBool("Walk", true);
}

void moving_script::onFrame() {
    const bool arrived = ScriptedWalk::step(transform(), target1->position(), speed * time().deltaTime());
    // The step goes on after arrival, so reachedTarget keeps arrive, and with it OffCanvas, from
    // running every frame.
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
    // The other switches go off so that just the win is asked for.
    banim->setBool("Idle", false);
    banim->setBool("Walk", false);
    banim->setBool("Win-anim", true);
    banim->setBool("pointing", false);
}
