#pragma once
// The game without a window: fixed frames of 1/60 s of device time, as fast as the processor allows,
// no sound, addresses recorded rather than opened. The device clock starts at --clock (or the real
// local time) and moves by the same 1/60 s after every frame. With neither --frames, --seconds nor a
// script it runs kDefaultFrames, so an unattended run always ends. The run itself is a GameSession.

#include "app/FrameDriver.h"
#include "app/GameSession.h"

namespace app {

class HeadlessRunner : private FrameDriver {
public:
    static constexpr std::int64_t kDefaultFrames = 600;

    HeadlessRunner(RunOptions options, std::ostream& out, std::ostream& err,
                   FrameStats::Clock::time_point programStart = FrameStats::Clock::now());

    // Returns the exit status.
    int run() { return session_.run(); }

private:
    std::filesystem::path userDataFolder() const override;
    std::optional<std::int64_t> defaultFrameLimit() const override { return kDefaultFrames; }
    void equip(engine::Engine& engine) override;
    DeviceFrame beginFrame(engine::Engine& engine) override;
    void endFrame(engine::Engine&) override {}

    ScreenSize size_;
    GameSession session_;
};

} // namespace app
