#pragma once
// The window's renderer, an engine module that draws at step 9 of the frame:
// 1. the frame is cleared to the snowy sky;
// 2. through the frame's camera (DrawCamera), every enabled MeshRenderer on an active object
//    (SceneDrawList), lit and fogged as SceneLook says;
// 3. the canvases in drawing order (UiModule::canvasesInDrawOrder): camera and world canvases in the
//    scene's depth, overlays on top (UiDrawList);
// 4. the frame is copied to the window, which shows it when the runner swaps.
// Add it after the device modules, so that the user interface is laid out before it draws.
//
// Needs a current OpenGL 3.3 core context for its whole life (the window's); throws RenderError
// when the driver cannot give what it needs.

#include "platform/engine/Module.h"

#include <filesystem>
#include <memory>

namespace engine {

class Log;

class Renderer : public Module {
public:
    explicit Renderer(Log& log);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Engine& engine) override;

    // Shows the last frame again on a window of this size, without drawing it anew.
    void presentAgain(int width, int height) const;
    // Writes the last frame drawn as a PNG file; throws RenderError naming the file and why.
    void writeScreenshot(const std::filesystem::path& file) const;

private:
    struct Parts;
    void reportDriverError(const char* during);

    Log& log_;
    std::unique_ptr<Parts> parts_;
    bool drawn_ = false;
    bool driverErrorReported_ = false;
};

} // namespace engine
