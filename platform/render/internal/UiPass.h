#pragma once
// Draws the user-interface draw list: canvas by canvas, overlays flat over the screen in pixels,
// camera and world canvases through the frame's camera with the scene's depth (nearer objects hide
// them, they hide nothing). Shapes get smooth edges in the shader. Needs a current OpenGL 3.3
// context.

#include "internal/GlProgram.h"
#include "internal/UiDrawList.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawCounts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class UiPass {
public:
    // The shaders' sources, without their version line (see GlProgram).
    static std::string_view vertexSource(UiProgram program);
    static std::string_view fragmentSource(UiProgram program);

    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws a ModelPreview's meshes; it may leave any state behind but the framebuffer bound.
    using ModelDrawer = std::function<void(const Transform& model)>;

    // `cameraViewProjection` is the frame's camera, when there is one.
    void draw(const UiDrawList& list, Vec2 screenSize, const std::optional<glm::mat4>& cameraViewProjection,
              const ModelDrawer& drawModel, DrawCounts& counts);

private:
    void bindState() const;
    void enterCanvas(bool overlay, const glm::mat4& projection) const;

    std::vector<std::unique_ptr<GlProgram>> programs_; // by UiProgram
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
};

} // namespace engine
