#pragma once
// What a run of the game asks of the device it runs on: headless (fixed frames, no sound, nothing
// shown) or the window (real frame time, speakers, the renderer). GameSession does the rest, the
// same for both.

#include "app/FrameStats.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

struct DeviceFrame {
    double seconds;      // the frame's device time
    double clockSeconds; // how far the device clock moves: the wall time since the last frame
};

class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    // Where the preference file lives unless --prefs says otherwise. Throws std::runtime_error when
    // there is no such folder.
    virtual std::filesystem::path userDataFolder() const = 0;
    // How many frames a run with neither --frames, --seconds nor a script does; nothing: until the
    // game or the player quits.
    virtual std::optional<std::int64_t> defaultFrameLimit() const = 0;
    // Adds the device's own services and modules to an engine that has the common ones.
    virtual void equip(engine::Engine& engine) = 0;
    // Before each frame: the device's input goes in, and its time comes out.
    virtual DeviceFrame beginFrame(engine::Engine& engine) = 0;
    // After each frame: the window shows it.
    virtual void endFrame(engine::Engine& engine) = 0;
    // What drawing the last frame cost the driver; nothing where nothing is drawn.
    virtual std::optional<FrameStats::Drawn> drawCounts() const { return std::nullopt; }
    // The run is over, the engine not yet shut down; returns the exit status, `status` unless
    // something left to do fails.
    virtual int finish(int status) { return status; }
};

} // namespace app
