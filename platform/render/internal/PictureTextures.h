#pragma once
// The renderer's picture textures: each PNG file a sprite names, relative to the assets folder, read
// once when first drawn and kept (the game has a few dozen small ones), with mipmaps so that an icon
// painted large stays smooth at a button's size. A file that cannot be read is logged once, naming
// it, and its images are left out. Needs a current OpenGL 3.3 context.

#include "internal/PictureSource.h"

#include <filesystem>
#include <unordered_map>

namespace engine {

class Log;

class PictureTextures : public PictureSource {
public:
    PictureTextures(Log& log, std::filesystem::path assets);
    ~PictureTextures() override;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    std::optional<unsigned> picture(const std::string& sprite) override;

private:
    std::optional<unsigned> load(const std::string& sprite);

    Log& log_;
    std::filesystem::path assets_;
    std::unordered_map<std::string, std::optional<unsigned>> textures_;
};

} // namespace engine
