/*
 * Checks when the module writes out a store that has unsaved changes. Each test changes a value in
 * the store, calls the module's hooks directly and reads dirty() to see whether a flush took
 * place. The module gets its time from a lambda over the fixture's now, so time passes only when a
 * test calls advance().
 */
#include "platform/store/StoreModule.h"

#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using engine::StoreModule;

class StoreModuleTest : public testing::Test {
protected:
    StoreModuleTest() { log.setConsoleEnabled(false); }

    void advance(std::chrono::steady_clock::duration by) { now += by; }

    engine::Log log;
    engine::Engine engine;
    std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>(log);
    // Declared before module, whose clock lambda reads it through this; module is thus destroyed
    // first.
    std::chrono::steady_clock::time_point now{};
    StoreModule module{store, [this] { return now; }};
};

TEST_F(StoreModuleTest, FlushesOnSceneChangeGoingToTheBackgroundAndShutdown) {
    const std::pair<const char*, std::function<void()>> events[] = {
        {"scene change", [&] { module.beforeSceneChange(engine); }},
        {"background", [&] { module.appStateChanged(engine, true); }},
        {"shutdown", [&] { module.shutdown(engine); }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        store->setInt("Coins", store->getInt("Coins") + 1);
        event();
        EXPECT_FALSE(store->dirty());
    }
}

TEST_F(StoreModuleTest, ComingBackToTheForegroundDoesNotFlush) {
    store->setInt("Coins", 1);
    module.appStateChanged(engine, false);
    EXPECT_TRUE(store->dirty());
}

TEST_F(StoreModuleTest, FrameEndFlushesOnceChangesHaveWaitedASecond) {
    store->setFloat("Slider_music", 0.5f);
    module.frameEnd(engine);
    advance(999ms);
    module.frameEnd(engine);
    EXPECT_TRUE(store->dirty());
    // This last millisecond brings the wait to exactly 1000 ms, which already counts as long
    // enough.
    advance(1ms);
    module.frameEnd(engine);
    EXPECT_FALSE(store->dirty());
}

// A scene-change flush starts the next change's second afresh.
TEST_F(StoreModuleTest, AnEventFlushRestartsTheSecond) {
    store->setInt("Coins", 1);
    module.frameEnd(engine);
    advance(900ms);
    module.beforeSceneChange(engine);
    store->setInt("Coins", 2);
    // By now 1100 ms have passed since the first change but only 200 ms since the flush, so a wait
    // still counted from the first change would end here.
    advance(200ms);
    module.frameEnd(engine);
    EXPECT_TRUE(store->dirty());
}

} // namespace
