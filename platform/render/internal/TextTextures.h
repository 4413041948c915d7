#pragma once
// The renderer's text pictures: one texture per distinct label text, size, wrap width and alignment,
// made by the rasteriser when first asked for and dropped once no frame has asked for it for a
// while, so a typewriter caption or a ticking countdown does not pile textures up. Needs a current
// OpenGL 3.3 context.

#include "internal/TextRasterizer.h"
#include "internal/TextSource.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class TextTextures : public TextSource {
public:
    // Frames a texture may go unasked for before it is dropped.
    static constexpr std::int64_t kUnusedFrames = 120;

    explicit TextTextures(Log& log);
    ~TextTextures() override;
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    std::optional<TextImage> image(const TextRequest& request) override;
    // Call once a frame, after drawing.
    void frameEnded();

private:
    struct RequestHash {
        std::size_t operator()(const TextRequest& request) const;
    };
    struct Entry {
        TextImage image;
        std::int64_t lastUsed = 0;
    };

    static TextImage upload(const TextBitmap& bitmap);

    TextRasterizer rasterizer_;
    std::unordered_map<TextRequest, Entry, RequestHash> entries_;
    std::int64_t frame_ = 0;
};

} // namespace engine
