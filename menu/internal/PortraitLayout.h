#pragma once
// Lays a screen out anew while the screen stands upright (taller than wide): each target takes its
// upright place and scale (its anchoredPosition and a scale for the element with all it holds, text
// included; one of each per target, in the same order); on a wide screen it goes back to the place
// and scale the scene gave it. Looked at
// every frame, so turning the device or resizing the window rearranges the screen at once. Sits on
// the screen it lays out, so it runs while that screen shows.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}

class PortraitLayout : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PortraitLayout>& type);

    std::vector<engine::Ref<engine::RectTransform>> targets;
    std::vector<engine::Vec2> positions; // upright anchoredPosition of each target
    std::vector<float> scales;           // upright scale of each target

protected:
    void onEnable() override;
    void onFrame() override;

private:
    struct Place {
        engine::Vec2 position;
        engine::Vec3 scale{1.0f};
    };
    void follow();
    void lay(bool upright);

    std::vector<Place> wide_; // the scene's own places, kept when first laid out
    std::optional<bool> upright_;
};
