#include "Levels/internal/SightLineFade.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace {

// Enough for a street of houses between a camera and its target; a cast that finds more stops there.
constexpr int kMostBlockers = 8;
// How far past a hit the next cast starts, so that it does not find the same face again.
constexpr float kStepPast = 0.01f;

bool isDescendantOf(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

void SightLineFade::describe(engine::TypeBuilder<SightLineFade>& type) {
    SE_FIELD(type, Targets);
    SE_FIELD(type, TargetHeight);
    SE_FIELD(type, FadedAlpha);
    SE_FIELD(type, FadeSpeed);
}

void SightLineFade::onLateFrame() {
    for (Faded& f : faded_) {
        f.blocking = false;
    }
    for (const engine::Ref<engine::Transform>& target : Targets) {
        if (target.get()) {
            markBlockersOf(*target);
        }
    }
    stepFades(time().deltaTime());
}

void SightLineFade::onDisable() {
    for (const Faded& f : faded_) {
        if (engine::MeshRenderer* renderer = f.renderer.get()) {
            renderer->material.color.a = f.opaqueAlpha;
        }
    }
    faded_.clear();
}

// Casts from the target toward the camera, so that a box the camera stands in is found too (a ray
// meets no box it starts inside, and the target never stands inside a solid one).
void SightLineFade::markBlockersOf(const engine::Transform& target) {
    const engine::Vec3 camera = transform().position();
    engine::Vec3 from = target.position() + engine::Vec3(0.0f, TargetHeight, 0.0f);
    auto& world = engine::PhysicsWorld::of(*this);
    for (int i = 0; i < kMostBlockers; ++i) {
        const engine::Vec3 toCamera = camera - from;
        const float distance = glm::length(toCamera);
        if (distance <= kStepPast) {
            return;
        }
        const auto hit = world.raycast(from, toCamera, distance);
        if (!hit || !hit->collider) {
            return;
        }
        if (!belongsToATarget(*hit->collider)) {
            for (engine::MeshRenderer* renderer :
                 hit->collider->object().getComponentsInChildren<engine::MeshRenderer>()) {
                markBlocking(*renderer);
            }
        }
        from = hit->point + toCamera / distance * kStepPast;
    }
}

void SightLineFade::markBlocking(engine::MeshRenderer& renderer) {
    const auto known = std::find_if(faded_.begin(), faded_.end(),
                                    [&](const Faded& f) { return f.renderer.get() == &renderer; });
    if (known != faded_.end()) {
        known->blocking = true;
        return;
    }
    faded_.push_back({engine::Ref<engine::MeshRenderer>(renderer), renderer.material.color.a, true});
}

bool SightLineFade::belongsToATarget(const engine::Collider& collider) const {
    return std::any_of(Targets.begin(), Targets.end(), [&](const engine::Ref<engine::Transform>& target) {
        return target.get() && isDescendantOf(collider.object(), target->object());
    });
}

void SightLineFade::stepFades(float dt) {
    const float step = FadeSpeed * dt;
    for (Faded& f : faded_) {
        engine::MeshRenderer* renderer = f.renderer.get();
        if (!renderer) {
            continue;
        }
        float& alpha = renderer->material.color.a;
        const float goal = f.blocking ? f.opaqueAlpha * FadedAlpha : f.opaqueAlpha;
        alpha = alpha < goal ? std::min(goal, alpha + step) : std::max(goal, alpha - step);
    }
    std::erase_if(faded_, [](const Faded& f) {
        const engine::MeshRenderer* renderer = f.renderer.get();
        return !renderer || (!f.blocking && renderer->material.color.a >= f.opaqueAlpha);
    });
}
