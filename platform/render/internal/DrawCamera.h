#pragma once
// Which camera the frame is seen through. Every camera fills the whole screen and clears it, so of
// several enabled cameras on active objects only the one drawn last shows: the one of the highest
// depth. Of equal depths the main camera (see Camera::main) wins, then the first in hierarchy
// order. The intro cameras, say, are switched on while the level manager switches the main camera
// off, and the frame follows without further ado.

namespace engine {

class Camera;
class SceneManager;

class DrawCamera {
public:
    // Null when no camera is on.
    static Camera* choose(SceneManager& scenes);
};

} // namespace engine
