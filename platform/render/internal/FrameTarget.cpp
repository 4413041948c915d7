/*
 * Keeps one framebuffer with a colour texture and a depth renderbuffer, made only when needed:
 * bindForDrawing builds them at first use and again when the size asked for changes, and present
 * copies out what was drawn since. A framebuffer name of 0 stands for no picture yet, and both
 * methods go by it. readPixels uses none of this state and reads whichever framebuffer it is
 * given.
 */
#include "internal/FrameTarget.h"

#include "internal/GlTexture.h"
#include "platform/render/RenderError.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

FrameTarget::~FrameTarget() {
    release();
}

// OpenGL ignores the name 0 when deleting, so this also works before anything was made. The stored
// size stays; the zeroed framebuffer name is enough to force a rebuild.
void FrameTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::bindForDrawing(int width, int height) {
    // Raised before the comparison, so that a size of 0 × 0 asked for frame after frame matches
    // the stored 1 × 1 and does not rebuild the picture each time.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        release();
        width_ = width;
        height_ = height;
        // Kept in blue, green, red, alpha order: a software renderer copies only such pictures on its
        // fast path (Renderer).
        color_ = GlTexture::make(TexturePixels{width, height, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, nullptr},
                                 TextureSampling{});
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw RenderError("the OpenGL driver cannot draw into a " + std::to_string(width) + "×" +
                              std::to_string(height) + " picture (framebuffer status " +
                              std::to_string(status) + ")");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Set even when nothing was rebuilt, since the viewport belongs to the context and not to the
    // framebuffer.
    glViewport(0, 0, width_, height_);
}

void FrameTarget::present(unsigned into, int width, int height) const {
    if (framebuffer_ == 0) {
        return;
    }
    const bool sameSize = width == width_ && height == height_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // The blit needed separate read and draw bindings; this points both at the target, so that
    // later drawing and reading go there.
    glBindFramebuffer(GL_FRAMEBUFFER, into);
}

std::vector<std::uint8_t> FrameTarget::readPixels(unsigned framebuffer, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // A row of three-byte pixels need not be a multiple of four: at width 5 it is 15 bytes, and
    // the default alignment would place rows 16 apart and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL delivers the bottom row first, so at height 3 the top row is copied from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + row * static_cast<std::size_t>(y),
                    bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    }
    return topDown;
}

} // namespace engine
