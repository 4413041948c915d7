#pragma once
// Every component type scene files and QA scripts can name, registered once at start-up before any
// scene loads. The game's own types join the list as they are written.

namespace app {

class GameTypes {
public:
    static void registerAll();
};

} // namespace app
