// The worked example of scenes/README.md loads and does what the page says it does.

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/gameplay/GameplayFixture.h"

#include <fstream>
#include <map>

namespace {

// The page's code blocks opened with "```json file=NAME", by name.
std::map<std::string, std::string> exampleFiles(const std::filesystem::path& page) {
    const std::string marker = "```json file=";
    std::map<std::string, std::string> files;
    // Points at the text of the open block, null between blocks; a std::map never moves its
    // values, so it stays good as more are added.
    std::string* current = nullptr;
    std::ifstream in(page);
    for (std::string line; std::getline(in, line);) {
        if (current) {
            // Only a bare fence closes a block; an opening marker inside one is kept as text.
            if (line == "```") {
                current = nullptr;
            } else {
                *current += line + "\n";
            }
        } else if (line.rfind(marker, 0) == 0) {
            // The rest of the line is the key: "```json file=a/b.json" gives "a/b.json", and a
            // name used twice gathers both texts in one entry.
            current = &files[line.substr(marker.size())];
        }
    }
    return files;
}

class ReadmeExampleTest : public gameplaytest::GameplayFixture {
protected:
    const engine::Material& material(const std::string& path) {
        return component<engine::MeshRenderer>(path).material;
    }
};

TEST_F(ReadmeExampleTest, TheWorkedExampleLoadsWithItsMaterialsOverrideAnimatorAndBinding) {
    const auto files = exampleFiles(SE_SOURCE_DIR "/scenes/README.md");
    // A page that can't be opened yields an empty map and stops the test here.
    ASSERT_EQ(files.size(), 2u) << "the page shows an included file and a scene";
    for (const auto& [name, text] : files) {
        dir.write(name, text);
    }
    // The scene's path must match the name of a block on the page; as the sole entry it has index
    // 0.
    engine.scenes().setBuildList({{"Square", dir.path() / "example/square.scene.json"}});
    engine.scenes().loadNow(0);
    frames(1);

    EXPECT_EQ(material("Ground"), (engine::Material{"cobbles", {0.55f, 0.55f, 0.6f, 1}, {0, 0, 0}}));
    EXPECT_EQ(material("Lamp1/Light"), (engine::Material{"lamp", {1, 0.85f, 0.45f, 1}, {1, 0.8f, 0.4f}}))
        << "named in the included file, known to the renderer by the name the entry gives";
    EXPECT_EQ(material("Lamp2/Light").name, "lamp_post") << "the override darkens the second lamp";
    EXPECT_EQ(material("Lamp2").name, "lamp_post");
    EXPECT_NE(component<engine::Animator>("Child").controller(), nullptr);

    const auto& bell = component<engine::AudioSource>("Bell");
    // Silence is checked first, so that the playing seen after the click can be put down to the
    // click.
    EXPECT_FALSE(bell.isPlaying());
    EXPECT_TRUE(component<engine::Button>("Canvas/RingButton").click());
    EXPECT_TRUE(bell.isPlaying()) << "the button's binding rings the bell";
}

} // namespace
