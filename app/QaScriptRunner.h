#pragma once
// Runs a QA script against a running engine. Commands run between frames: the runner is handed the
// engine after a frame has ended (or, at the start, after the first scene has been loaded and before
// the first frame), runs commands until one asks for frames (wait, frames, until), and has the owner
// of the frame loop run them. Script time is device frame time, 1/60 s a frame, which passes even
// while the game's time scale is 0, so an until always ends.
//
// The store, clock, reachability and ads commands use the engine's PreferenceStore, LocalClock,
// Reachability and AdsModule services.

#include "app/QaLookup.h"
#include "app/QaScript.h"

#include <functional>
#include <ostream>

namespace app {

class QaScriptRunner {
public:
    // Runs one frame; false once the run is over (the frame limit, the game asked to quit, or the
    // scene load this frame did failed).
    using FrameStep = std::function<bool()>;

    enum class End {
        Finished, // every line ran
        Quit,     // the script said quit
        RunOver,  // the run ended in the middle of `line`
    };
    struct Result {
        End end;
        int line = 0;
    };

    QaScriptRunner(const QaScript& script, engine::Engine& engine, FrameStep step, std::ostream& out);

    // What `measure` does: nothing unless the owner of the frame loop says.
    void onMeasure(std::function<void()> startMeasuring) { startMeasuring_ = std::move(startMeasuring); }

    // Before any frame: every type, field and operation the script names is registered, every
    // operation gets an argument of the kind it takes, and every scene it loads is in the build list.
    // Throws QaScriptError.
    void check() const;
    // Throws QaCheckFailure for a check that does not hold, QaScriptError for a value a field cannot
    // take.
    Result run();

private:
    enum class Next { Continue, Quit, RunOver };

    void checkLine(const qa::Command& command) const;
    Next execute(const qa::Line& line);
    bool advance(std::int64_t frames);
    // Whether the object is active (or, for Shown, also drawn by its canvas); throws QaCheckFailure
    // when it is missing.
    bool holds(const QaObjectRef& object, qa::ObjectState state) const;

    Next operator()(const qa::Wait& command);
    Next operator()(const qa::Frames& command);
    Next operator()(const qa::Until& command);
    Next operator()(const qa::Call& command);
    Next operator()(const qa::Set& command);
    Next operator()(const qa::Expect& command);
    Next operator()(const qa::ExpectPref& command);
    Next operator()(const qa::ExpectActive& command);
    Next operator()(const qa::UntilActive& command);
    Next operator()(const qa::ExpectText& command);
    Next operator()(const qa::PrefSet& command);
    Next operator()(const qa::Load& command);
    Next operator()(const qa::ClockJump& command);
    Next operator()(const qa::ClockSet& command);
    Next operator()(const qa::Offline& command);
    Next operator()(const qa::AdsFill& command);
    Next operator()(const qa::AdsViewer& command);
    Next operator()(const qa::Dump& command);
    Next operator()(const qa::Click& command);
    Next operator()(const qa::Axis& command);
    Next operator()(const qa::Press& command);
    Next operator()(const qa::KeyState& command);
    Next operator()(const qa::Measure& command);
    Next operator()(const qa::Quit& command);

    const QaScript& script_;
    engine::Engine& engine_;
    QaLookup lookup_;
    FrameStep step_;
    std::ostream& out_;
    std::function<void()> startMeasuring_ = [] {};
    int line_ = 0; // the line running, for messages
};

} // namespace app
