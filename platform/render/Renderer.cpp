#include "platform/render/Renderer.h"

#include "internal/DrawCamera.h"
#include "internal/FrameTarget.h"
#include "internal/MeshPass.h"
#include "internal/ParticlePass.h"
#include "internal/PictureTextures.h"
#include "internal/PngFile.h"
#include "internal/RectCut.h"
#include "internal/RenderScale.h"
#include "internal/ScreenRects.h"
#include "internal/TextTextures.h"
#include "internal/UiPass.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLook.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderError.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace {
constexpr unsigned kWindowFramebuffer = 0;

// What the scene's picture was drawn for while it is held. It serves frames through the same view
// that ask for no more pixels: a screenshot asks for the full resolution and draws it again, and the
// frames after it take that picture. (The scale holds still meanwhile: see frameTook.)
struct HeldView {
    glm::ivec2 size;
    glm::mat4 viewProjection;

    bool serves(const HeldView& asked) const {
        return viewProjection == asked.viewProjection && size.x >= asked.size.x && size.y >= asked.size.y;
    }
};
// What the camera sees of a screen `screen` pixels large.
glm::mat4 viewProjectionOf(const Camera& camera, Vec2 screen) {
    return camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix();
}

MeshView meshViewOf(const Camera& camera, const glm::mat4& viewProjection) {
    return {viewProjection, camera.transform().position(), camera.transform().forward()};
}

// The scene's look, or the default one where it sets none.
const SceneLook& lookOf(SceneManager& scenes) {
    static const SceneLook kDefaultLook;
    const SceneLook* chosen = SceneLook::current(scenes);
    return chosen ? *chosen : kDefaultLook;
}

} // namespace

struct Renderer::Parts {
    Parts(Log& log, std::filesystem::path assets) : meshes(log), text(log), pictures(log, std::move(assets)) {
        uiList.setPictures(&pictures);
    }

    std::optional<FrameTarget> copy;
    FrameTarget scaledScene;
    FrameTarget wholeFrame;           // a frame that draws with depth, before it is copied over the window
    std::optional<HeldView> heldView; // the scene's picture is held for this view
    ScreenRects screenRects;
    RenderScale scale;
    MeshPass meshes;
    ParticlePass particles;
    UiPass ui;
    TextTextures text;
    PictureTextures pictures;
    SceneDrawList sceneList;
    UiDrawList uiList;
};

Renderer::Renderer(Log& log, std::filesystem::path assets) : log_(log) {
    parts_ = std::make_unique<Parts>(log, std::move(assets));
    reportDriverError("setting up");
}

Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine) {
    sceneReshown_ = drawFrame(engine, kWindowFramebuffer, parts_->scale.scale()) == Scene::Reshown;
    parts_->text.frameEnded();
    drawn_ = true;
    // The driver's threads start on what is left of the frame now, not when it is shown.
    glFlush();
    warmedUp_ = warmUpNewScene(engine);
    reportDriverError("drawing a frame");
}

// A scene just loaded gets what it may draw ready right after its first frame, which is shown
// before: a camera that turns to the rest of the town later (the play camera after an intro) then
// finds every mesh and texture on the card and the driver's programs made for the meshes' and the
// particles' states, instead of waiting some 20 ms for them. It is drawn into the scene's picture
// under a scissor that leaves all but its corner pixel, which the next frame draws anew.
bool Renderer::warmUpNewScene(Engine& engine) {
    if (!sceneToWarmUp_) {
        return false;
    }
    sceneToWarmUp_ = false;
    const Camera* camera = DrawCamera::choose(engine.scenes());
    if (!camera) {
        return false;
    }
    showWaitingFrame();
    const MeshView view = meshViewOf(*camera, viewProjectionOf(*camera, Screen::sizeFor(engine)));
    const SceneLook& look = lookOf(engine.scenes());
    FrameTarget& picture = parts_->scaledScene;
    picture.bindForDrawing(picture.width(), picture.height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    parts_->meshes.warmUp(parts_->sceneList.buildEveryDetail(engine.scenes(), engine.log()), view, look,
                          picture.framebuffer(), glm::ivec2(picture.width(), picture.height()));
    DrawCounts uncounted;
    parts_->particles.draw(engine.scenes(), view, camera->transform().localToWorldMatrix(), look, uncounted);
    glDisable(GL_SCISSOR_TEST);
    parts_->heldView.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, kWindowFramebuffer);
    return true;
}

void Renderer::beforeSceneChange(Engine&) {
    sceneToWarmUp_ = true;
}

void Renderer::showWaitingFrame() {
    if (frameWaiting_ && present_) {
        present_();
    }
    frameWaiting_ = false;
}

// A frame that showed the held scene again says nothing of what drawing the scene costs: told, it
// would raise the scale, which asks for a larger picture (drawing the held scene anew, so that it
// jumps) and leaves the scale too high for the frames after the window closes. Nor does one that
// warmed a new scene up.
void Renderer::frameTook(double seconds) {
    if (!sceneReshown_ && !warmedUp_) {
        parts_->scale.frameTook(seconds);
    }
}

// The window has colour alone (see Window): a frame that draws with depth is drawn whole into a
// picture of the window's size, which is then copied over the window.
Renderer::Scene Renderer::drawFrame(Engine& engine, unsigned framebuffer, float sceneScale) {
    const Vec2 screen = Screen::sizeFor(engine);
    FrameView frame{DrawCamera::choose(engine.scenes()), engine.findModule<UiModule>(),
                    lookOf(engine.scenes()),
                    glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y)), std::nullopt};
    counts_ = DrawCounts{};
    if (frame.ui) {
        parts_->uiList.build(frame.ui->canvasesInDrawOrder(engine.scenes()), screen, frame.camera,
                             parts_->text);
    }
    if (frame.camera) {
        frame.viewProjection = viewProjectionOf(*frame.camera, screen);
    }
    beginDrawingInto(framebuffer);
    const bool whole = framebuffer == kWindowFramebuffer && frame.ui && parts_->uiList.needsDepth();
    if (whole) {
        parts_->wholeFrame.bindForDrawing(frame.size.x, frame.size.y);
    }
    const unsigned into = whole ? parts_->wholeFrame.framebuffer() : framebuffer;
    const Scene scene = drawSceneLayer(engine, frame, into, sceneScale);
    drawInterface(engine, frame, into);
    if (whole) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, frame.size.x, frame.size.y);
        const Rect all{Vec2(0.0f), screen};
        parts_->screenRects.drawPicture(parts_->wholeFrame.colorTexture(), std::span(&all, 1), frame.size);
    }
    return scene;
}

// Leaves `framebuffer` bound, with its viewport the frame's size.
Renderer::Scene Renderer::drawSceneLayer(Engine& engine, const FrameView& frame, unsigned framebuffer,
                                         float sceneScale) {
    const UiDrawList& uiList = parts_->uiList;
    static const std::vector<Rect> kNothingCovered;
    const std::vector<Rect>& covers = frame.ui ? uiList.sceneCovers() : kNothingCovered;
    const bool sceneShown = frame.camera && !(frame.ui && uiList.hidesScene());
    // Under a window's shade the scene is held still: drawn whole into its picture once, which the
    // frames after show again while the shade stays and the view is the same.
    const bool held = sceneShown && frame.ui && uiList.shadesScene();
    // The scene is drawn into a picture of its own and stretched over the frame, but where camera and
    // world canvases are drawn in its depth, which the picture does not leave in the frame.
    const bool pictured = sceneShown && (!frame.ui || uiList.onlyOverlays());
    if (!pictured || !held) {
        parts_->heldView.reset();
    }
    if (!pictured) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, frame.size.x, frame.size.y);
        clearToSky(frame.look);
        if (sceneShown) {
            parts_->screenRects.drawNearDepth(covers, frame.size);
            drawScene(engine, *frame.camera, *frame.viewProjection, frame.look, framebuffer, frame.size);
        }
        return Scene::Drawn;
    }
    // The frame is not cleared: the scene's picture and the opaque panels over the rest paint every
    // pixel, and nothing drawn into the frame reads its depth.
    Scene scene = Scene::Drawn;
    const glm::ivec2 pictureSize =
        glm::max(glm::ivec2(glm::round(Vec2(frame.size) * sceneScale)), glm::ivec2(1));
    const HeldView view{pictureSize, *frame.viewProjection};
    if (!held || !parts_->heldView || !parts_->heldView->serves(view)) {
        parts_->scaledScene.bindForDrawing(pictureSize.x, pictureSize.y);
        clearToSky(frame.look);
        // A held picture is drawn whole: the windows over it may move while it is shown.
        if (!held) {
            parts_->screenRects.drawNearDepth(ScreenRects::coversInPicture(covers, frame.size, pictureSize),
                                              pictureSize);
        }
        drawScene(engine, *frame.camera, *frame.viewProjection, frame.look, parts_->scaledScene.framebuffer(),
                  pictureSize);
        if (held) {
            parts_->heldView = view;
        }
    } else {
        scene = Scene::Reshown;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, frame.size.x, frame.size.y);
    parts_->screenRects.drawPicture(parts_->scaledScene.colorTexture(),
                                    RectCut::uncovered(Rect{Vec2(0.0f), Vec2(frame.size)}, covers),
                                    frame.size);
    return scene;
}

void Renderer::drawInterface(Engine& engine, const FrameView& frame, unsigned framebuffer) {
    if (!frame.ui) {
        return;
    }
    const auto drawModel = [&](const Transform& model) {
        if (!frame.camera) {
            return;
        }
        // A preview stands in front of a screen, on no ground: no shadows.
        const MeshView view = meshViewOf(*frame.camera, *frame.viewProjection);
        parts_->meshes.draw(parts_->sceneList.buildUnder(engine.scenes(), model, engine.log()), view,
                            frame.look, framebuffer, frame.size, MeshPass::Shadows::None, counts_);
    };
    parts_->ui.draw(parts_->uiList, Vec2(frame.size), frame.viewProjection, drawModel, counts_);
}

// The frame before is shown before this one draws anything: while this one's parts are handed to
// the driver, its threads are already at work on them (waiting for the frame before to be shown
// after the scene would leave them idle while the interface is set up).
void Renderer::beginDrawingInto(unsigned framebuffer) {
    if (framebuffer == kWindowFramebuffer) {
        showWaitingFrame();
        frameWaiting_ = true;
    }
}

// The bound framebuffer's colour and depth.
void Renderer::clearToSky(const SceneLook& look) {
    glClearColor(look.skyColor.r, look.skyColor.g, look.skyColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves `framebuffer` bound, with its viewport `size`.
void Renderer::drawScene(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                         const SceneLook& look, unsigned framebuffer, glm::ivec2 size) {
    const MeshView view = meshViewOf(camera, viewProjection);
    // The projection's height scale is the same for any aspect.
    const DetailChoice sizes(view.eye, camera.projectionMatrix(1.0f));
    parts_->meshes.draw(parts_->sceneList.build(engine.scenes(), engine.log(), sizes), view, look,
                        framebuffer, size, MeshPass::Shadows::Cast, counts_);
    parts_->particles.draw(engine.scenes(), view, camera.transform().localToWorldMatrix(), look, counts_);
}

void Renderer::keepCopy(Engine& engine) {
    const Vec2 screen = Screen::sizeFor(engine);
    if (!parts_->copy) {
        parts_->copy.emplace();
    }
    parts_->copy->bindForDrawing(static_cast<int>(screen.x), static_cast<int>(screen.y));
    drawFrame(engine, parts_->copy->framebuffer(), RenderScale::kHighest);
    glBindFramebuffer(GL_FRAMEBUFFER, kWindowFramebuffer);
    reportDriverError("keeping a copy of the frame");
}

void Renderer::presentCopy(int width, int height) const {
    if (parts_->copy) {
        parts_->copy->present(kWindowFramebuffer, width, height);
    }
}

void Renderer::dropCopy() {
    parts_->copy.reset();
}

void Renderer::writeScreenshot(Engine& engine, const std::filesystem::path& file, Shot shot) {
    if (!drawn_) {
        throw RenderError("cannot write " + file.string() + ": no frame was drawn before the run ended");
    }
    parts_->uiList.setLabelsDrawn(shot == Shot::Everything);
    // At full resolution, whatever the machine's speed has made of the scale.
    drawFrame(engine, kWindowFramebuffer, RenderScale::kHighest);
    parts_->uiList.setLabelsDrawn(true);
    const Vec2 screen = Screen::sizeFor(engine);
    PngFile::writeRgb(
        file, static_cast<int>(screen.x), static_cast<int>(screen.y),
        FrameTarget::readPixels(kWindowFramebuffer, static_cast<int>(screen.x), static_cast<int>(screen.y)));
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
