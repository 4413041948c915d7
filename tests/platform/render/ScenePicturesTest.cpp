// Every picture file a scene names for an image is in the assets folder and reads as a PNG, so no
// icon of the game silently goes missing from its button.
#include "internal/PngFile.h"
#include "platform/engine/Json.h"
#include "platform/render/RenderError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Accepts the bare key "sprite" and longer keys such as "Play:Image.sprite", but not
// "Play:Button.sprite".
bool namesASprite(const std::string& key) {
    return key == "sprite" || key.ends_with(":Image.sprite");
}

// Walks the whole JSON tree depth first. The set keeps one entry for a picture named many times,
// so each file is read once.
void collectPictures(const engine::Json& value, std::set<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, inner] : value.items()) {
            if (namesASprite(key) && inner.is_string() && inner.get<std::string>().ends_with(".png")) {
                out.insert(inner.get<std::string>());
            }
            // Descends even under a key that matched; a string or number takes neither branch,
            // which ends the recursion.
            collectPictures(inner, out);
        }
    } else if (value.is_array()) {
        for (const auto& inner : value) {
            collectPictures(inner, out);
        }
    }
}

TEST(ScenePicturesTest, EveryPictureAScenesImageNamesReads) {
    std::set<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SE_SOURCE_DIR "/scenes")) {
        if (entry.path().extension() == ".json") {
            collectPictures(engine::Json::parse(std::ifstream(entry.path())), pictures);
        }
    }
    // With an empty set the loop below would check nothing and the test would pass.
    ASSERT_FALSE(pictures.empty()) << "the scenes name no picture files; has the sprite key changed?";
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        // Catching here reports an unreadable picture as a failure and lets the remaining ones
        // still be checked.
        try {
            const engine::PngPicture read = engine::PngFile::readRgba(SE_SOURCE_DIR "/assets/" + picture);
            EXPECT_GT(read.width, 0);
        } catch (const engine::RenderError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

} // namespace
