/*
 * Points the player to the next goal with one of two images. Late in each frame it chooses the
 * goal from what Santa carries and whether he rides, projects a point above it onto the screen,
 * and shows the marker there or, when that point is off the screen, an arrow at the edge. The
 * chosen image is then shifted off the HUD rectangles it would cover. Placement starts afresh from
 * the goal each time, so shifts do not add up.
 */
#include "internal/GoalMarker.h"

#include "characters/ThirdPersonCharacter.h"
#include "gameplay/Game_Manager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

void setShown(const engine::Ref<engine::RectTransform>& image, bool shown) {
    // An unassigned image is skipped. activeSelf is compared, not the state in the hierarchy, so a
    // hidden parent does not cause a new setActive each frame.
    if (engine::RectTransform* rect = image.get(); rect && rect->object().activeSelf() != shown) {
        rect->object().setActive(shown);
    }
}

// A goal behind the camera is pointed at from the lower edge, on the side it lies to.
engine::Vec2 behindDirection(const engine::Camera& camera, engine::Vec3 world) {
    const float side = (camera.viewMatrix() * glm::vec4(world, 1.0f)).x;
    // Almost straight behind, the sign of side could flip from frame to frame and throw the arrow
    // from one edge to the other, so it points straight down.
    if (std::abs(side) < 1e-3f) {
        return {0.0f, -1.0f};
    }
    return {side > 0.0f ? 1.0f : -1.0f, -0.35f};
}

// How far a rectangle reaches past the screen's edges, summed over the four sides.
float beyondScreen(const engine::Rect& rect, engine::Vec2 screen) {
    // Zero means fully inside. A box 10 pixels past the left edge and 4 past the top gives 14;
    // only the sum counts, not which side it comes from.
    const engine::Vec2 under = glm::max(-rect.min, engine::Vec2(0.0f));
    const engine::Vec2 over = glm::max(rect.max() - screen, engine::Vec2(0.0f));
    return under.x + under.y + over.x + over.y;
}

// The four shifts that take `box` just past one side of `obstacle`.
std::vector<engine::Vec2> shiftsOutOf(const engine::Rect& box, const engine::Rect& obstacle) {
    // For a box from x 10 to 30 and an obstacle from 20 to 50, the first shift is -10 and the
    // second is 40.
    return {{obstacle.min.x - box.max().x, 0.0f},
            {obstacle.max().x - box.min.x, 0.0f},
            {0.0f, obstacle.min.y - box.max().y},
            {0.0f, obstacle.max().y - box.min.y}};
}

// The first in list order, not the nearest. The pointer leads into keepOut, so it holds only while
// that vector is unchanged.
const engine::Rect* firstOverlapped(const engine::Rect& box, const std::vector<engine::Rect>& keepOut) {
    const auto hit = std::find_if(keepOut.begin(), keepOut.end(),
                                  [&](const engine::Rect& obstacle) { return box.overlaps(obstacle); });
    return hit == keepOut.end() ? nullptr : &*hit;
}

engine::Rect moved(const engine::Rect& box, engine::Vec2 shift) {
    return {box.min + shift, box.size};
}

// The steps out of `obstacle`, and where one lands in a neighbour, the steps on out of that one.
std::vector<engine::Vec2> stepsAround(const engine::Rect& box, const engine::Rect& obstacle,
                                      const std::vector<engine::Rect>& keepOut) {
    std::vector<engine::Vec2> steps;
    for (const engine::Vec2 step : shiftsOutOf(box, obstacle)) {
        // Steps are collected untested, up to 4 single and 16 double ones; the caller's accepts
        // test sorts out those that still overlap or leave the screen.
        steps.push_back(step);
        const engine::Rect landed = moved(box, step);
        if (const engine::Rect* next = firstOverlapped(landed, keepOut)) {
            for (const engine::Vec2 second : shiftsOutOf(landed, *next)) {
                steps.push_back(step + second);
            }
        }
    }
    return steps;
}

// The cheapest of the shifts that `accepts` takes, a sideways pixel costing `sidewaysCost` times an
// upright one; none when it takes none.
template <class Accepts>
std::optional<engine::Vec2> cheapest(const std::vector<engine::Vec2>& shifts, float sidewaysCost,
                                     const Accepts& accepts) {
    const auto cost = [&](engine::Vec2 shift) {
        // At a sideways cost of 3, a shift of 10 pixels sideways costs 30 and loses to one of 25
        // upright. On equal cost the earlier shift stays.
        return glm::length(engine::Vec2(shift.x * sidewaysCost, shift.y));
    };
    std::optional<engine::Vec2> best;
    for (const engine::Vec2 shift : shifts) {
        if (accepts(shift) && (!best || cost(shift) < cost(*best))) {
            best = shift;
        }
    }
    return best;
}

// The screen-space bounds of a rect transform on an overlay canvas (its world units are pixels).
engine::Rect pixelBounds(const engine::RectTransform& rect) {
    // The bounds start inside out, so the first corner replaces both. For a turned image the
    // result is the upright box around it.
    engine::Vec2 low(1e9f);
    engine::Vec2 high(-1e9f);
    for (const engine::Vec3& corner : rect.worldCorners()) {
        low = glm::min(low, engine::Vec2(corner));
        high = glm::max(high, engine::Vec2(corner));
    }
    return {low, high - low};
}

} // namespace

void GoalMarker::describe(engine::TypeBuilder<GoalMarker>& type) {
    SE_FIELD(type, player);
    SE_FIELD(type, cart);
    SE_FIELD(type, Sacks);
    SE_FIELD(type, Houses);
    SE_FIELD(type, marker);
    SE_FIELD(type, edgeArrow);
    SE_FIELD(type, keepClearOf);
    SE_FIELD(type, height);
    SE_FIELD(type, houseHeight);
    SE_FIELD(type, childHeight);
    SE_FIELD(type, gap);
    SE_FIELD(type, edgeMargin);
    SE_FIELD(type, currentGoal);
}

std::optional<engine::Vec2> GoalMarker::screenPoint(const engine::Camera& camera, engine::Vec3 world,
                                                    engine::Vec2 screen) {
    const glm::vec4 clip =
        camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    // At or behind the camera plane, dividing by w would fail or mirror the point to the wrong
    // side, so there is no screen point.
    if (clip.w <= 1e-4f) {
        return std::nullopt;
    }
    const engine::Vec2 deviceCoordinates = engine::Vec2(clip) / clip.w;
    // Device coordinates run from -1 to 1: an x of 0.5 on a screen 1920 wide becomes 0.75 of it,
    // 1440.
    return (deviceCoordinates * 0.5f + 0.5f) * screen;
}

engine::Vec2 GoalMarker::edgePoint(engine::Vec2 direction, engine::Vec2 screen, float margin) {
    // The floor of 1 keeps the rectangle from turning inside out when the margin exceeds half the
    // screen. A direction of no length is taken as straight down.
    const engine::Vec2 half = glm::max(screen * 0.5f - margin, engine::Vec2(1.0f));
    const engine::Vec2 along =
        glm::length(direction) > 1e-6f ? glm::normalize(direction) : engine::Vec2(0, -1);
    // The largest step along the direction that stays within the inset rectangle.
    const float reachX = std::abs(along.x) > 1e-6f ? half.x / std::abs(along.x) : 1e9f;
    // For a 1920 by 1080 screen, margin 60 and direction (1, 1), the half sizes are 900 and 480;
    // the upright limit is met first, giving (1440, 1020).
    const float reachY = std::abs(along.y) > 1e-6f ? half.y / std::abs(along.y) : 1e9f;
    return screen * 0.5f + along * std::min(reachX, reachY);
}

engine::Vec2 GoalMarker::shiftClear(const engine::Rect& box, const std::vector<engine::Rect>& keepOut,
                                    engine::Vec2 screen, float sidewaysCost) {
    const engine::Rect* first = firstOverlapped(box, keepOut);
    if (!first) {
        return engine::Vec2(0.0f);
    }
    // A place may leave the screen no further than the box already does.
    const float allowedBeyond = beyondScreen(box, screen) + 0.01f;
    const auto fits = [&](engine::Vec2 shift) {
        return beyondScreen(moved(box, shift), screen) <= allowedBeyond;
    };
    const auto clear = [&](engine::Vec2 shift) {
        return fits(shift) && !firstOverlapped(moved(box, shift), keepOut);
    };
    if (const auto best = cheapest(stepsAround(box, *first, keepOut), sidewaysCost, clear)) {
        return *best;
    }
    // With no place clear of everything, leaving the first obstacle is enough, even if another is
    // covered; failing that too, the box stays where it is.
    return cheapest(shiftsOutOf(box, *first), sidewaysCost, fits).value_or(engine::Vec2(0.0f));
}

engine::SceneObject* GoalMarker::chooseGoal() const {
    Game_Manager* manager = Game_Manager::instance.get();
    if (!player || !manager) {
        return nullptr;
    }
    const bool riding = player->isSitting;
    // A loaded cart leads to the delivery only while Santa rides it. On foot the cart itself is
    // the goal, and with no sack in either place the level's sack is.
    if (player->giftInHand || (riding && player->giftInCart)) {
        return deliveryGoal(*manager);
    }
    if (player->giftInCart) {
        return cart.get();
    }
    return engine::refAt(Sacks, manager->currentLevel);
}

// The house until the child comes out at Santa's arrival; then the child, who takes the gift.
engine::SceneObject* GoalMarker::deliveryGoal(Game_Manager& manager) const {
    engine::SceneObject* child = manager.GetCurrentMainCharacter();
    return child && child->activeInHierarchy() ? child : engine::refAt(Houses, manager.currentLevel);
}

void GoalMarker::onLateFrame() {
    engine::SceneObject* goal = chooseGoal();
    currentGoal = goal;
    const Game_Manager* manager = Game_Manager::instance.get();
    const engine::Camera* camera = engine::Camera::main(scenes());
    const bool playing = manager && manager->currentScreen == Game_Manager::kInGameScreen;
    // A goal also proves that the player and the manager exist, which is why place and topOf use
    // them without testing.
    if (!goal || !playing || !camera) {
        show(false, false);
        return;
    }
    place(*goal, *camera);
}

engine::Vec3 GoalMarker::topOf(const engine::SceneObject& goal) const {
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    Game_Manager& manager = *Game_Manager::instance;
    // The kind of goal is told by comparing addresses, so a new kind in chooseGoal needs its own
    // case here or it gets the sack's height.
    if (&goal == engine::refAt(Houses, manager.currentLevel)) {
        return goal.transform().position() + up * houseHeight;
    }
    if (&goal == manager.GetCurrentMainCharacter()) {
        return goal.transform().position() + up * childHeight;
    }
    if (&goal == cart.get() && player->CartBackPosition) {
        return player->CartBackPosition->position() + up * height; // the sack lies there
    }
    return goal.transform().position() + up * height;
}

void GoalMarker::place(engine::SceneObject& goal, const engine::Camera& camera) {
    const engine::Vec2 screen = engine::Screen::sizeFor(engine());
    const engine::Vec3 world = topOf(goal);
    const std::optional<engine::Vec2> point = screenPoint(camera, world, screen);
    // The margin applies to the goal's point, not to the image, and a point exactly on it still
    // counts as on screen.
    const bool onScreen = point && glm::all(glm::greaterThanEqual(*point, engine::Vec2(edgeMargin))) &&
                          glm::all(glm::lessThanEqual(*point, screen - edgeMargin));
    if (onScreen) {
        if (marker) {
            marker->setPosition(engine::Vec3(*point + engine::Vec2(0.0f, gap), 0.0f));
            // Must follow setPosition, because keepClear measures the image where it now stands.
            keepClear(*marker, screen, kMarkerSidewaysCost);
        }
        show(true, false);
        return;
    }
    // A point in front but off screen gives its direction from the centre; one behind has no
    // usable projection.
    const engine::Vec2 fromCentre = point ? *point - screen * 0.5f : behindDirection(camera, world);
    if (edgeArrow) {
        const engine::Vec2 edge = edgePoint(fromCentre, screen, edgeMargin);
        // Zero degrees is to the right and straight up is 90, so the arrow image must be drawn
        // pointing right.
        const float degrees = glm::degrees(std::atan2(fromCentre.y, fromCentre.x));
        edgeArrow->setPosition(engine::Vec3(edge, 0.0f));
        edgeArrow->setRotation(engine::math::angleAxis(degrees, engine::math::kForward));
        // Comes after the turn, since turning changes the arrow's bounds. A cost of 1 treats
        // sideways and upright shifts alike, and the angle is kept after a shift.
        keepClear(*edgeArrow, screen, 1.0f);
    }
    show(false, true);
}

void GoalMarker::keepClear(engine::RectTransform& image, engine::Vec2 screen, float sidewaysCost) const {
    std::vector<engine::Rect> keepOut;
    for (const auto& ref : keepClearOf) {
        // HUD parts that are hidden, themselves or through a parent, do not push the image away.
        if (const engine::RectTransform* rect = ref.get(); rect && rect->object().activeInHierarchy()) {
            keepOut.push_back(pixelBounds(*rect));
        }
    }
    const engine::Vec2 shift = shiftClear(pixelBounds(image), keepOut, screen, sidewaysCost);
    if (shift != engine::Vec2(0.0f)) {
        image.setPosition(image.position() + engine::Vec3(shift, 0.0f));
    }
}

void GoalMarker::show(bool markerShown, bool arrowShown) {
    setShown(marker, markerShown);
    setShown(edgeArrow, arrowShown);
}
