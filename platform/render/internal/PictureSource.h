#pragma once
// Where the user-interface draw list gets a picture file's texture (an icon, the logo): the
// renderer's cache of picture textures, or a stand-in in tests.

#include <optional>
#include <string>

namespace engine {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The texture of the picture a sprite names ("ui/coin.png"); nothing when it cannot be read, and
    // the image is then left out.
    virtual std::optional<unsigned> picture(const std::string& sprite) = 0;
};

} // namespace engine
