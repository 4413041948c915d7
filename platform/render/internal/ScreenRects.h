#pragma once
// Rectangles of the frame, in pixels of the framebuffer they are drawn into (origin at the lower-left
// corner): depth at the near plane where the interface's opaque panels will hide the scene, so that
// the scene's pixels there fail the depth test and are never shaded; and a picture (the scene drawn
// at a lower resolution) stretched over the window, drawn only in the rectangles given, which leaves
// out what the panels cover. Needs a current OpenGL 3.3 context.

#include "internal/GlProgram.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ScreenRects {
public:
    // The shaders' sources, without their version line (see GlProgram).
    static std::string_view vertexSource();
    static std::string_view depthFragmentSource();
    static std::string_view pictureFragmentSource();

    ScreenRects();
    ~ScreenRects();
    ScreenRects(const ScreenRects&) = delete;
    ScreenRects& operator=(const ScreenRects&) = delete;

    // Into the bound framebuffer of `size` pixels: only depth, nearest of all, in `rects`.
    void drawNearDepth(std::span<const Rect> rects, glm::ivec2 size);
    // Into the bound framebuffer of `size` pixels: `texture` stretched over all of it, in `rects` only;
    // smooth or by nearest texel as its sampler says. Neither depth nor blending.
    void drawPicture(unsigned texture, std::span<const Rect> rects, glm::ivec2 size);

    // What of `covers` (pixels of a window of `windowSize`) still hides a picture of `pictureSize`
    // stretched over it where it is sampled smoothly: each cover shrunk to whole texels, less the
    // texels a smooth look-up just outside it reads.
    static std::vector<Rect> coversInPicture(std::span<const Rect> covers, glm::ivec2 windowSize,
                                             glm::ivec2 pictureSize);

private:
    void upload(std::span<const Rect> rects);

    GlProgram depthProgram_;
    GlProgram pictureProgram_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<Vec2> corners_;
};

} // namespace engine
