#include "gameplay/Levels/moving_script.h"

#include "gameplay/Game_Manager.h"
#include "platform/engine/Engine.h"

namespace {
// Two positions this close count as the same point.
constexpr float kArrivedSquaredDistance = 1e-10f;
} // namespace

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
    const engine::Vec3 target = target1->position();
    const engine::Vec3 next =
        engine::math::moveTowards(transform().position(), target, speed * time().deltaTime());
    transform().setPosition(next);
    // Judged on the step itself: read back through a turned parent far from the origin, the position
    // can be off by float rounding enough never to count as there.
    if (engine::math::sqrMagnitude(target - next) < kArrivedSquaredDistance && !reachedTarget) {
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
