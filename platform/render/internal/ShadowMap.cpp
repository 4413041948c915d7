/*
 * Keeps two depth pictures and an index that says which one holds the still casters, so their
 * roles can swap without a further copy. A frame begins with aim, then the still picture is drawn
 * whole after bindForStill, or moved with shiftStill and patched through bindForPart and
 * partsDrawn. After that, bindForMoving brings the other picture up to date and leaves it bound,
 * and bindTexture offers it to the shaders. Each change to the still picture is reported to
 * restore_, which decides how much bindForMoving copies.
 */
#include "internal/ShadowMap.h"

#include "internal/GlTexture.h"
#include "platform/render/RenderError.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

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
    // A look-up counts as lit where the depth compared is no greater than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &picture.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, picture.texture, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off; OpenGL 3.3
    // calls a framebuffer incomplete if either names a missing attachment.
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

void ShadowMap::aim(Vec3 towardSun, Vec3 eye, Vec3 viewForward) {
    // The previous square goes in so that its depth step can be kept while the focus stays near
    // it.
    square_ = ShadowSquare::place(towardSun, eye, viewForward, &square_);
    sunViewProjection_ = square_.sunViewProjection();
}

glm::mat4 ShadowMap::textureMatrix() const {
    // Halves first and then moves, so -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), Vec3(0.5f)) * glm::scale(glm::mat4(1.0f), Vec3(0.5f));
    return toUnit * sunViewProjection_;
}

void ShadowMap::bindForStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, still().framebuffer);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask, so with writes off the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    stillSquare_ = square_;
    restore_.stillRedrawn();
}

void ShadowMap::shiftStill(const ShadowShift& shift) {
    if (shift.offset == glm::ivec2(0)) {
        return;
    }
    const TexelArea& to = shift.kept;
    // With an offset of (64, 0) the kept columns 0 to 960 are read from columns 64 to 1024.
    const glm::ivec2 from = to.min + shift.offset;
    const glm::ivec2 fromEnd = to.max + shift.offset;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still().framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, read().framebuffer);
    glDepthMask(GL_TRUE);
    glBlitFramebuffer(from.x, from.y, fromEnd.x, fromEnd.y, to.min.x, to.min.y, to.max.x, to.max.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The picture just written becomes the still one. Outside the kept area it holds old depths
    // until bindForPart clears them.
    still_ = 1 - still_;
    stillSquare_ = square_;
    restore_.stillRedrawn();
}

void ShadowMap::bindForPart(const TexelArea& part) {
    glBindFramebuffer(GL_FRAMEBUFFER, still().framebuffer);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    // The scissor confines the clear as well as the drawing, while the full viewport keeps each
    // caster on the same texels as in a whole redraw.
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    restore_.stillRedrawnIn(part);
}

void ShadowMap::partsDrawn() {
    // A scissor left on would also clip the copy in bindForMoving to the last part drawn.
    glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::bindForMoving(const Bounds& movingCasters) {
    // This call also uses up the record of changes, so it belongs once in a frame, after the still
    // picture is finished.
    const TexelArea copied =
        restore_.copyBefore(ShadowRestore::covering(movingCasters, sunViewProjection_, kSize), kSize);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still().framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, read().framebuffer);
    glDepthMask(GL_TRUE);
    if (!copied.empty()) {
        glBlitFramebuffer(copied.min.x, copied.min.y, copied.max.x, copied.max.y, copied.min.x, copied.min.y,
                          copied.max.x, copied.max.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, read().framebuffer);
    glViewport(0, 0, kSize, kSize);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, read().texture);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
