/*
 * Runs audio sources through engine frames and checks what reaches the output, which here is a
 * recording of the voices now playing and whether sound is heard. Tests act on sources, listeners,
 * the app state or the scene, usually run a frame so that the module can pass the change on, then
 * read the recording. Voices are kept in a map ordered by id, so begin() is the one started first.
 * App state changes and shutdown are checked without a frame in between, because they must take
 * effect at once.
 */
#include "AudioFixture.h"

#include "internal/ClipLibrary.h"
#include "platform/audio/AudioListener.h"

#include "../engine/TempDir.h"

using namespace audiotest;
using engine::AudioListener;
using engine::AudioSource;
using engine::VoiceSettings;

namespace {

TEST_F(AudioTest, EachSoundGetsItsOwnVoiceThatFollowsTheSourceVolumeAndPitch) {
    AudioSource& music = source();
    music.setClip(clipOf(10.0, "music"));
    music.setLoop(true);
    music.setVolume(0.8f);
    music.play();
    music.playOneShot(clipOf(1.0, "warning"), 0.5f);
    frames(1);
    // Stops the test if a voice is missing, since the lines below dereference begin() and
    // rbegin().
    ASSERT_EQ(output.playing.size(), 2u);
    EXPECT_EQ(output.playing.begin()->second.clip, "music");
    EXPECT_EQ(output.playing.begin()->second.settings, (VoiceSettings{0.8f, 1.0f, true}));
    // The one-shot's gain is its own volume times the source's: 0.5 x 0.8 = 0.4. It does not take
    // over the source's looping.
    EXPECT_EQ(output.playing.rbegin()->second.settings, (VoiceSettings{0.4f, 1.0f, false}));

    // The music falls silent on a results screen, and the warning played through it with it.
    music.setVolume(0.0f);
    music.setPitch(2.0f);
    frames(1);
    EXPECT_EQ(output.gains(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(output.playing.rbegin()->second.settings.pitch, 2.0f);

    music.stop();
    frames(1);
    EXPECT_TRUE(output.playing.empty());
    // Still the two original starts: the new volume and pitch changed the running voices and did
    // not restart them.
    EXPECT_EQ(output.starts, 2);
}

TEST_F(AudioTest, ASoundThatEndsOrIsRemovedLeavesTheOutput) {
    AudioSource& click = source("Click");
    click.setClip(clipOf(0.1));
    click.play();
    AudioSource& cart = source("Cart");
    cart.setClip(clipOf(1.0));
    cart.setLoop(true);
    cart.play();
    frames(1);
    EXPECT_EQ(output.playing.size(), 2u);

    framesUntil([&] { return !click.isPlaying(); });
    // The source has just finished, and this frame lets the module take its voice off the output
    // before the count.
    frames(1);
    EXPECT_EQ(output.playing.size(), 1u);

    // The cart's clip loops and would not end by itself, so its voice can only go because the
    // object does.
    cart.object().destroy();
    frames(1);
    EXPECT_TRUE(output.playing.empty());
}

TEST_F(AudioTest, SoundIsHeardWhileAListenerIsOnAndTheAppIsInFront) {
    frames(1);
    // heard is an optional, so this also fails if the output was never told anything.
    EXPECT_EQ(output.heard, false) << "heard with no listener";

    AudioListener& mainEars = engine.scenes().createObject("MainCamera").addComponent<AudioListener>();
    engine::SceneObject& introCamera = engine.scenes().createObject("IntroCamera");
    introCamera.setActive(false);
    introCamera.addComponent<AudioListener>();
    frames(1);
    EXPECT_EQ(output.heard, true);

    // The intro hands the ears over: the main camera's listener goes off, the intro camera comes on.
    mainEars.setEnabled(false);
    frames(1);
    // The intro camera has a listener already, but its object is inactive, so it does not count.
    EXPECT_EQ(output.heard, false);
    introCamera.setActive(true);
    frames(1);
    EXPECT_EQ(output.heard, true);

    engine.notifyAppState(true);
    EXPECT_EQ(output.heard, false);
    engine.notifyAppState(false);
    EXPECT_EQ(output.heard, true);
}

TEST_F(AudioTest, InTheBackgroundEveryVoiceHoldsWhereItIsAndGoesOnFromThereWhenTheAppIsBack) {
    engine.scenes().createObject("MainCamera").addComponent<AudioListener>();
    AudioSource& warning = source();
    warning.setClip(clipOf(1.0));
    warning.play();
    // 30 frames at 60 per second play 0.5 s of the 1 s clip.
    frames(30);
    engine.notifyAppState(true);
    EXPECT_EQ(output.heard, false);
    ASSERT_EQ(output.playing.size(), 1u);
    EXPECT_EQ(output.playing.begin()->second.settings.pitch, 0.0f) << "held at once";
    // 2 s, four times what is left of the clip, so it would have ended here if its time had gone
    // on.
    frames(120); // an ad plays over the game
    EXPECT_TRUE(warning.isPlaying()) << "half of the clip is still to come";
    engine.notifyAppState(false);
    EXPECT_EQ(output.playing.begin()->second.settings.pitch, 1.0f);
    // Exactly the other 30 frames remain, so the pause neither used up nor repeated any of the
    // clip.
    EXPECT_EQ(framesUntil([&] { return !warning.isPlaying(); }), 30);
}

TEST_F(AudioTest, ShutdownStopsEverySound) {
    AudioSource& music = source();
    music.setClip(clipOf(10.0));
    music.play();
    frames(1);
    engine.shutdown();
    // Can be read after shutdown because the fixture owns the recording, not the output that
    // writes to it.
    EXPECT_TRUE(output.playing.empty());
}

TEST_F(AudioTest, ASceneLoadStopsTheSoundsOfTheOldSceneButNotOfObjectsKeptAcrossLoads) {
    enginetest::TempDir dir;
    auto musicScene = [](const std::string& name, const std::string& clip) {
        return R"({"scene": ")" + name + R"(", "objects": [{"name": "Music", "components": [
            {"type": "AudioSource", "clip": ")" +
               clip + R"(", "loop": true, "playOnCreate": true}]}]})";
    };
    dir.write("menu.json", musicScene("Menu", "menu_music"));
    dir.write("level.json", musicScene("Level", "level_music"));
    dir.write("build.json", R"({"scenes": [{"name": "Menu", "file": "menu.json"},
                                           {"name": "Level", "file": "level.json"}]})");
    engine.scenes().loadBuildList(dir.path() / "build.json");
    engine.scenes().loadNow(0);
    engine::SceneObject& kept = engine.scenes().createObject("Ads");
    AudioSource& jingle = kept.addComponent<AudioSource>();
    // Taken from the shared library so that the clip carries the name "bells", which the final
    // list looks for.
    jingle.setClip(engine::ClipLibrary::shared().find("bells"));
    jingle.setLoop(true);
    jingle.play();
    engine.scenes().keepAcrossLoads(kept);
    frames(1);
    ASSERT_EQ(output.playing.size(), 2u);
    EXPECT_EQ(output.playing.begin()->second.clip, "menu_music");

    engine.scenes().loadScene(1);
    // The requested load is carried out in this frame, unlike loadNow above, which needs none.
    frames(1);
    std::vector<std::string> clips;
    for (const auto& entry : output.playing) {
        clips.push_back(entry.second.clip);
    }
    // "bells" comes first because its voice is older than the one the new scene started, and
    // "menu_music" has gone with its scene.
    EXPECT_EQ(clips, (std::vector<std::string>{"bells", "level_music"}));
    EXPECT_TRUE(jingle.isPlaying());
}

} // namespace
