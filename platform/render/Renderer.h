#pragma once
// The window's renderer, an engine module that draws at step 9 of the frame, straight into the
// window's back buffer, which the runner then swaps:
// 1. the frame (or the scene's own picture, when scaled) is cleared to the scene's sky;
// 2. through the frame's camera (DrawCamera), every enabled MeshRenderer on an active object
//    (SceneDrawList), lit and fogged as the scene's look says, and the particles; left out when an
//    opaque picture on an overlay covers the whole screen, and not shaded where the overlays' opaque
//    panels will hide it (ScreenRects). When frames take too long the scene is drawn at a lower
//    resolution, and the window draws from that picture only where no opaque panel will lie
//    (RenderScale); not while a camera or world canvas needs the scene's depth;
// 3. the canvases in drawing order (UiModule::canvasesInDrawOrder): camera and world canvases in the
//    scene's depth, overlays on top (UiDrawList).
// Add it after the device modules, so that the user interface is laid out before it draws.
//
// Nothing is read back from the driver during play: a screenshot draws the last frame once more and
// reads that, and a copy of the frame is kept only while the game is in the background, to show again
// when the window is uncovered.
//
// Needs a current OpenGL 3.3 core context for its whole life (the window's, with a depth buffer);
// throws RenderError when the driver cannot give what it needs.

#include "platform/engine/Math.h"
#include "platform/engine/Module.h"
#include "platform/render/DrawCounts.h"

#include <filesystem>
#include <memory>

namespace engine {

class Camera;
class Log;
class SceneLook;

class Renderer : public Module {
public:
    // `assets`: the folder that picture sprites ("ui/coin.png") are found in.
    Renderer(Log& log, std::filesystem::path assets);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Engine& engine) override;
    // The draw calls and triangles of the last frame drawn.
    DrawCounts lastCounts() const { return counts_; }
    // How long the last frame's work took, from waking to its picture shown: the scene's
    // resolution adapts to it.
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
    // the file and why. The window's back buffer holds the frame afterwards, not yet shown.
    void writeScreenshot(Engine& engine, const std::filesystem::path& file, Shot shot = Shot::Everything);

private:
    struct Parts;
    // `sceneScale`: the share of the window's resolution the 3D scene is drawn at.
    void drawFrame(Engine& engine, unsigned framebuffer, float sceneScale);
    void drawScene(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                   const SceneLook& look, unsigned framebuffer, glm::ivec2 size);
    static void clearToSky(const SceneLook& look);
    void reportDriverError(const char* during);

    Log& log_;
    std::unique_ptr<Parts> parts_;
    DrawCounts counts_;
    bool drawn_ = false;
    bool driverErrorReported_ = false;
};

} // namespace engine
