#include "internal/UiPass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {

namespace {

// One small program for each UiProgram: the software renderer runs every branch of a shader for
// every pixel, so each kind of piece pays only for its own work. The flat program, which most of the
// screen takes, is colour alone.
const char* const kFlatVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFlatFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const kShapeVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aPixelSize;
layout(location = 4) in vec3 aEdge;
uniform mat4 uProjection;
out vec2 vPixel;
out vec4 vColor;
flat out vec2 vHalfSize;
flat out vec3 vEdge;
void main() {
    vPixel = (aUv - 0.5) * aPixelSize;
    vColor = aColor;
    vHalfSize = 0.5 * aPixelSize;
    vEdge = aEdge;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Signed distances in pixels from the outline, negative inside: a rounded box of corner radius
// vEdge.x, or (vEdge.z = 1) the ellipse filling the rectangle, scaled by its short side. Edges are cut
// half a pixel either side of the outline, so they stay smooth at any size; a panel's rim, the last
// four pixels in, is darker by vEdge.y.
const char* const kShapeFragmentShader = R"(
in vec2 vPixel;
in vec4 vColor;
flat in vec2 vHalfSize;
flat in vec3 vEdge;
out vec4 fragColor;
void main() {
    vec2 q = abs(vPixel) - (vHalfSize - vEdge.x);
    float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vEdge.x;
    float ellipse = (length(vPixel / vHalfSize) - 1.0) * min(vHalfSize.x, vHalfSize.y);
    float distance = mix(box, ellipse, vEdge.z);
    float rim = smoothstep(-4.0, -2.5, distance);
    fragColor = vec4(vColor.rgb * (1.0 - vEdge.y * rim), vColor.a * clamp(0.5 - distance, 0.0, 1.0));
}
)";

const char* const kTexturedVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 5) in vec4 aOutline;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// The text's picture holds the glyphs' coverage in red and their outline's in green.
const char* const kGlyphsFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec2 glyph = texture(uTexture, vUv).rg;
    float ink = max(glyph.r, glyph.g);
    float fill = glyph.r / max(ink, 0.0001);
    fragColor = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a, vColor.a, fill) * ink);
}
)";

const char* const kPictureFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// By UiProgram.
const ProgramSource kPrograms[] = {
    {"flat user interface", kFlatVertexShader, kFlatFragmentShader},
    {"user interface shapes", kShapeVertexShader, kShapeFragmentShader},
    {"user interface text", kTexturedVertexShader, kGlyphsFragmentShader},
    {"user interface pictures", kTexturedVertexShader, kPictureFragmentShader},
};

void attribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

std::string_view UiPass::vertexSource(UiProgram program) {
    return kPrograms[static_cast<std::size_t>(program)].vertex;
}

std::string_view UiPass::fragmentSource(UiProgram program) {
    return kPrograms[static_cast<std::size_t>(program)].fragment;
}

UiPass::UiPass() {
    for (const ProgramSource& source : kPrograms) {
        programs_.push_back(std::make_unique<GlProgram>(source.name, source.vertex, source.fragment));
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    attribute(0, 3, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 2, offsetof(UiVertex, pixelSize));
    attribute(4, 3, offsetof(UiVertex, edge));
    attribute(5, 4, offsetof(UiVertex, outlineColor));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void UiPass::bindState() const {
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

// Overlays lie over everything; camera and world canvases in the scene's depth.
void UiPass::enterCanvas(bool overlay, const glm::mat4& projection) const {
    if (overlay) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    for (const std::unique_ptr<GlProgram>& program : programs_) {
        program->use();
        program->set("uProjection", projection);
        program->set("uTexture", 0);
    }
}

// A model drawn in a canvas lies over what the canvas drew before it (the depth is cleared for it)
// and under what it draws after (cleared again). Blending costs a software renderer dearly over large
// areas: opaque pictures go without it.
void UiPass::draw(const UiDrawList& list, Vec2 screenSize,
                  const std::optional<glm::mat4>& cameraViewProjection, const ModelDrawer& drawModel,
                  DrawCounts& counts) {
    if (list.canvases().empty()) {
        return;
    }
    // Elements may stand toward the viewer or away from the screen; none is cut off.
    constexpr float kOverlayDepth = 100000.0f;
    const glm::mat4 overlay =
        glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -kOverlayDepth, kOverlayDepth);
    bindState();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    for (const UiCanvasDraw& canvas : list.canvases()) {
        if (!canvas.overlay && !cameraViewProjection) {
            continue;
        }
        const glm::mat4& projection = canvas.overlay ? overlay : *cameraViewProjection;
        enterCanvas(canvas.overlay, projection);
        std::optional<UiProgram> inUse;
        for (const UiDraw& draw : canvas.draws) {
            if (draw.model) {
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                drawModel(*draw.model);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                bindState();
                enterCanvas(canvas.overlay, projection);
                inUse.reset();
                continue;
            }
            if (inUse != draw.program) {
                programs_[static_cast<std::size_t>(draw.program)]->use();
                inUse = draw.program;
            }
            if (draw.blended) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            glBindTexture(GL_TEXTURE_2D, draw.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.firstVertex),
                         static_cast<GLsizei>(draw.vertexCount));
            counts.add(static_cast<std::int64_t>(draw.vertexCount / 3));
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

} // namespace engine
