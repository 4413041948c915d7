#pragma once
// Frame time of the running game. Game time is frame time times the time scale; inside a physics
// step deltaTime() reads the fixed step instead. While the app is in the background (the window
// hidden, or a full-screen ad over it) game time stands still whatever the time scale says.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the game will account for; a stall beyond it is not made up with physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    // Negative values count as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inBackground() const { return inBackground_; }

private:
    friend class Engine;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double physicsOwed_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
    bool inBackground_ = false;
};

} // namespace engine
