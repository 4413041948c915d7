#pragma once
// An off-screen picture (colour and depth) that a frame or part of it is drawn into: the 3D scene at
// a lower resolution, whose colour the window then draws from (ScreenRects); or the whole frame, kept
// to be shown again without drawing it anew (a window uncovered while the game is in the background).
// Needs a current OpenGL 3.3 context.

#include <cstdint>
#include <vector>

namespace engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the picture this size (at least one pixel each way) and draws into it from now on.
    void bindForDrawing(int width, int height);
    // Copies the picture over the whole of framebuffer `into` (0: the window's own), which is
    // `width` × `height`; smoothly when that is another size than the picture's.
    void present(unsigned into, int width, int height) const;

    unsigned framebuffer() const { return framebuffer_; }
    // The colour as a texture, sampled smoothly.
    unsigned colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels of a framebuffer (0: the window's back buffer), RGB, three bytes a pixel, rows from
    // the top.
    static std::vector<std::uint8_t> readPixels(unsigned framebuffer, int width, int height);

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
