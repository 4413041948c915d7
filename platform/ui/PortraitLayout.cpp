/*
 * Swaps a screen between the scene's own layout and an upright one as the screen's shape changes.
 * Each frame follow compares the current shape with the one last laid out, calls lay when it has
 * turned, and then fits the wide lens to the exact aspect. The targets' own places are recorded
 * once, at the first layout, while the camera's lens is recorded afresh after each enable.
 * Disabling gives back the lens but leaves the targets where they are.
 */
#include "platform/ui/PortraitLayout.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void PortraitLayout::describe(TypeBuilder<PortraitLayout>& type) {
    SE_FIELD(type, targets);
    SE_FIELD(type, positions);
    SE_FIELD(type, scales);
    SE_FIELD(type, sizes);
    SE_FIELD(type, camera);
    SE_FIELD(type, lensShift);
    SE_FIELD(type, fieldOfView);
    SE_FIELD(type, wideAspect);
}

void PortraitLayout::onEnable() {
    if (!upright_ && (positions.size() != targets.size() || scales.size() != targets.size())) {
        log().error("PortraitLayout on \"" + object().path() + "\": " + std::to_string(targets.size()) +
                    " targets need as many positions and scales, given " + std::to_string(positions.size()) +
                    " and " + std::to_string(scales.size()) +
                    "; only targets with both are laid out upright");
    }
    if (!upright_ && !sizes.empty() && sizes.size() != targets.size()) {
        log().error("PortraitLayout on \"" + object().path() + "\": " + std::to_string(targets.size()) +
                    " targets need as many sizes or none, given " + std::to_string(sizes.size()) +
                    "; only targets with a size are resized upright");
    }
    follow();
}

void PortraitLayout::onFrame() {
    follow();
}

void PortraitLayout::onDisable() {
    if (upright_ && camera) {
        setLens(wideLens_);
    }
    // Emptied so that the next enable lays everything out again and records the lens the camera
    // has by then.
    upright_.reset();
}

void PortraitLayout::follow() {
    const Vec2 screen = Screen::sizeFor(engine());
    const bool upright = screen.y > screen.x;
    // An empty upright_ differs from both true and false, so the first call lays out whatever the
    // shape. It is assigned after lay, which reads the old value to tell a first layout.
    if (upright_ != upright) {
        lay(upright);
        upright_ = upright;
        // No real aspect is 0, so this forces the fit below to run again after lay has put back
        // the unfitted lens.
        aspect_ = 0.0f;
    }
    const float aspect = screen.x / screen.y;
    if (camera && !upright && wideAspect > 0.0f && aspect != aspect_) {
        setLens(wideLensFor(aspect));
        aspect_ = aspect;
    }
}

// Half the width shown is tan(fov / 2) * aspect, held here at its value for wideAspect. A 60
// degree lens framed for 16:9 becomes about 75.2 degrees at 4:3. It starts from the recorded lens,
// so repeated resizes do not add up.
PortraitLayout::Lens PortraitLayout::wideLensFor(float aspect) const {
    Lens lens = wideLens_;
    if (aspect < wideAspect) {
        const float halfHeight = std::tan(glm::radians(lens.fieldOfView) * 0.5f) * wideAspect / aspect;
        lens.fieldOfView = glm::degrees(2.0f * std::atan(halfHeight));
    }
    return lens;
}

void PortraitLayout::setLens(const Lens& lens) {
    camera->lensShift = lens.shift;
    camera->fieldOfView = lens.fieldOfView;
}

void PortraitLayout::lay(bool upright) {
    if (wide_.empty()) {
        for (const auto& target : targets) {
            // A missing target still takes an entry, which keeps wide_ in step with the indices of
            // targets.
            wide_.push_back(target
                                ? Place{target->anchoredPosition(), target->localScale(), target->sizeDelta()}
                                : Place{});
        }
    }
    if (camera) {
        if (!upright_) {
            wideLens_ = {camera->lensShift, camera->fieldOfView};
        }
        setLens(upright ? Lens{lensShift, fieldOfView > 0.0f ? fieldOfView : wideLens_.fieldOfView}
                        : wideLens_);
    }
    const std::size_t count = std::min({targets.size(), positions.size(), scales.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (RectTransform* rect = targets[i].get()) {
            const Vec2 size = upright && i < sizes.size() ? sizes[i] : wide_[i].size;
            const Place place = upright ? Place{positions[i], Vec3(scales[i]), size} : wide_[i];
            rect->setLocalScale(place.scale);
            rect->setSizeDelta(place.size);
            rect->setAnchoredPosition(place.position);
        }
    }
}

} // namespace engine
