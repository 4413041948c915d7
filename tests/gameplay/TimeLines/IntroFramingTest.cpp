// Each intro's dialogue shot as a player sees it, in the game's own gameplay scene: while Jack asks
// and while his mother answers, both heads are in the intro camera's frame, above the caption plate
// and large enough that the two are seen from about the waist up, both are turned toward the camera
// far enough that their faces show (a three-quarter view or more), and the shop they look at is in
// the frame too, on a phone on its side, a nearly square screen and a phone held upright. And the
// camera comes into that shot without swinging round when Jack turns to the shop.

#include "tests/gameplay/GameplayFixture.h"

#include "TimeLines/internal/IntroDirector.h"
#include "TimeLines/internal/typewriterUI.h"
#include "app/LayoutReport.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextGraphic.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using namespace gameplaytest;
using engine::Vec2;
using engine::Vec3;

namespace {

// The cosine of the angle between where a speaker faces and the way to the camera: 0.5 is a face
// seen 60 degrees off straight on, a little past a three-quarter view.
constexpr float kLeastFacing = 0.5f;
constexpr float kEdgeMargin = 8.0f; // pixels a head keeps from the frame's edge
// A head (chin to crown) at least this share of the screen's width tall: the two are seen from the
// waist or the hips up, not as whole figures beside the shop (those were about 0.055). The intro
// camera keeps the width of its frame on every shape, so the width is the measure on all of them.
constexpr float kLeastHead = 0.075f;
// How the camera may move from one 1/60 s frame to the next while Jack walks to his stop and the
// shot settles: degrees turned, and the change of that turn and of the distance travelled.
constexpr float kMostTurn = 1.0f;
constexpr float kMostTurnChange = 0.25f;
constexpr float kMostTravelChange = 0.01f; // metres

struct Speaker {
    const char* who;
    std::string path;
    float chin; // metres over the feet
    float top;
};

struct Shape {
    int width, height;
};

class IntroCameraTest : public GameplayFixture {
protected:
    explicit IntroCameraTest(Shape shape = {1280, 720}) : shape_(shape) {
        engine.provide(std::make_shared<engine::Screen>(shape_.width, shape_.height));
        engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json");
    }

    void startIntro(int level) {
        app::LevelChoice::choose(*store, level);
        engine.scenes().loadNow(1);
        ASSERT_EQ(engine.scenes().lastLoadError(), "");
        frames(2);
        Game_Manager& manager = *Game_Manager::instance;
        director = manager.TimeLines.at(level)->getComponent<IntroDirector>();
        camera = manager.TimeLineCameras.at(level)->getComponent<engine::Camera>();
        ASSERT_TRUE(director && camera);
    }

    // Plays until the caption shows `text` and has been typed out whole: set, then typed from the
    // next frame on, then whole again.
    void untilTyped(const std::string& text) {
        engine::TextGraphic& caption = *director->TimeLineDiscription;
        auto* typewriter = caption.object().getComponent<typewriterUI>();
        bool set = false;
        bool typing = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            set = set || caption.text == text;
            typing = typing || (set && typewriter->isWriting);
            if (typing && caption.text == text && !typewriter->isWriting) {
                return;
            }
            frames(1);
        }
        FAIL() << "the caption never showed \"" << text << "\"";
    }

    // Where a point of the world falls on the screen, in pixels from the lower-left corner.
    std::optional<Vec2> onScreen(Vec3 point) const {
        const Vec2 size(static_cast<float>(shape_.width), static_cast<float>(shape_.height));
        const glm::vec4 clip =
            camera->projectionMatrix(size.x / size.y) * camera->viewMatrix() * glm::vec4(point, 1.0f);
        if (clip.w <= 0.0f) {
            return std::nullopt;
        }
        return Vec2((clip.x / clip.w * 0.5f + 0.5f) * size.x, (clip.y / clip.w * 0.5f + 0.5f) * size.y);
    }

    float captionPlateTop() {
        const engine::Json report = app::LayoutReport::describe(engine);
        for (const engine::Json& graphic : report["graphics"]) {
            if (graphic["path"] == "Canvas/Screens/Intro/CaptionPlate") {
                return graphic["box"][3].get<float>();
            }
        }
        ADD_FAILURE() << "no caption plate in sight";
        return 0.0f;
    }

    void expectFramed(const Speaker& speaker) {
        SCOPED_TRACE(speaker.who);
        const engine::Transform& body = object(speaker.path).transform();
        const float width = static_cast<float>(shape_.width);
        const float height = static_cast<float>(shape_.height);
        const float plateTop = captionPlateTop();
        std::optional<Vec2> chin;
        for (float rise : {speaker.chin, speaker.top}) {
            const Vec3 point = body.position() + Vec3(0.0f, rise, 0.0f);
            const std::optional<Vec2> at = onScreen(point);
            ASSERT_TRUE(at) << "behind the camera";
            if (!chin) {
                chin = at;
            } else {
                EXPECT_GE((at->y - chin->y) / width, kLeastHead)
                    << "the head is " << at->y - chin->y << " px tall on a " << width << " px wide screen";
            }
            EXPECT_TRUE(at->x >= kEdgeMargin && at->x <= width - kEdgeMargin && at->y <= height - kEdgeMargin)
                << "the head leaves the frame: (" << at->x << ", " << at->y << ") on " << width << "x"
                << height;
            EXPECT_GE(at->y, plateTop) << "the caption plate hides the face";
        }
        Vec3 toCamera = camera->transform().position() - body.position();
        Vec3 forward = body.forward();
        toCamera.y = forward.y = 0.0f;
        const float facing = glm::dot(glm::normalize(forward), glm::normalize(toCamera));
        EXPECT_GE(facing, kLeastFacing) << "seen from behind or side on: " << facing;
    }

    void expectShotFramed() {
        expectFramed({"Jack", director->Boy->object().path(), 0.75f, 1.1f});
        expectFramed({"his mother", director->Women->object().path(), 1.35f, 1.74f});
        const std::optional<Vec2> shop = onScreen(director->giftshop->position() + Vec3(0.0f, 1.2f, 0.0f));
        ASSERT_TRUE(shop) << "the shop is behind the camera";
        EXPECT_TRUE(shop->x >= 0.0f && shop->x <= static_cast<float>(shape_.width) && shop->y >= 0.0f &&
                    shop->y <= static_cast<float>(shape_.height))
            << "the shop's window is out of the frame: (" << shop->x << ", " << shop->y << ")";
    }

    const Shape shape_;
    IntroDirector* director = nullptr;
    engine::Camera* camera = nullptr;
};

class IntroFramingTest : public testing::WithParamInterface<Shape>, public IntroCameraTest {
protected:
    IntroFramingTest() : IntroCameraTest(GetParam()) {}
};

TEST_P(IntroFramingTest, BothSpeakersFaceTheCameraWithTheShopInSightWhileJackAsksAndIsRefused) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("intro " + std::to_string(level + 1));
        startIntro(level);
        const IntroScript& script = director->script();
        const auto captionOf = [&](std::size_t step) {
            for (std::size_t i = step; i < script.boyStop.size(); ++i) {
                if (!script.boyStop[i].caption.empty()) {
                    return script.boyStop[i].caption;
                }
            }
            return std::string();
        };
        const std::string ask = captionOf(0);
        const std::string refusal = captionOf(1);
        untilTyped(ask);
        expectShotFramed();
        untilTyped(refusal);
        expectShotFramed();
    }
}

// From the intro's start until the refusal is typed, through the moment Jack reaches his stop and
// turns to the shop, the camera moves as if carried: it never swings round in a few frames, and
// its turning and travel speed up and slow down gradually instead of jumping.
TEST_F(IntroCameraTest, EasesIntoTheDialogueShotWithoutSwingingRound) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("intro " + std::to_string(level + 1));
        startIntro(level);
        const std::string refusal = director->script().boyStop.at(1).caption;
        const engine::Transform& view = camera->transform();
        Vec3 forward = view.forward();
        Vec3 position = view.position();
        float turn = 0.0f;
        Vec3 travel(0.0f);
        float mostTurn = 0.0f;
        float mostTurnChange = 0.0f;
        float mostTravelChange = 0.0f;
        for (int frame = 0; frame < 60 * 60 && director->TimeLineDiscription->text != refusal; ++frame) {
            frames(1);
            const float nowTurn =
                glm::degrees(std::acos(std::clamp(glm::dot(forward, view.forward()), -1.0f, 1.0f)));
            const Vec3 nowTravel = view.position() - position;
            if (frame > 0) {
                mostTurn = std::max(mostTurn, nowTurn);
                mostTurnChange = std::max(mostTurnChange, std::abs(nowTurn - turn));
                mostTravelChange = std::max(mostTravelChange, glm::length(nowTravel - travel));
            }
            turn = nowTurn;
            travel = nowTravel;
            forward = view.forward();
            position = view.position();
        }
        EXPECT_LE(mostTurn, kMostTurn) << "degrees in one frame";
        EXPECT_LE(mostTurnChange, kMostTurnChange) << "degrees per frame, from one frame to the next";
        EXPECT_LE(mostTravelChange, kMostTravelChange) << "metres per frame, from one frame to the next";
    }
}

std::string shapeName(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, IntroFramingTest,
                         testing::Values(Shape{1280, 720}, Shape{900, 700}, Shape{720, 1280}), shapeName);

} // namespace
