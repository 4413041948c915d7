/*
 * Supplies the session with what a windowless run needs: a screen of the requested size, an
 * address opener that only records, silent device modules and a constant frame time.
 */
#include "app/HeadlessRunner.h"

#include "app/DeviceModules.h"
#include "app/FixedStep.h"
#include "app/UserDataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/services/AddressOpener.h"
#include "platform/ui/Screen.h"

namespace app {

// size_ is declared before session_, so it is read from options before the move hands them to the
// session.
HeadlessRunner::HeadlessRunner(RunOptions options, std::ostream& out, std::ostream& err,
                               FrameStats::Clock::time_point programStart)
    : size_(options.size), session_(std::move(options), *this, out, err, programStart) {}

std::filesystem::path HeadlessRunner::userDataFolder() const {
    return UserDataFolder::path();
}

void HeadlessRunner::equip(engine::Engine& engine) {
    engine.provide(std::make_shared<engine::Screen>(size_.width, size_.height));
    engine.provide(
        std::make_shared<engine::AddressOpener>(engine.log(), engine::AddressOpener::Mode::RecordOnly));
    DeviceModules::add(engine, DeviceModules::Sound::Silent);
}

// Returns a constant instead of measuring, so game progress does not depend on processor speed.
DeviceFrame HeadlessRunner::beginFrame(engine::Engine&) {
    constexpr double kFrame = 1.0 / FixedStep::kFramesPerSecond;
    return DeviceFrame{kFrame, kFrame};
}

} // namespace app
