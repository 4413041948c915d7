#pragma once
// Lays a screen out anew while the screen stands upright (taller than wide): each target takes its
// upright place and scale (its anchoredPosition and a scale for the element with all it holds, text
// included; one of each per target, in the same order), and, where `sizes` are given (one per target
// then), its upright sizeDelta too (a window grown taller to hold its entries in rows); on a wide
// screen it goes back to the place, scale and size the scene gave it. Looked at every frame, so
// turning the device or resizing the window rearranges the screen at once. A camera seen behind the
// screen may be given a lens shift and a field of view of its own while upright (to keep what it
// shows in the narrower frame); it gets its own back when the screen hides, as other screens draw
// through it too. Given `wideAspect`, a landscape screen narrower than that shape (a 4:3 tablet, a
// nearly square window) widens the camera's vertical field of view just enough to keep the width
// the camera shows at that shape, so what stands at the sides of a 16:9 frame stays in the frame.
// Sits on the screen it lays out (or on the camera), so it runs while that shows.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>
#include <vector>

namespace engine {

class Camera;
class RectTransform;

class PortraitLayout : public Component {
public:
    static void describe(TypeBuilder<PortraitLayout>& type);

    std::vector<Ref<RectTransform>> targets;
    std::vector<Vec2> positions; // upright anchoredPosition of each target
    std::vector<float> scales;   // upright scale of each target
    std::vector<Vec2> sizes;     // upright sizeDelta of each target; none: sizes stay
    Ref<Camera> camera;          // none: no camera changes
    Vec2 lensShift{0.0f};        // the camera's lens shift while upright
    float fieldOfView = 0.0f;    // the camera's vertical field of view while upright; 0: its own
    float wideAspect = 0.0f;     // width over height the camera's own lens is framed for; 0: any

protected:
    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    struct Place {
        Vec2 position;
        Vec3 scale{1.0f};
        Vec2 size{0.0f};
    };
    struct Lens {
        Vec2 shift{0.0f};
        float fieldOfView = 0.0f;
    };
    void follow();
    void lay(bool upright);
    void setLens(const Lens& lens);
    Lens wideLensFor(float aspect) const;

    std::vector<Place> wide_; // the scene's own places, kept when first laid out
    Lens wideLens_;
    std::optional<bool> upright_;
    float aspect_ = 0.0f; // the screen shape the wide lens was last fitted to
};

} // namespace engine
