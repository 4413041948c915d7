#pragma once
// Keeps a camera's subjects in sight: whatever solid collider stands between the camera and one of
// its targets fades (every mesh and model drawn on the collider's object and below it), and comes
// back once the line is clear. The win camera circles the child and Santa with it, so the house
// behind them never hides them when the camera passes behind it.

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace engine {
class Collider;
}

class SightLineFade : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SightLineFade>& type);

    std::vector<engine::Ref<engine::Transform>> Targets;
    float TargetHeight = 0.9f; // the point kept in sight, above each target's origin
    float FadedAlpha = 0.2f;   // of a blocker's own opacity
    float FadeSpeed = 3.0f;    // opacity per second, both ways

protected:
    void onLateFrame() override;
    void onDisable() override;

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        float opaqueAlpha = 1.0f;
        bool blocking = false;
    };

    void markBlockersOf(const engine::Transform& target);
    void markBlocking(engine::MeshRenderer& renderer);
    bool belongsToATarget(const engine::Collider& collider) const;
    void stepFades(float dt);

    std::vector<Faded> faded_;
};
