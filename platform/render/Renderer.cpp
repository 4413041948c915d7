#include "platform/render/Renderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawCamera.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/MeshPass.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderError.h"
#include "platform/render/SceneLook.h"
#include "platform/render/TextTextures.h"
#include "platform/render/UiPass.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <optional>
#include <string>

namespace engine {

struct Renderer::Parts {
    explicit Parts(Log& log) : meshes(log), text(log) {}

    FrameTarget target;
    MeshPass meshes;
    UiPass ui;
    TextTextures text;
    SceneDrawList sceneList;
    UiDrawList uiList;
};

Renderer::Renderer(Log& log) : log_(log) {
    parts_ = std::make_unique<Parts>(log);
    reportDriverError("setting up");
}

Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine) {
    const Vec2 screen = Screen::sizeFor(engine);
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    parts_->target.bindForDrawing(width, height);
    glClearColor(SceneLook::kSkyColor.r, SceneLook::kSkyColor.g, SceneLook::kSkyColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera* camera = DrawCamera::choose(engine.scenes());
    std::optional<glm::mat4> viewProjection;
    if (camera) {
        viewProjection = camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix();
        parts_->meshes.draw(parts_->sceneList.build(engine.scenes(), engine.log()), *viewProjection,
                            camera->transform().position(), camera->transform().forward());
    }
    if (const UiModule* ui = engine.findModule<UiModule>()) {
        parts_->uiList.build(ui->canvasesInDrawOrder(engine.scenes()), screen, camera, parts_->text);
        parts_->ui.draw(parts_->uiList, screen, viewProjection);
    }
    parts_->target.present(width, height);
    parts_->text.frameEnded();
    drawn_ = true;
    reportDriverError("drawing a frame");
}

void Renderer::presentAgain(int width, int height) const {
    parts_->target.present(width, height);
}

void Renderer::writeScreenshot(const std::filesystem::path& file) const {
    if (!drawn_) {
        throw RenderError("cannot write " + file.string() + ": no frame was drawn before the run ended");
    }
    const FrameTarget& target = parts_->target;
    PngFile::writeRgb(file, target.width(), target.height(), target.readPixels());
}

// Said once: a driver that fails once usually fails every frame.
void Renderer::reportDriverError(const char* during) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || driverErrorReported_) {
        return;
    }
    driverErrorReported_ = true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    log_.error(std::string("the OpenGL driver reported error ") + code + " while " + during +
               "; the picture may be wrong (update the graphics driver, or try LIBGL_ALWAYS_SOFTWARE=1)");
}

} // namespace engine
