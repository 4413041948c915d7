#pragma once
// Brings the preference store's changes to its file at the moments the game relies on: before a
// scene load, when the app goes to the background, at exit, and at the end of a frame once changes
// have waited a second of wall-clock time. The clock is steady time, injectable for tests.

#include "platform/engine/Module.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class PreferenceStore;

class StoreModule : public Module {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kFlushDelay{1};

    explicit StoreModule(std::shared_ptr<PreferenceStore> store,
                         SteadyClock clock = std::chrono::steady_clock::now);

    void frameEnd(Engine&) override;
    void beforeSceneChange(Engine&) override { flush(); }
    void appStateChanged(Engine&, bool background) override;
    void shutdown(Engine&) override { flush(); }

private:
    void flush();

    std::shared_ptr<PreferenceStore> store_;
    SteadyClock clock_;
    // When the oldest unsaved change was first seen at a frame's end.
    std::optional<std::chrono::steady_clock::time_point> dirtySince_;
};

} // namespace engine
