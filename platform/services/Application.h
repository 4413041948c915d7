#pragma once
// The application as the game sees it: game code asks it to quit, and the runner (window loop or
// headless) reads the request at the end of the frame and ends the run.

namespace engine {

class Application {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The runner took the request as the player closing the game and opening it again.
    void reopened() { quitRequested_ = false; }

private:
    bool quitRequested_ = false;
};

} // namespace engine
