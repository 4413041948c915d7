#pragma once
// Points the player to what the level asks for next: the gift sack until Santa has it, the cart while
// the sack lies on it and Santa is on foot, then the delivery house, and the child once he has come
// out to take the gift. A marker stands over the goal
// while it is on screen; when it is not (off to a side or behind the camera) an arrow at the screen's
// edge points the way. Both show only while the level is being played (the level manager's in-game
// screen) and are placed after the camera has moved, each frame.
//
// The marker and the arrow are images on an overlay canvas, whose units are screen pixels; the arrow
// is drawn pointing right and turned toward the goal. Neither ever stands over the plates and buttons
// in `keepClearOf` that are shown: where it would, it moves the shortest way out of them (staying on
// the screen; the marker would rather move up or down than aside), so the goal text and the action
// buttons are never hidden behind it.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine
class Game_Manager;
class ThirdPersonCharacter;

class GoalMarker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GoalMarker>& type);

    engine::Ref<ThirdPersonCharacter> player;
    engine::Ref<engine::SceneObject> cart;
    std::vector<engine::Ref<engine::SceneObject>> Sacks;  // per level
    std::vector<engine::Ref<engine::SceneObject>> Houses; // per level
    engine::Ref<engine::RectTransform> marker;
    engine::Ref<engine::RectTransform> edgeArrow;
    std::vector<engine::Ref<engine::RectTransform>> keepClearOf; // on overlay canvases, as the marker
    // The tops of what is pointed at, in world units over its origin: the marker's tip stands `gap`
    // pixels over that point, so it reads as standing on the goal however far away it is.
    float height = 0.75f;     // the sack's top, on the ground or where it lies on the cart's back
    float houseHeight = 0.4f; // over the delivery area's origin (on the ground in front of the house)
    float childHeight = 1.3f; // over the child's origin: just over his head
    float gap = 6.0f;         // pixels between the marker's tip and the goal's top
    float edgeMargin = 64.0f; // pixels between the arrow's centre and the screen's edge
    engine::Ref<engine::SceneObject> currentGoal; // what is pointed at now; none between goals

    // Where a world point falls on a screen of this size, in pixels from the lower-left corner; none
    // when it lies behind the camera.
    static std::optional<engine::Vec2> screenPoint(const engine::Camera& camera, engine::Vec3 world,
                                                   engine::Vec2 screen);
    // The arrow's place at the edge, keeping `margin` pixels to it, on the way from the screen's
    // centre toward `direction`.
    static engine::Vec2 edgePoint(engine::Vec2 direction, engine::Vec2 screen, float margin);
    // The marker is a pin pointing down at its goal: moved up or down it still stands over the goal,
    // moved aside it does not, so a sideways step counts this many times as long.
    static constexpr float kMarkerSidewaysCost = 3.0f;

    // The shortest shift that takes `box` out of every rectangle in `keepOut` while it stays on a
    // screen of this size, a sideways pixel counting `sidewaysCost` times an upright one; no shift
    // when it overlaps none. When no such place is found within two steps, the shortest shift out of
    // the first rectangle it overlaps.
    static engine::Vec2 shiftClear(const engine::Rect& box, const std::vector<engine::Rect>& keepOut,
                                   engine::Vec2 screen, float sidewaysCost);

protected:
    void onLateFrame() override;

private:
    engine::SceneObject* chooseGoal() const;
    engine::SceneObject* deliveryGoal(Game_Manager& manager) const;
    engine::Vec3 topOf(const engine::SceneObject& goal) const;
    void place(engine::SceneObject& goal, const engine::Camera& camera);
    void show(bool markerShown, bool arrowShown);
    // Moves the image out of whatever in keepClearOf is shown.
    void keepClear(engine::RectTransform& image, engine::Vec2 screen, float sidewaysCost) const;
};
