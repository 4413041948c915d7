/*
 * Checks that a repeating sound stays silent until the intro is over and then plays at a fixed
 * interval, by running six seconds frame by frame and noting when a new one-shot starts.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "gameplay/Game_Manager.h"
#include "platform/audio/AudioSource.h"

using namespace gameplaytest;

namespace {

TEST_F(GameplayFixture, ARepeatingSoundWaitsForTheIntroToEndThenPlaysEveryInterval) {
    load(R"({"scene": "P", "objects": [
        {"name": "GM", "components": [{"type": "Game_Manager", "screens": [], "TimeBar": "Bar",
                                       "SkipButton": "Bar", "MainCamera": "Bar", "HUDCanvas": "Bar"}]},
        {"name": "Bar", "components": [{"type": "Image"}]},
        {"name": "Chimes", "components": [{"type": "AudioSource"},
            {"type": "PlayAudioAfterInterval", "audioClip": "coin", "interval": 2, "audioSource": "."}]}]})");
    auto& source = component<engine::AudioSource>("Chimes");
    std::vector<double> playedAt;
    std::size_t before = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        if (i == 60) {
            Game_Manager::instance->showScreen(0); // the intro is over
        }
        frames(1);
        // A rise in the number of one-shots marks a new play. The earlier count is refreshed every
        // frame, so a clip that ends lowers the mark and the next play is noticed. With the intro
        // ending at 1 s, plays fall at 1, 3 and 5 s; the next, at 7 s, is past the end.
        if (source.playingOneShots() > before) {
            playedAt.push_back(engine.time().time());
        }
        before = source.playingOneShots();
    }
    ASSERT_EQ(playedAt.size(), 3u);
    EXPECT_NEAR(playedAt[0], 1.0, 0.1);
    EXPECT_NEAR(playedAt[1], 3.0, 0.1);
    EXPECT_NEAR(playedAt[2], 5.0, 0.1);
}

} // namespace
