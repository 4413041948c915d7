#pragma once
// How much of the window's resolution the 3D scene is drawn at, adapted to hold the frame budget on
// a slow device: when frames take longer than the budget allows the scale comes down (more the
// further over), and it goes up a step at a time only when frames have room to spare and none was
// late for a while, so that it does not swing back and forth. The interface is always drawn at the
// window's full resolution; screenshots are drawn at a fixed scale (see Renderer).

namespace engine {

class RenderScale {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kHighest = 1.0f;
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    static constexpr int kFramesJudged = 8; // frames averaged before each decision
    // Frames in a row that missed their step, judged at once (with those counted before them): a
    // scale far too high for the machine (the first frames of a run) is not kept for a run of
    // frames that each miss their step. One late frame alone may be a hitch and waits for the run.
    static constexpr int kLateFramesJudgedAtOnce = 2;
    static constexpr int kCalmFramesToRise = 120; // frames after a drop before the scale may rise

    float scale() const { return scale_; }
    // The time the last frame's work took (from waking to the picture shown).
    void frameTook(double seconds);

private:
    void judge(double averageSeconds);

    float scale_ = kHighest;
    double summed_ = 0.0;
    int counted_ = 0;
    int framesSinceDrop_ = kCalmFramesToRise;
    int lateInARow_ = 0;
};

} // namespace engine
