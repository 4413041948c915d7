#include "internal/ShadowMap.h"

#include "internal/GlTexture.h"
#include "platform/render/RenderError.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace engine {

ShadowMap::Picture ShadowMap::makePicture() {
    Picture picture;
    // Filtered comparison: each lookup blends the lit and shadowed verdicts of four texels. Sixteen
    // bits hold the sun's depth range to 2.4 mm, far finer than the lookup's offset off the
    // surface, and halve what the lookups and the copies read.
    picture.texture = GlTexture::make(
        {kSize, kSize, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr}, {});
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &picture.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, picture.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError("the OpenGL driver cannot draw the sun's shadows into a depth picture (framebuffer "
                          "status " +
                          std::to_string(status) + ")");
    }
    return picture;
}

ShadowMap::ShadowMap() {
    for (Picture& picture : pictures_) {
        picture = makePicture();
    }
}

ShadowMap::~ShadowMap() {
    for (const Picture& picture : pictures_) {
        glDeleteFramebuffers(1, &picture.framebuffer);
        glDeleteTextures(1, &picture.texture);
    }
}

Vec3 ShadowMap::focusFor(Vec3 eye, Vec3 viewForward) {
    Vec3 flat(viewForward.x, 0.0f, viewForward.z);
    const float length = glm::length(flat);
    flat = length > 1e-4f ? flat / length : Vec3(0.0f);
    const Vec3 ahead = eye + flat * (0.7f * kReach);
    return Vec3(ahead.x, 0.0f, ahead.z);
}

void ShadowMap::aim(Vec3 towardSun, Vec3 eye, Vec3 viewForward) {
    sunViewProjection_ = sunViewProjectionFor(towardSun, eye, viewForward);
}

glm::mat4 ShadowMap::sunViewProjectionFor(Vec3 towardSun, Vec3 eye, Vec3 viewForward) {
    const Vec3 sun = glm::normalize(towardSun);
    const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 focus = focusFor(eye, viewForward);
    // Snap the focus to whole steps across the sun's view, and along it too: a camera gliding over
    // the street would otherwise shift the depths every frame, and the still casters' picture
    // with them.
    const glm::mat4 turn = glm::lookAt(Vec3(0.0f), -sun, up);
    const float step = 2.0f * kReach / static_cast<float>(kSize) * kStepTexels;
    const Vec3 across = glm::round(Vec3(turn * glm::vec4(focus, 1.0f)) / step) * step;
    const Vec3 snapped = Vec3(glm::inverse(turn) * glm::vec4(across, 1.0f));
    const glm::mat4 view = glm::lookAt(snapped + sun * kSunDistance, snapped, up);
    const glm::mat4 projection = glm::ortho(-kReach, kReach, -kReach, kReach, 0.5f, 2.0f * kSunDistance);
    return projection * view;
}

glm::mat4 ShadowMap::textureMatrix() const {
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), Vec3(0.5f)) * glm::scale(glm::mat4(1.0f), Vec3(0.5f));
    return toUnit * sunViewProjection_;
}

void ShadowMap::bindForDrawing(Layer layer, const Bounds& movingCasters) {
    const unsigned still = pictures_[static_cast<std::size_t>(Layer::Still)].framebuffer;
    const unsigned drawn = pictures_[static_cast<std::size_t>(layer)].framebuffer;
    glDepthMask(GL_TRUE);
    if (layer == Layer::Still) {
        glBindFramebuffer(GL_FRAMEBUFFER, still);
        glClear(GL_DEPTH_BUFFER_BIT);
        restore_.stillRedrawn();
    } else {
        const TexelArea copied =
            restore_.copyBefore(ShadowRestore::covering(movingCasters, sunViewProjection_, kSize), kSize);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
        if (!copied.empty()) {
            glBlitFramebuffer(copied.min.x, copied.min.y, copied.max.x, copied.max.y, copied.min.x,
                              copied.min.y, copied.max.x, copied.max.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, drawn);
    }
    glViewport(0, 0, kSize, kSize);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, pictures_[static_cast<std::size_t>(Layer::Moving)].texture);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
