/*
 * Small scene files written to a temporary folder are loaded through SceneLoader, and the audio
 * components that come out are compared with what the file said. Loading, dumping and calling by
 * name go through the components' type information, so these tests cover the link between the file
 * and AudioSource or AudioListener rather than the sound itself. A clip field that cannot be
 * resolved has to end the load with an error that names the file, the place in it and the reason.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/SceneLoader.h"

#include "../engine/TempDir.h"

using namespace audiotest;
using engine::AudioListener;
using engine::AudioSource;

namespace {

class AudioSceneFile : public AudioTest {
protected:
    // Wraps component JSON in a scene with one object, so the first component sits at
    // /objects/0/components/0 on "Speaker". The error test below spells out that place and name
    // and must change with this text.
    std::filesystem::path write(const std::string& components) {
        return dir.write("scene.json", R"({"scene": "S", "objects": [{"name": "Speaker", "components": [)" +
                                           components + "]}]}");
    }
    enginetest::TempDir dir;
};

TEST_F(AudioSceneFile, ReadsSourceAndListenerFieldsAndWritesTheClipByName) {
    engine::SceneLoader loader(engine);
    auto scene = loader.load(write(R"({"type": "AudioSource", "clip": "coin", "volume": 2.5, "pitch": 1.5,
                                       "loop": true, "playOnCreate": true},
                                      {"type": "AudioListener", "enabled": false})"));
    engine::SceneObject& speaker = *scene->find("Speaker");
    AudioSource& source = *speaker.getComponent<AudioSource>();
    EXPECT_EQ(source.clip().name(), "coin");
    // The file asks for 2.5; volume is held to at most 1, while pitch 1.5 lies within its range
    // and comes through unchanged.
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(source.pitch(), 1.5f);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.playOnCreate());
    EXPECT_FALSE(speaker.getComponent<AudioListener>()->enabled());

    // The dump gives the clip by name and the volume as the source holds it, 1.0, not the 2.5 from
    // the file.
    const engine::Json dump = source.typeInfo()->dump(source);
    EXPECT_EQ(dump["clip"], "coin");
    EXPECT_EQ(dump["volume"], 1.0);
}

TEST_F(AudioSceneFile, PlayAndStopCanBeCalledByName) {
    AudioSource& speaker = source();
    // A clip has to be set first, because play without one starts nothing.
    speaker.setClip(clipOf(1.0));
    speaker.typeInfo()->call(speaker, "play");
    EXPECT_TRUE(speaker.isPlaying());
    speaker.typeInfo()->call(speaker, "stop");
    EXPECT_FALSE(speaker.isPlaying());
}

struct BrokenClip {
    const char* value;
    const char* message;
};

class BrokenClipField : public AudioSceneFile, public ::testing::WithParamInterface<BrokenClip> {};

TEST_P(BrokenClipField, StopsTheLoadNamingThePlaceAndTheProblem) {
    engine::SceneLoader loader(engine);
    const auto file = write(std::string(R"({"type": "AudioSource", "clip": )") + GetParam().value + "}");
    try {
        loader.load(file);
        // Reached when the load raised nothing. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "loaded a clip field holding " << GetParam().value;
    } catch (const engine::SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string() + ": /objects/0/components/0/clip (AudioSource on \"Speaker\""),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BrokenClipField,
    ::testing::Values(BrokenClip{R"("jingle")", R"(no audio clip named "jingle" (the clips: bells, button_click, cart_loop, coin, countdown_warning, fail, level_music, menu_music, )"},
                      BrokenClip{"3", "expected a clip name or null, got the number 3"}));

} // namespace
