/*
 * Tests share this base to run an engine without a window of their own making: EngineTest sets up
 * the scene, recorder adds a HookRecorder to an object, and frames moves time on. The hooks that
 * the engine then calls arrive in the journal as text, in the order they happened, so a test can
 * compare or count them.
 */
#pragma once
// A small engine with an empty scene, and a component that writes down every hook it gets.

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

// Writes "name.hook" into a shared journal.
class HookRecorder : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HookRecorder>& type) {
        // Registering mark as an operation is what lets invokeLater and isInvoking find it by the
        // name "mark".
        type.field("label", &HookRecorder::label).op("mark", &HookRecorder::mark);
    }

    HookRecorder() = default;
    HookRecorder(std::string label, Journal* journal, bool recordFrames = true)
        : label(std::move(label)), journal(journal), recordFrames(recordFrames) {}

    std::string label = "r";
    Journal* journal = nullptr;
    // When false, the entries that repeat over frames (frame, step and late) are left out; create,
    // enable, start, disable, destroy and mark are still written.
    bool recordFrames = true;

    void mark() { note("mark"); }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        if (recordFrames) {
            note("frame");
        }
    }
    void onPhysicsStep() override {
        if (recordFrames) {
            note("step");
        }
    }
    void onLateFrame() override {
        if (recordFrames) {
            note("late");
        }
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& hook) {
        // A recorder made with the default constructor has no journal and records nothing.
        if (journal) {
            journal->push_back(label + "." + hook);
        }
    }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        // The registry is global, while this constructor runs anew for each test, so the same type
        // is added repeatedly within one process.
        engine::TypeRegistry::global().add<HookRecorder>();
        engine.log().setConsoleEnabled(false);
        engine.scenes().createScene("Test", 0);
    }

    HookRecorder& recorder(engine::SceneObject& object, const std::string& label, bool recordFrames = true) {
        return object.addComponent<HookRecorder>(label, &journal, recordFrames);
    }

    // Runs frames of 1/60 s.
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine.frame(dt);
        }
    }

    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    Journal journal;
};

} // namespace enginetest
