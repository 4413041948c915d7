/*
 * Counts footstep sounds while Santa walks, stands and is moved by hand. The count comes from
 * watching, frame by frame, how many one-shots the steps source is playing, and is compared with
 * the distance covered.
 */
#include "SantaFixture.h"

#include "platform/audio/AudioSource.h"

namespace {

class FootstepsTest : public charactertest::SantaFixture {
protected:
    // Steps heard over `frames` frames: each one-shot that starts where none was playing.
    int stepsOver(int frames) {
        auto& steps = component<engine::AudioSource>("Sounds/Steps");
        int heard = 0;
        std::size_t before = steps.playingOneShots();
        for (int i = 0; i < frames; ++i) {
            // The parameter hides the fixture's frames(), hence this->.
            this->frames(1);
            const std::size_t now = steps.playingOneShots();
            // Only rises count; a sound that ends lowers the number but takes nothing from the
            // steps heard.
            heard += now > before ? static_cast<int>(now - before) : 0;
            before = now;
        }
        return heard;
    }
};

TEST_F(FootstepsTest, OneStepForEveryStrideWalkedAndNoneStandingStill) {
    startLevel();
    EXPECT_EQ(stepsOver(60), 0) << "standing";
    hold(0, 1);
    seconds(0.5); // up to speed
    const float from = at("Santa").position().z;
    const int heard = stepsOver(120);
    const float walked = at("Santa").position().z - from;
    // One step per 0.8 m: 8 m gives 10, give or take one because counting may begin and end
    // mid-stride.
    EXPECT_NEAR(heard, walked / 0.8f, 1.0) << "walked " << walked << " m";
    hold(0, 0);
    seconds(0.5);
    EXPECT_EQ(stepsOver(60), 0) << "stopped";
}

TEST_F(FootstepsTest, BeingPutDownElsewhereIsNoStep) {
    startLevel();
    seconds(0.5);
    teleport({10.0f, 0.0f, 10.0f});
    EXPECT_EQ(stepsOver(30), 0);
}

} // namespace
