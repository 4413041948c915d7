// Where the goal marker and its edge arrow stand on the screen.
#include "tests/gameplay/GameplayFixture.h"

#include "app/LevelChoice.h"
#include "characters/ThirdPersonCharacter.h"
#include "gameplay/Game_Manager.h"
#include "internal/GoalMarker.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/quaternion.hpp>

using namespace gameplaytest;
using engine::Vec2;
using engine::Vec3;

namespace {

// A lone camera at the origin, unrotated, looks along +z, so the expected points follow from the
// goal's coordinates alone.
class GoalMarkerTest : public GameplayFixture {
protected:
    GoalMarkerTest() {
        load(R"({"scene": "G", "objects": [
            {"name": "Eye", "transform": {"position": [0, 0, 0]}, "components": [{"type": "Camera"}]}]})");
        camera = &component<engine::Camera>("Eye");
    }
    engine::Camera* camera = nullptr;
    const Vec2 screen{1280.0f, 720.0f};
};

TEST_F(GoalMarkerTest, AGoalAheadFallsOnTheScreenOnItsSideAndOneBehindNowhere) {
    const auto ahead = GoalMarker::screenPoint(*camera, Vec3(0, 0, 10), screen);
    ASSERT_TRUE(ahead);
    // A goal on the camera's axis falls on the middle of the screen: 1280 / 2 and 720 / 2.
    EXPECT_NEAR(ahead->x, 640.0f, 0.01f);
    EXPECT_NEAR(ahead->y, 360.0f, 0.01f);

    const auto rightAndUp = GoalMarker::screenPoint(*camera, Vec3(2, 1, 10), screen);
    ASSERT_TRUE(rightAndUp);
    EXPECT_GT(rightAndUp->x, 640.0f) << "world right is screen right";
    EXPECT_GT(rightAndUp->y, 360.0f) << "world up is screen up (pixels count from the bottom)";

    EXPECT_FALSE(GoalMarker::screenPoint(*camera, Vec3(0, 0, -10), screen));
    // At depth zero the perspective division has no answer, so such a goal must give no point,
    // just like one behind.
    EXPECT_FALSE(GoalMarker::screenPoint(*camera, Vec3(3, 0, 0), screen)) << "level with the camera";
}

TEST_F(GoalMarkerTest, TheEdgeArrowKeepsItsMarginOnTheWayToTheGoal) {
    struct Case {
        Vec2 direction;
        Vec2 expected;
    };
    const float margin = 64.0f;
    // The arrow goes from the middle along the direction until it meets the border inset by the
    // margin. That leaves 640 - 64 = 576 px sideways and 360 - 64 = 296 px up or down. For {1, 1}
    // the 296 is used up first, giving {640 + 296, 360 + 296} = {936, 656}. The direction's length
    // does not matter, as {0, -5} shows, and a zero direction falls to the bottom middle.
    for (const Case& c : {Case{{1, 0}, {1216, 360}}, Case{{-1, 0}, {64, 360}}, Case{{0, 1}, {640, 656}},
                          Case{{0, -5}, {640, 64}}, Case{{1, 1}, {936, 656}}, Case{{0, 0}, {640, 64}}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        const Vec2 at = GoalMarker::edgePoint(c.direction, screen, margin);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
    }
    // On a tall screen the width sets the limit: 720 - 64 = 656.
    const Vec2 portrait = GoalMarker::edgePoint({1, 0}, {720, 1280}, margin);
    EXPECT_NEAR(portrait.x, 656.0f, 0.01f);
}

TEST_F(GoalMarkerTest, TheMarkerStepsTheShortestWayOutOfPlatesAndButtonsAndStaysOnTheScreen) {
    // As on a 1280x720 screen, in pixels from the lower-left corner: the goal plate at the top left,
    // the timer's bar beside it, and the run and jump buttons at the lower right.
    const engine::Rect plate{{16, 532}, {676, 104}};
    const engine::Rect timer{{400, 648}, {480, 56}};
    const engine::Rect run{{865, 156}, {170, 88}};
    const engine::Rect jump{{1055, 75}, {150, 150}};
    const std::vector<engine::Rect> keepOut{plate, timer, run, jump};
    struct Case {
        const char* what;
        engine::Rect box;
        Vec2 shift;
        float sidewaysCost = 1.0f;
    };
    // Each shift is the cheapest that clears all plates and stays on the screen. At the plate's
    // left end, going left would take only 74 px but end at x = -56, so the box goes down 80
    // instead. Between the buttons, {-25, -74} ends with its top at 156, the run button's bottom,
    // and its right side at 1055, the jump button's left.
    for (const Case& c : {
             // Edges that merely touch do not count as overlap: a box from y = 460 with height 72
             // ends at 532, just where the plate begins, and stays.
             Case{"clear of everything: stays", {{800, 300}, {72, 72}}, {0, 0}},
             Case{"over the plate's lower half: just under it", {{434, 520}, {72, 72}}, {0, -60}},
             Case{"over the plate's right end: just beside it", {{660, 560}, {72, 72}}, {32, 0}},
             Case{"at the plate's left end, where left would leave the screen: under it",
                  {{18, 540}, {72, 72}},
                  {0, -80}},
             Case{"between the run and jump buttons: around both", {{1000, 150}, {80, 80}}, {-25, -74}},
             Case{"touching the plate's edge only: stays", {{300, 460}, {72, 72}}, {0, 0}},
             Case{"near the plate's right end, aside costing three times: under it rather than beside",
                  {{640, 525}, {72, 72}},
                  {0, -65},
                  GoalMarker::kMarkerSidewaysCost},
         }) {
        SCOPED_TRACE(c.what);
        // The cost weighs sideways movement against vertical. In the last case, beside the plate
        // is 52 px away and under it 65; at three times the price the 52 counts as 156, so under
        // wins.
        const Vec2 shift = GoalMarker::shiftClear(c.box, keepOut, screen, c.sidewaysCost);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f);
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f);
    }
}

// In the game's own scene: the marker's tip stands just over what it points at (the sack, the sack
// on the cart, the delivery area), near and far, in every level; it must not float so high that it
// seems to point at the houses behind. Once Santa arrives and the child comes out, it stands over
// the child.
class GoalMarkerInTheGameTest : public GameplayFixture {
protected:
    static constexpr float kMostPixelsOver = 40.0f;

    GoalMarkerInTheGameTest() {
        engine.provide(std::make_shared<engine::Screen>(1280, 720));
        engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json");
    }

    void startLevel(int level) {
        // The level is chosen before the scene loads, so that the scene comes up with it.
        app::LevelChoice::choose(*store, level);
        engine.scenes().loadNow(1);
        ASSERT_EQ(engine.scenes().lastLoadError(), "");
        frames(2);
        Game_Manager::instance->DeactivateTimeLine(level);
        seconds(1.0);
        // Looked up again for every level, because the scene has just been loaded anew and
        // pointers from the previous level no longer serve.
        santa = engine.scenes().findFirst<ThirdPersonCharacter>();
        pointer = engine.scenes().findFirst<GoalMarker>();
        ASSERT_TRUE(santa && pointer && pointer->marker);
        // Stepping out of the plates' and buttons' way is tested above; here it would only hide
        // where the marker stands of itself.
        pointer->keepClearOf.clear();
    }

    // Santa stands `distance` metres before `goal`, facing it, and the camera catches up with him.
    void standBefore(engine::Vec3 goal, float distance) {
        engine::Transform& body = santa->object().transform();
        engine::Vec3 toward = goal - body.position();
        // Height is dropped so that he turns without tilting and the distance is measured along
        // the ground. He must not already stand straight over or under the goal, where no
        // direction is left to normalize.
        toward.y = 0.0f;
        toward = glm::normalize(toward);
        body.setRotation(engine::math::lookRotation(toward));
        // Only x and z come from the goal; his own height is kept. Coming from z = 0 to a goal at
        // z = 10 with distance 6, he ends at z = 4.
        body.setPosition(engine::Vec3(goal.x, body.position().y, goal.z) - toward * distance);
        seconds(1.5);
    }

    // The top of the sack's solid box over its origin.
    float sackHeight(const engine::SceneObject& sack) const {
        for (const engine::BoxCollider* box : sack.getComponentsInChildren<engine::BoxCollider>()) {
            // Trigger boxes only sense contact and may reach well beyond the sack, so they say
            // nothing of its height.
            if (!box->isTrigger()) {
                return box->center().y + box->size().y * 0.5f;
            }
        }
        // ASSERT macros need a function returning void; this one returns a height, so it records
        // the failure and returns 0.
        ADD_FAILURE() << sack.path() << " has no solid box";
        return 0.0f;
    }

    // The tip stands straight over `top`, at most `mostOver` pixels higher.
    void expectTipJustOver(engine::Vec3 top, const std::string& what, float mostOver = kMostPixelsOver) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(pointer->marker->object().activeInHierarchy()) << "the marker is not shown";
        // The size must be that of the screen the fixture provides, or the projected point and the
        // marker's position would not share the same pixels.
        const auto at = GoalMarker::screenPoint(*engine::Camera::main(engine.scenes()), top, {1280, 720});
        ASSERT_TRUE(at);
        const engine::Vec2 tip(pointer->marker->position());
        EXPECT_NEAR(tip.x, at->x, 1.0f) << "the tip stands beside the goal";
        // Pixels count from the bottom, so a larger y is higher: the tip may touch the top of the
        // goal but not dip below it.
        EXPECT_GE(tip.y, at->y) << "the tip hides the goal";
        EXPECT_LE(tip.y - at->y, mostOver) << "the marker floats over the goal";
    }

    ThirdPersonCharacter* santa = nullptr;
    GoalMarker* pointer = nullptr;
};

TEST_F(GoalMarkerInTheGameTest,
       TheTipStandsJustOverTheSackTheCartTheDeliveryAreaAndThenTheChildInEveryLevel) {
    // One delivery is played through in each level, and the order matters: every stage needs the
    // gift where the stage before left it.
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        startLevel(level);
        engine::SceneObject* sack = pointer->currentGoal.get();
        ASSERT_TRUE(sack);
        const float sackTop = sackHeight(*sack);
        // A copy, because the sack itself is about to be carried away from this place.
        const engine::Vec3 sackAt = sack->transform().position();
        standBefore(sackAt, 6.0f);
        expectTipJustOver(sackAt + engine::Vec3(0, sackTop, 0), "the sack, near");
        standBefore(sackAt, 22.0f);
        expectTipJustOver(sackAt + engine::Vec3(0, sackTop, 0), "the sack, far");

        standBefore(sackAt, 0.8f);
        santa->picking();
        seconds(0.6);
        ASSERT_TRUE(santa->giftInHand);
        engine::SceneObject* area = pointer->currentGoal.get();
        // Picking up the sack must move the goal on from the sack to the delivery area.
        ASSERT_TRUE(area && area != sack);
        standBefore(area->transform().position(), 9.0f);
        expectTipJustOver(area->transform().position(), "the delivery area, near");
        standBefore(area->transform().position(), 25.0f);
        expectTipJustOver(area->transform().position(), "the delivery area, far");

        engine::SceneObject& cart = *santa->cart;
        standBefore(cart.transform().position(), 2.0f);
        santa->PutItemInCart();
        seconds(0.6);
        ASSERT_TRUE(santa->giftInCart);
        // With the gift on the cart the cart becomes the goal, though the tip is expected over the
        // sack lying on it: the cart's back position plus the sack's height measured at the start.
        ASSERT_EQ(pointer->currentGoal.get(), &cart);
        standBefore(cart.transform().position(), 8.0f);
        expectTipJustOver(santa->CartBackPosition->position() + engine::Vec3(0, sackTop, 0),
                          "the sack on the cart");

        standBefore(cart.transform().position(), 2.0f);
        // The gift goes back into his hand, so that he arrives at the delivery area carrying it.
        santa->PutItemInHand();
        seconds(0.6);
        ASSERT_TRUE(santa->giftInHand);
        standBefore(area->transform().position(), 0.5f);
        // Nothing is called to bring the child out; standing in the area with the gift for this
        // long must be enough.
        seconds(3.0);
        engine::SceneObject* child = Game_Manager::instance->GetCurrentMainCharacter();
        ASSERT_TRUE(child && child->activeInHierarchy()) << "the child has not come out";
        EXPECT_EQ(pointer->currentGoal.get(), child) << "arrived, the child who takes the gift is the goal";
        standBefore(child->transform().position(), 5.0f);
        // The point given is at the child's feet, and his height is not measured, so the huge
        // limit lifts the upper bound. What remains checked is that the tip is straight above and
        // not below the feet.
        expectTipJustOver(child->transform().position(), "over the child's feet, somewhere over his head",
                          1e9f);
    }
}

} // namespace
