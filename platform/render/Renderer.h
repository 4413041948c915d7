#pragma once
// The window's renderer, an engine module that draws at step 9 of the frame, straight into the
// window's back buffer, which the runner then swaps:
// 1. the scene's own picture is cleared to the scene's sky;
// 2. into it, through the frame's camera (DrawCamera), every enabled MeshRenderer on an active object
//    (SceneDrawList), lit and fogged as the scene's look says, and the particles; left out when an
//    opaque picture on an overlay covers the whole screen, and not shaded where the overlays' opaque
//    panels will hide it (ScreenRects). The picture has the resolution RenderScale holds (lower when
//    frames take too long), and the window draws from it only where no opaque panel will lie. While a
//    camera or world canvas needs the scene's depth, the scene is drawn straight into the frame;
// 3. the canvases in drawing order (UiModule::canvasesInDrawOrder): camera and world canvases in the
//    scene's depth, overlays on top (UiDrawList).
// The window's depth, if it has any, is never used: a software renderer copies and fills a
// framebuffer without depth on a much faster path, so the window asks for none (Window). A frame that
// draws with depth (a preview's model, a canvas in the scene's depth) is drawn whole into a picture
// of the window's size, then copied over the window.
// Add it after the device modules, so that the user interface is laid out before it draws.
//
// A frame is handed to the driver at the end of its draw and shown (the presenter the runner gives,
// its swap) only when the next one begins to draw: the driver's threads finish a frame while the
// game works out the next one, instead of the game waiting for them.
//
// Nothing is read back from the driver during play: a screenshot draws the last frame once more and
// reads that, and a copy of the frame is kept only while the game is in the background, to show again
// when the window is uncovered.
//
// Needs a current OpenGL 3.3 core context for its whole life (the window's);
// throws RenderError when the driver cannot give what it needs.

#include "platform/engine/Math.h"
#include "platform/engine/Module.h"
#include "platform/render/DrawCounts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Camera;
class Log;
class SceneLook;
class UiModule;

class Renderer : public Module {
public:
    // `assets`: the folder that picture sprites ("ui/coin.png") are found in.
    Renderer(Log& log, std::filesystem::path assets);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Engine& engine) override;
    void beforeSceneChange(Engine& engine) override;
    // What shows the window's back buffer (the window's swap).
    void setPresenter(std::function<void()> present) { present_ = std::move(present); }
    // Shows the frame drawn last, unless it has been shown already.
    void showWaitingFrame();
    // The draw calls and triangles of the last frame drawn.
    DrawCounts lastCounts() const { return counts_; }
    // How long the last frame's work took, from waking to its picture handed to the driver (which
    // includes waiting for the frame before to be shown): the scene's resolution adapts to it.
    void frameTook(double seconds);

    // Draws the frame as it stands into a picture of its own, kept until dropCopy().
    void keepCopy(Engine& engine);
    // Shows the kept copy on a window of this size; nothing when there is none.
    void presentCopy(int width, int height) const;
    void dropCopy();

    // What a screenshot shows: the frame, or all of it but the labels' text (what lies behind the
    // text, for judging its contrast).
    enum class Shot { Everything, BehindText };
    // Draws the frame as it stands once more and writes it as a PNG file; throws RenderError naming
    // the file and why. The window's back buffer holds the frame afterwards, waiting to be shown.
    void writeScreenshot(Engine& engine, const std::filesystem::path& file, Shot shot = Shot::Everything);

private:
    struct Parts;
    // Whether the frame drew its 3D scene (or had none), or showed the held one again.
    enum class Scene { Drawn, Reshown };
    // What a frame is drawn through and at.
    struct FrameView {
        Camera* camera;
        const UiModule* ui;
        const SceneLook& look;
        glm::ivec2 size;                         // the screen's, in pixels
        std::optional<glm::mat4> viewProjection; // the camera's, when there is one
    };
    // `sceneScale`: the share of the window's resolution the 3D scene is drawn at.
    Scene drawFrame(Engine& engine, unsigned framebuffer, float sceneScale);
    Scene drawSceneLayer(Engine& engine, const FrameView& frame, unsigned framebuffer, float sceneScale);
    void drawInterface(Engine& engine, const FrameView& frame, unsigned framebuffer);
    void drawScene(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                   const SceneLook& look, unsigned framebuffer, glm::ivec2 size);
    void beginDrawingInto(unsigned framebuffer);
    // Returns whether it did.
    bool warmUpNewScene(Engine& engine);
    static void clearToSky(const SceneLook& look);
    void reportDriverError(const char* during);

    Log& log_;
    std::unique_ptr<Parts> parts_;
    DrawCounts counts_;
    bool drawn_ = false;
    std::function<void()> present_;
    bool frameWaiting_ = false; // drawn into the window's back buffer and not yet shown
    bool sceneReshown_ = false; // the last frame drawn into the window showed the held scene again
    bool driverErrorReported_ = false;
    bool sceneToWarmUp_ = false; // a scene was loaded and has not yet been warmed up
    bool warmedUp_ = false;      // the last frame drawn warmed a scene up after it
};

} // namespace engine
