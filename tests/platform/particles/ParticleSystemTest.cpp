/*
 * Checks particle systems through what they report: sprites, living count and elapsed time. Time
 * reaches a system in two ways, by engine frames that advance the whole scene or by advanceTime()
 * on one system, and the expected values are worked out by hand from rate, lifetime, speed and
 * gravity. The tests cover repeatability by seed, births and deaths, starting shapes and motion,
 * following the camera, and restarting when the object is switched on.
 */
#include "platform/particles/ParticleSystem.h"
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

using namespace enginetest;
using engine::ParticleSprite;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystem& system(const std::string& name = "Emitter") {
        auto& made = engine.scenes().createObject(name).addComponent<ParticleSystem>();
        return made;
    }
    // Compares in order, so equal particles must also come in the same sequence. The size check is
    // fatal to this helper and keeps the loop from reading past the shorter list.
    static void expectSame(const std::vector<ParticleSprite>& a, const std::vector<ParticleSprite>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(glm::distance(a[i].position, b[i].position), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(a[i].size, b[i].size, 1e-6f) << i;
            EXPECT_NEAR(a[i].color.a, b[i].color.a, 1e-5f) << i;
        }
    }
};

// All three systems share the scene, so the same frames advance them equally; they differ in seed
// and in how often sprites() is called.
TEST_F(ParticleSystemTest, ASeedGivesTheSameParticlesHoweverOftenTheyWereLookedAtAndAnotherSeedOthers) {
    auto setUp = [](ParticleSystem& s, std::int64_t seed) {
        s.seed = seed;
        s.shape = "sphere";
        s.radius = 2.0f;
        s.rate = 40.0f;
        s.lifetime = {0.5f, 1.5f};
        s.startSpeed = {0.5f, 3.0f};
        s.gravity = {0.0f, -2.0f, 0.0f};
        s.sway = 0.2f;
    };
    ParticleSystem& watched = system("Watched");
    ParticleSystem& unwatched = system("Unwatched");
    ParticleSystem& other = system("Other");
    setUp(watched, 7);
    setUp(unwatched, 7);
    setUp(other, 8);
    for (int i = 0; i < 150; ++i) {
        frames(1);
        // The result is dropped on purpose: what matters is that asking does not disturb the later
        // particles.
        watched.sprites(); // the renderer asks every frame
    }
    const std::vector<ParticleSprite> seen = watched.sprites();
    // 150 frames of 1/60 s make 2.5 s.
    EXPECT_NEAR(watched.elapsed(), 2.5f, 1e-4f);
    // Each particle lives at least 0.5 s, so at 40 a second the newest 20 or so are all alive,
    // with some older ones besides.
    EXPECT_GT(seen.size(), 20u);
    expectSame(seen, unwatched.sprites());

    const std::vector<ParticleSprite> others = other.sprites();
    ASSERT_FALSE(others.empty());
    EXPECT_GT(glm::distance(others[0].position, seen[0].position), 1e-3f);
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheRateAndInBurstsAndDieAtTheEndOfTheirLife) {
    const struct {
        const char* name;
        float rate;
        // Each burst is a time in seconds and a number of particles.
        std::vector<Vec2> bursts;
        bool looping;
        float seconds;
        std::size_t living;
    } cases[] = {
        {"rate, one-second lives, after 3 s", 10.0f, {}, true, 3.05f, 10},
        {"a burst at 0.5 s, just after it", 0.0f, {{0.5f, 30}}, false, 0.6f, 30},
        {"the burst's particles have died", 0.0f, {{0.5f, 30}}, false, 1.6f, 0},
        {"a looping burst comes again each 2 s", 0.0f, {{0.5f, 30}}, true, 2.6f, 30},
        {"the last born before the duration live on", 10.0f, {}, false, 2.55f, 4},
        {"no births after the duration without looping", 10.0f, {}, false, 3.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& s = system(c.name);
        s.rate = c.rate;
        s.bursts = c.bursts;
        s.looping = c.looping;
        s.duration = 2.0f;
        s.lifetime = {1.0f, 1.0f};
        s.advanceTime(c.seconds);
        EXPECT_EQ(s.living(), c.living);
    }
}

// The limits for the box are half its size on each side of the emitter: 4, 1 and 6 give 2, 0.5 and
// 3. No start speed is given, so the particles are still where they were born.
TEST_F(ParticleSystemTest, ParticlesStartInTheirShapeAndFlyAsItSays) {
    ParticleSystem& box = system("Box");
    box.shape = "box";
    box.boxSize = {4.0f, 1.0f, 6.0f};
    box.startSpeed = {0.0f, 0.0f};
    box.rate = 200.0f;
    box.lifetime = {5.0f, 5.0f};
    box.transform().setPosition({10.0f, 5.0f, 0.0f});
    box.advanceTime(1.0f);
    for (const ParticleSprite& p : box.sprites()) {
        EXPECT_LE(std::abs(p.position.x - 10.0f), 2.0f);
        EXPECT_LE(std::abs(p.position.y - 5.0f), 0.5f);
        EXPECT_LE(std::abs(p.position.z), 3.0f);
    }

    // Straight up from a point, falling back under gravity: after 1 s at 4 u/s with g = -2, 3 units up.
    ParticleSystem& fountain = system("Fountain");
    fountain.rate = 0.0f;
    fountain.bursts = {{0.0f, 5}};
    fountain.startSpeed = {4.0f, 4.0f};
    fountain.gravity = {0.0f, -2.0f, 0.0f};
    // A life of 2 s puts the check at 1 s exactly halfway, where a size running from 1 to 0 has
    // halved the starting 0.2 to 0.1.
    fountain.lifetime = {2.0f, 2.0f};
    fountain.fade = {0.0f, 0.0f};
    fountain.startSize = {0.2f, 0.2f};
    fountain.sizeOverLife = {1.0f, 0.0f};
    fountain.advanceTime(1.0f);
    const std::vector<ParticleSprite> up = fountain.sprites();
    ASSERT_EQ(up.size(), 5u);
    for (const ParticleSprite& p : up) {
        EXPECT_NEAR(p.position.y, 3.0f, 1e-4f);
        EXPECT_NEAR(p.size, 0.1f, 1e-5f) << "half its life, half its size";
        EXPECT_NEAR(p.color.a, 1.0f, 1e-5f);
    }
}

// The parent's 480 units along x must not count: the flakes are expected around the camera, at x =
// 100, and at height 2 + 8 = 10, the camera's height plus the local offset. The box has no height,
// so that value is exact.
TEST_F(ParticleSystemTest, SnowFollowsTheCameraAndSwitchingTheObjectOnStartsAfresh) {
    auto& cameraObject = engine.scenes().createObject("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<engine::Camera>();
    cameraObject.transform().setPosition({100.0f, 2.0f, -50.0f});
    auto& level = engine.scenes().createObject("Level");
    level.transform().setPosition({480.0f, 0.0f, 0.0f});
    ParticleSystem& snow = system("Snow");
    snow.object().setParent(&level, false);
    snow.followCamera = true;
    snow.shape = "box";
    snow.boxSize = {10.0f, 0.0f, 10.0f};
    snow.transform().setLocalPosition({0.0f, 8.0f, 0.0f});
    snow.startSpeed = {0.0f, 0.0f};
    snow.rate = 50.0f;
    frames(30);
    const std::vector<ParticleSprite> flakes = snow.sprites();
    ASSERT_FALSE(flakes.empty());
    for (const ParticleSprite& p : flakes) {
        EXPECT_NEAR(p.position.y, 10.0f, 1e-4f);
        EXPECT_LE(std::abs(p.position.x - 100.0f), 5.0f);
    }

    snow.object().setActive(false);
    snow.object().setActive(true);
    EXPECT_EQ(snow.elapsed(), 0.0f);
    EXPECT_EQ(snow.living(), 0u) << "the earlier flakes are gone";
    // One frame is 1/60 s, about 0.017 s, while the second flake at 50 a second is due at 0.02 s.
    frames(1);
    EXPECT_EQ(snow.living(), 1u) << "the flake born at time 0";
}

} // namespace
