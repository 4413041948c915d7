#pragma once
// The application as the game sees it: game code asks it to quit, and the runner (window loop or
// headless) reads the request at the end of the frame and ends the run.

namespace engine {

class Application {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

} // namespace engine
