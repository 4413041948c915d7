#pragma once
// The renderer's text pictures: one per distinct label text, size, wrap width and alignment, made by
// the rasteriser when first asked for and dropped once no frame has asked for it for a while, so a
// typewriter caption or a ticking countdown does not pile them up. They share one large texture
// where they fit, so that a frame's labels take one draw (a software renderer pays a fixed cost for
// each); one that does not fit takes a texture of its own. Each keeps a border of its own edge
// pixels there, so that smooth filtering at its edges reads what it read in a texture of its own.
// Needs a current OpenGL 3.3 context.

#include "internal/ShelfPacker.h"
#include "internal/TextRasterizer.h"
#include "internal/TextSource.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class TextTextures : public TextSource {
public:
    // Frames a texture may go unasked for before it is dropped.
    static constexpr std::int64_t kUnusedFrames = 120;
    // The shared texture's side, in pixels.
    static constexpr int kSharedSize = 2048;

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
        std::optional<ShelfPacker::Place> shared; // where it lies in the shared texture
        std::int64_t lastUsed = 0;
    };

    Entry upload(const TextBitmap& bitmap);
    void drop(const Entry& entry);

    static TextImage measure(const TextBitmap& bitmap);
    // The two channels, with a border of `border` pixels repeating the edge's.
    static std::vector<std::uint8_t> channels(const TextBitmap& bitmap, int border);

    TextRasterizer rasterizer_;
    std::unordered_map<TextRequest, Entry, RequestHash> entries_;
    unsigned shared_ = 0;
    ShelfPacker packer_{kSharedSize, kSharedSize};
    std::int64_t frame_ = 0;
};

} // namespace engine
