/*
 * Turns rectangles into two triangles each and draws them with one of two small programs that
 * share a vertex shader, a vertex array and a buffer refilled for each draw. Both draws return
 * early on an empty list, upload the corners, pass the framebuffer's size and set the state they
 * need. They leave some of that state changed (the depth test and blending among it), so whatever
 * draws next must set its own. Shrinking covers to a picture's resolution is arithmetic alone and
 * touches no OpenGL state.
 */
#include "internal/ScreenRects.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

namespace engine {

namespace {

// Pixels to the framebuffer's clip space at the near plane; the picture is looked up where the pixel
// lies on the whole framebuffer.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
out vec2 vUv;
void main() {
    vUv = aPixel / uSize;
    gl_Position = vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
}
)";

const char* const kDepthFragmentShader = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";

const char* const kPictureFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv);
}
)";

// A smooth look-up reads the texel a pixel's centre falls in and the next one toward it.
constexpr float kSmoothReach = 1.0f;

} // namespace

std::string_view ScreenRects::vertexSource() {
    return kVertexShader;
}

std::string_view ScreenRects::depthFragmentSource() {
    return kDepthFragmentShader;
}

std::string_view ScreenRects::pictureFragmentSource() {
    return kPictureFragmentShader;
}

ScreenRects::ScreenRects()
    : depthProgram_("near depth", kVertexShader, kDepthFragmentShader),
      pictureProgram_("scaled scene", kVertexShader, kPictureFragmentShader) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // This records the buffer bound at this moment as the source of attribute 0, so a draw needs
    // only the vertex array bound.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);
}

ScreenRects::~ScreenRects() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void ScreenRects::upload(std::span<const Rect> rects) {
    // The list stays filled after the upload because the draw that follows takes its vertex count
    // from it, six for each rectangle.
    corners_.clear();
    for (const Rect& rect : rects) {
        const Vec2 low = rect.min;
        const Vec2 high = rect.max();
        // Both triangles run counter-clockwise with y upward, so they face the same way.
        corners_.insert(corners_.end(), {low, Vec2(high.x, low.y), high, low, high, Vec2(low.x, high.y)});
    }
    glBindVertexArray(vertexArray_);
    // The vertex array does not hold this binding, and glBufferData writes through it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Vec2)), corners_.data(),
                 GL_STREAM_DRAW);
}

void ScreenRects::drawNearDepth(std::span<const Rect> rects, glm::ivec2 size) {
    if (rects.empty()) {
        return;
    }
    upload(rects);
    depthProgram_.use();
    depthProgram_.set("uSize", Vec2(size));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // OpenGL writes no depth while the depth test is off, so it is enabled and given a comparison
    // that passes everywhere.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
}

void ScreenRects::drawPicture(unsigned texture, std::span<const Rect> rects, glm::ivec2 size) {
    if (rects.empty()) {
        return;
    }
    upload(rects);
    pictureProgram_.use();
    pictureProgram_.set("uSize", Vec2(size));
    pictureProgram_.set("uPicture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

std::vector<Rect> ScreenRects::coversInPicture(std::span<const Rect> covers, glm::ivec2 windowSize,
                                               glm::ivec2 pictureSize) {
    const Vec2 scale = Vec2(pictureSize) / Vec2(windowSize);
    std::vector<Rect> inPicture;
    for (const Rect& cover : covers) {
        // Rounding inward keeps only texels wholly covered. With a 1920-wide window and a 960-wide
        // picture, a cover from 101 to 301 scales to 50.5 and 150.5, rounds to 51 and 150, and
        // ends as 52 to 149.
        const Vec2 low = glm::ceil(cover.min * scale) + kSmoothReach;
        const Vec2 high = glm::floor(cover.max() * scale) - kSmoothReach;
        // A narrow cover can shrink to nothing: 100 to 104 at half scale gives 51 to 51 and is
        // dropped.
        if (high.x > low.x && high.y > low.y) {
            inPicture.push_back(Rect{low, high - low});
        }
    }
    return inPicture;
}

} // namespace engine
