/*
 * Checks two overlay fades by switching their object on and sampling the image's alpha frame by
 * frame. One starts black and clears, the other rises to black first; both switch their object off
 * at the end.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "gameplay/fadeInOut.h"
#include "platform/ui/Image.h"

using namespace gameplaytest;

namespace {

class FadeTest : public GameplayFixture {
protected:
    void overlay(const std::string& type) {
        load(R"({"scene": "F", "objects": [{"name": "Fade", "active": false, "components": [
            {"type": "Image", "color": [1, 1, 1, 0]}, {"type": ")" +
             type + R"(", "TimeToChange": 2}]}]})");
    }
    float alpha() { return component<engine::Image>("Fade").color.a; }
    bool on() { return object("Fade").activeSelf(); }
};

TEST_F(FadeTest, SwitchedOnTheOverlayIsBlackAtOnceAndClearAfterHalfItsTime) {
    overlay("fadeInOut");
    // The second round shows that a finished fade starts afresh when it is switched on again.
    for (int round = 0; round < 2; ++round) {
        object("Fade").setActive(true);
        frames(1);
        EXPECT_GE(alpha(), 0.95f) << "round " << round;
        EXPECT_EQ(component<engine::Image>("Fade").color.r, 0.0f);
        // With the frame already run this makes 0.5 s. The fade lasts 1 s, half of TimeToChange,
        // so alpha is halfway down.
        seconds(0.5 - 1.0 / 60);
        EXPECT_NEAR(alpha(), 0.5f, 0.04f);
        object("Fade").setActive(true); // already on: the running fade goes on
        int framesLeft = 0;
        while (on() && framesLeft < 120) {
            frames(1);
            ++framesLeft;
        }
        // The remaining 0.5 s is 30 frames, and one more switches the object off. The cap of 120
        // above ends the loop if it stays on.
        EXPECT_NEAR(framesLeft, 31, 3) << "off after about 1 s in all, round " << round;
    }
}

TEST_F(FadeTest, TheOtherFadeRisesToBlackFirstAndThenClears) {
    overlay("Useless_fadeInOut");
    object("Fade").setActive(true);
    frames(1);
    EXPECT_LT(alpha(), 0.05f);
    // TimeToChange is 2 s here as well: black at about 1 s, off after about 2 s.
    seconds(1);
    EXPECT_GE(alpha(), 0.95f);
    seconds(1);
    EXPECT_FALSE(on());
}

} // namespace
