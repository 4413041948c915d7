// At every level's start the play camera's first view shows Santa's cart whole, in the open part of
// the screen: not behind a thumb's button, the stick, the pause button or the ad banner, on the
// phone lying down and held upright alike.

#include "tests/menu/MenuFixture.h"

#include "app/LayoutReport.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "platform/engine/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kLevels = 6;
const std::string kAdNetworkBanner = "TestBanner/";

struct Box {
    Vec2 low{1e9f};
    Vec2 high{-1e9f};
    bool overlaps(const Box& o) const {
        return glm::all(glm::lessThan(glm::max(low, o.low), glm::min(high, o.high)));
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.low.x << ", " << box.low.y << ", " << box.high.x << ", " << box.high.y << "]";
}

struct Shape {
    int width, height;
};

class LevelStartViewTest : public menutest::MenuFixture {
protected:
    LevelStartViewTest() {
        engine.provide(screen);
        engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json");
    }

    void startLevel(int level) {
        app::LevelChoice::choose(*store, level);
        engine.scenes().loadNow(1);
        play(0.1);
        Game_Manager::instance->DeactivateTimeLine(level);
        play(4.0); // the play camera comes round from where the scene put it and settles behind Santa
    }

    // The cart's body (its collider's bounds) as the main camera shows it, in pixels from the lower
    // left corner, like the layout report's boxes.
    Box cartOnScreen(Vec2 size) {
        const engine::SceneObject& cart = object("Cart");
        const auto& body = *cart.getComponent<engine::CapsuleCollider>();
        Vec3 half(body.radius());
        half[static_cast<int>(body.direction())] = body.height() / 2.0f;
        const engine::Camera& camera = *engine::Camera::main(engine.scenes());
        const glm::mat4 view = camera.projectionMatrix(size.x / size.y) * camera.viewMatrix();
        Box box;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const glm::vec4 clip =
                view * glm::vec4(cart.transform().transformPoint(body.center() + sign * half), 1);
            const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
            box.low = glm::min(box.low, pixel);
            box.high = glm::max(box.high, pixel);
        }
        return box;
    }

    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1280, 720);
};

TEST_F(LevelStartViewTest, TheCartStandsInSightClearOfTheButtonsAtEveryLevelsStart) {
    reachability->setReachable(false); // no interstitial over the start
    for (const Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
        screen->resize(shape.width, shape.height);
        const Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
        for (int level = 0; level < kLevels; ++level) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level + 1 << " at " << shape.width << "x" << shape.height);
            startLevel(level);
            const Box cart = cartOnScreen(size);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(cart.low, Vec2(0))) &&
                        glm::all(glm::lessThanEqual(cart.high, size)))
                << "the cart leaves the screen: " << cart;
            const engine::Json report = app::LayoutReport::describe(engine);
            int buttons = 0;
            for (const engine::Json& graphic : report["graphics"]) {
                const std::string path = graphic["path"].get<std::string>();
                const bool target = graphic.value("touch", false) && !graphic["covered"].get<bool>();
                if (!target && !path.starts_with(kAdNetworkBanner)) {
                    continue;
                }
                buttons += target;
                const engine::Json& b = graphic["box"];
                const Box over{{b[0].get<float>(), b[1].get<float>()},
                               {b[2].get<float>(), b[3].get<float>()}};
                EXPECT_FALSE(cart.overlaps(over))
                    << "the cart " << cart << " stands behind " << path << " " << over;
            }
            EXPECT_GE(buttons, 3) << "the stick, jump and run buttons are looked at";
        }
    }
}

} // namespace
