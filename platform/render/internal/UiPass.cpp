#include "internal/UiPass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {

namespace {

const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aPixelSize;
layout(location = 4) in float aShape;
layout(location = 5) in vec4 aOutline;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vPixelSize;
out vec4 vOutline;
flat out int vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vPixelSize = aPixelSize;
    vShape = int(aShape + 0.5);
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Shapes (UiShape): 0 rectangle, 1 rounded, 2 circle, 3 panel, 4 glyphs, 5 picture, 6 glyph shadow. Corners
// of rounded shapes stay within 24 pixels however large the shape, as a button's do (UiDrawList keeps the
// radii and the rim in step: it draws the insides of large shapes as plain rectangles, which cost far less).
// Edges are cut at half a pixel either side of the outline, so they stay smooth at any size.
const char* const kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vPixelSize;
in vec4 vOutline;
flat in int vShape;
uniform sampler2D uGlyphs;
out vec4 fragColor;

// Signed distance in pixels from the outline of a rounded box filling the rectangle; negative inside.
float roundedBox(float radius) {
    vec2 p = (vUv - 0.5) * vPixelSize;
    vec2 q = abs(p) - (0.5 * vPixelSize - radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float cover(float distance) {
    return clamp(0.5 - distance, 0.0, 1.0);
}

void main() {
    if (vShape == 0) { // most of the screen: the insides of panels and buttons
        fragColor = vColor;
        return;
    }
    vec4 color = vColor;
    float shortSide = min(vPixelSize.x, vPixelSize.y);
    if (vShape == 1) {
        color.a *= cover(roundedBox(min(0.3 * shortSide, 24.0)));
    } else if (vShape == 2) {
        color.a *= cover((length((vUv - 0.5) * 2.0) - 1.0) * 0.5 * shortSide);
    } else if (vShape == 3) {
        float distance = roundedBox(min(16.0, 0.5 * shortSide));
        float rim = smoothstep(-4.0, -2.5, distance);
        color.rgb *= (0.94 + 0.08 * vUv.y) * (1.0 - 0.25 * rim);
        color.a *= cover(distance);
    } else if (vShape == 4) { // the glyphs over their outline
        vec2 glyph = texture(uGlyphs, vUv).rg;
        float ink = max(glyph.r, glyph.g);
        float fill = glyph.r / max(ink, 0.0001);
        color = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a, vColor.a, fill) * ink);
    } else if (vShape == 5) {
        color *= texture(uGlyphs, vUv);
    } else if (vShape == 6) { // the glyphs' shadow
        vec2 glyph = texture(uGlyphs, vUv).rg;
        color.a *= max(glyph.r, glyph.g);
    }
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

// Large plain areas (the insides of panels and windows): colour alone, which a software renderer
// fills several times faster than the shapes' shader.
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

void attribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

std::string_view UiPass::vertexSource() {
    return kVertexShader;
}

std::string_view UiPass::fragmentSource() {
    return kFragmentShader;
}

std::string_view UiPass::flatVertexSource() {
    return kFlatVertexShader;
}

std::string_view UiPass::flatFragmentSource() {
    return kFlatFragmentShader;
}

UiPass::UiPass()
    : program_("user interface", kVertexShader, kFragmentShader),
      flatProgram_("flat user interface", kFlatVertexShader, kFlatFragmentShader) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    attribute(0, 3, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 2, offsetof(UiVertex, pixelSize));
    attribute(4, 1, offsetof(UiVertex, shape));
    attribute(5, 4, offsetof(UiVertex, outlineColor));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void UiPass::bindState() const {
    program_.use();
    program_.set("uGlyphs", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

// Overlays lie over everything; camera and world canvases in the scene's depth. Leaves the shapes'
// program in use.
void UiPass::enterCanvas(bool overlay, const glm::mat4& projection) const {
    if (overlay) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    for (const GlProgram* program : {&flatProgram_, &program_}) {
        program->use();
        program->set("uProjection", projection);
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
        bool flat = false;
        for (const UiDraw& draw : canvas.draws) {
            if (draw.model) {
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                drawModel(*draw.model);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                bindState();
                enterCanvas(canvas.overlay, projection);
                flat = false;
                continue;
            }
            if (draw.flat != flat) {
                (draw.flat ? flatProgram_ : program_).use();
                flat = draw.flat;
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
