/*
 * Carries out a parsed QA script against an engine, line by line. check() goes over the lines
 * without running any, looking up the fields, operations, objects, types and scenes they name;
 * run() then executes them in order, and execute() sends each command to the operator() overload
 * for its type. Frames pass only in wait, frames and the two until commands, through step_; the
 * other commands act between frames. An expectation that does not hold leaves as QaCheckFailure
 * and other trouble as QaScriptError, with the place in the script in front.
 */
#include "app/QaScriptRunner.h"

#include "platform/input/Controls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

#include "app/FixedStep.h"
#include "app/ObjectDump.h"
#include "app/QaErrors.h"
#include "app/QaValue.h"
#include "app/ScriptFieldReader.h"
#include "platform/ads/AdsModule.h"
#include "platform/engine/Errors.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"
#include "platform/store/PreferenceStore.h"

#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace app {

namespace {

// Compares exact types, so C has to be stripped of const and reference first, as checkLine does
// with decay_t.
template <class C, class... Of> constexpr bool isOneOf = (std::is_same_v<C, Of> || ...);

std::string stateWord(qa::ObjectState state) {
    return state == qa::ObjectState::Active ? "active" : "shown";
}

// A stream drops trailing zeros where std::to_string would print six decimals: 2.5 gives "2.5" and
// 2.0 gives "2".
std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Anything that is not a number counts as a string here. The words have to stay the same as those
// of the overload below, because expect pref compares the two results as text.
std::string prefTypeName(const engine::Json& stored) {
    return stored.is_number_integer() ? "int" : stored.is_number_float() ? "float" : "string";
}

std::string prefTypeName(qa::PrefType type) {
    switch (type) {
    case qa::PrefType::Int:
        return "int";
    case qa::PrefType::Float:
        return "float";
    case qa::PrefType::String:
        // Leaves the switch for the return below it, so that the function returns a value on every
        // path.
        break;
    }
    return "string";
}

// Refuses a load before the run starts rather than in the middle of it. The highest index that
// passes is one below the size of the build list: with 3 scenes, 2 passes and 3 is refused. The
// size is cast to int so that the comparison is between signed numbers.
void checkScene(const engine::SceneManager& scenes, const SceneChoice& scene) {
    const auto count = static_cast<int>(scenes.buildList().size());
    if (const int* index = std::get_if<int>(&scene); index && *index >= count) {
        throw std::invalid_argument("no scene with build index " + std::to_string(*index) +
                                    " (the build list has " + std::to_string(count) + ")");
    }
    if (const std::string* name = std::get_if<std::string>(&scene); name && scenes.buildIndexOf(*name) < 0) {
        throw std::invalid_argument("no scene named \"" + *name + "\" in the build list");
    }
}

// Converts the argument only to see whether that throws and drops the result; the call command
// converts it again when it runs. The lookup stands outside the try, so its own message goes out
// without the operation's name put in front.
void checkCall(const qa::Call& call) {
    const engine::OperationInfo& operation = QaLookup::operation(call.operation);
    try {
        // A null pointer stands for a call written without an argument.
        QaValue::argument(operation.argument, call.argument ? &*call.argument : nullptr);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(call.operation.text() + " " + e.what());
    }
}

// A dump of the preferences names no target, so it passes with nothing to look up.
void checkDump(const qa::DumpTarget& target) {
    if (const auto* component = std::get_if<QaComponentRef>(&target)) {
        QaLookup::type(*component);
    } else if (const auto* object = std::get_if<QaObjectRef>(&target)) {
        QaLookup::checkObject(*object);
    }
}

} // namespace

// step runs one frame and returns false once the run is over, after which no further line is
// executed.
QaScriptRunner::QaScriptRunner(const QaScript& script, engine::Engine& engine, FrameStep step,
                               std::ostream& out)
    : script_(script), engine_(engine), lookup_(engine), step_(std::move(step)), out_(out) {}

// Stops at the first line that fails. Only std::invalid_argument is given the line's place and
// turned into a QaScriptError; other exceptions pass through as they are.
void QaScriptRunner::check() const {
    for (const qa::Line& line : script_.lines()) {
        try {
            checkLine(line.command);
        } catch (const std::invalid_argument& e) {
            throw QaScriptError(script_.place(line.number) + ": " + e.what());
        }
    }
}

void QaScriptRunner::checkLine(const qa::Command& command) const {
    std::visit(
        [this](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            // The field is looked up for the exception alone; the value beside it is not examined
            // here. Command types that match no branch have nothing checked.
            if constexpr (isOneOf<C, qa::Until, qa::Set, qa::Expect>) {
                QaLookup::field(c.field);
            } else if constexpr (isOneOf<C, qa::ExpectActive, qa::UntilActive, qa::ExpectText>) {
                QaLookup::checkObject(c.object);
            } else if constexpr (std::is_same_v<C, qa::Call>) {
                checkCall(c);
            } else if constexpr (std::is_same_v<C, qa::Load>) {
                checkScene(engine_.scenes(), c.scene);
            } else if constexpr (std::is_same_v<C, qa::Dump>) {
                checkDump(c.target);
            }
        },
        command);
}

// The result carries the line that ended the run when a quit or the end of the frames did so, and
// no line when the script ran to its end.
QaScriptRunner::Result QaScriptRunner::run() {
    for (const qa::Line& line : script_.lines()) {
        switch (execute(line)) {
        case Next::Continue:
            break;
        case Next::Quit:
            return {End::Quit, line.number};
        case Next::RunOver:
            return {End::RunOver, line.number};
        }
    }
    return {End::Finished};
}

QaScriptRunner::Next QaScriptRunner::execute(const qa::Line& line) {
    // Has to be set before the dispatch: the set and dump commands read line_ to name their place,
    // as they are handed only the command.
    line_ = line.number;
    const std::string place = script_.place(line.number);
    try {
        // Handlers are tried in order, so the two specific types have to stand before
        // std::exception, which would otherwise take what derives from it. A QaCheckFailure is
        // thrown again as the same type, so a caller can still tell a failed expectation from a
        // script that could not be carried out.
        return std::visit([this](const auto& command) { return (*this)(command); }, line.command);
    } catch (const QaCheckFailure& e) {
        throw QaCheckFailure(place + ": " + e.what());
    } catch (const engine::SceneFileError& e) {
        throw QaScriptError(e.what()); // from a field's reader, which names the line already
    } catch (const std::exception& e) {
        throw QaScriptError(place + ": " + e.what());
    }
}

// Returns false as soon as a step does, leaving the remaining frames unrun. A count of 0 runs
// nothing and returns true.
bool QaScriptRunner::advance(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        if (!step_()) {
            return false;
        }
    }
    return true;
}

// Device time rather than a count of frames: a window's frames last as long as they took, so a wait
// there covers the same stretch of play on a fast machine and a slow one. Headless frames are 1/60 s
// each, so there it is exactly framesFor(seconds) frames: half a frame short of them counts as there,
// since sums of 1/60 s steps do not land on the whole.
QaScriptRunner::Next QaScriptRunner::operator()(const qa::Wait& command) {
    const double frames = static_cast<double>(FixedStep::framesFor(command.seconds));
    // With 60 frames this is 59.5/60, about 0.992 s: after 59 headless frames 0.983 s have passed
    // and the loop goes on, and the 60th ends it. With 0 frames it is negative, so no step is run.
    const double enough = (frames - 0.5) * static_cast<double>(FixedStep::kFrameSeconds);
    const double start = engine_.time().unscaledTime();
    while (engine_.time().unscaledTime() - start < enough) {
        if (!step_()) {
            return Next::RunOver;
        }
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Frames& command) {
    return advance(command.count) ? Next::Continue : Next::RunOver;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Until& command) {
    // Keeps the outcome of the latest test, so the timeout message can tell what was there last.
    std::string seen;
    // The component may not exist yet (a scene still to load): that is "not yet", not a failure.
    auto holds = [&] {
        try {
            engine::Json found = lookup_.read(command.field);
            seen = "found " + QaValue::describe(found);
            return QaValue::matches(command.value, found);
        } catch (const QaCheckFailure& e) {
            seen = "but " + std::string(e.what());
            return false;
        }
    };
    // The limit is a number of frames, whereas wait measures device time.
    const std::int64_t frames = FixedStep::framesFor(command.maxSeconds);
    // The test comes before the step, so a value that is already right costs no frame, and the
    // state after the last allowed frame is still looked at. A limit of 3 frames means at most 3
    // steps and 4 tests.
    for (std::int64_t done = 0; !holds(); ++done) {
        if (done == frames) {
            throw QaCheckFailure("expected " + command.field.text() + " " + QaValue::describe(command.value) +
                                 " within " + secondsText(command.maxSeconds) + " s, " + seen);
        }
        if (!step_()) {
            return Next::RunOver;
        }
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Call& command) {
    const engine::TypeInfo& type = QaLookup::type(command.operation.component);
    const engine::OperationInfo& operation = QaLookup::operation(command.operation);
    engine::Json argument =
        QaValue::argument(operation.argument, command.argument ? &*command.argument : nullptr);
    // Looked up outside the guarded call, so a target that cannot be found ends the run, while an
    // exception from the operation itself does not.
    engine::Component& target = lookup_.component(command.operation.component);
    // As a button press would: whatever escapes the game's code is logged and the run goes on.
    engine_.guarded(&target, operation.name, [&] { type.call(target, operation.name, argument); });
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Set& command) {
    const engine::FieldInfo& field = QaLookup::field(command.field);
    engine::Component& target = lookup_.component(command.field.component);
    // The reader is given the line and the field for its messages, which is why execute() passes a
    // SceneFileError on without adding the place again.
    ScriptFieldReader reader(engine_.scenes(), script_.place(line_) + " (" + command.field.text() + ")");
    // Reads from the JSON value into the component, so this is the write.
    field.read(target, command.value, reader);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Expect& command) {
    // Read once, so the value reported is the very one that was compared.
    engine::Json found = lookup_.read(command.field);
    if (!QaValue::matches(command.value, found)) {
        throw QaCheckFailure("expected " + command.field.text() + " " + QaValue::describe(command.value) +
                             ", found " + QaValue::describe(found));
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::ExpectPref& command) {
    const engine::Json stored = engine_.service<engine::PreferenceStore>().toJson();
    const std::string typeWord = command.type ? prefTypeName(*command.type) + " " : "";
    const std::string expected =
        "expected pref " + command.key + " " + typeWord + QaValue::describe(command.value);
    // Has to come before the lookup by key below, which relies on the key being there.
    if (!stored.contains(command.key)) {
        throw QaCheckFailure(expected + ", found nothing stored under that key");
    }
    const engine::Json& found = stored[command.key];
    // Without a type in the script any stored type will do as long as the value matches. With one,
    // a stored float fails an expected int even where the numbers are equal, and the message then
    // names both types.
    const bool typeFits = !command.type || prefTypeName(*command.type) == prefTypeName(found);
    if (!typeFits || !QaValue::matches(command.value, found)) {
        throw QaCheckFailure(expected + ", found " + (command.type ? prefTypeName(found) + " " : "") +
                             QaValue::describe(found));
    }
    return Next::Continue;
}

// An inactive object is neither active nor shown. For an active one the states differ only when
// its root canvas is not active and enabled: Active is then true and Shown false. An object on no
// canvas is shown whenever it is active.
bool QaScriptRunner::holds(const QaObjectRef& object, qa::ObjectState state) const {
    const engine::SceneObject& found = lookup_.object(object);
    if (!found.activeInHierarchy()) {
        return false;
    }
    const engine::Canvas* canvas = engine::Canvas::rootCanvasOf(found);
    return state == qa::ObjectState::Active || !canvas || canvas->isActiveAndEnabled();
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::ExpectActive& command) {
    const bool found = holds(command.object, command.state);
    if (found != command.active) {
        throw QaCheckFailure("expected " + stateWord(command.state) + " " + command.object.text() + " " +
                             (command.active ? "true" : "false") + ", found " + (found ? "true" : "false"));
    }
    return Next::Continue;
}

// Same order of test and step as in until on a field. The lambda has a name of its own because it
// calls the member holds().
QaScriptRunner::Next QaScriptRunner::operator()(const qa::UntilActive& command) {
    std::string seen;
    // An object not made yet (a scene still to load) is "not yet", not a failure.
    auto reached = [&] {
        try {
            const bool found = holds(command.object, command.state);
            seen = std::string("found ") + (found ? "true" : "false");
            return found == command.active;
        } catch (const QaCheckFailure& e) {
            // Returns false whichever state is awaited, so an object that cannot be found does not
            // satisfy a wait for false either.
            seen = "but " + std::string(e.what());
            return false;
        }
    };
    const std::int64_t frames = FixedStep::framesFor(command.maxSeconds);
    for (std::int64_t done = 0; !reached(); ++done) {
        if (done == frames) {
            throw QaCheckFailure("expected " + stateWord(command.state) + " " + command.object.text() + " " +
                                 (command.active ? "true" : "false") + " within " +
                                 secondsText(command.maxSeconds) + " s, " + seen);
        }
        if (!step_()) {
            return Next::RunOver;
        }
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::ExpectText& command) {
    const engine::Json found = lookup_.text(lookup_.object(command.object));
    // Compared as JSON for exact equality, not through QaValue::matches as the field expectations
    // are.
    if (found != engine::Json(command.text)) {
        throw QaCheckFailure("expected text " + command.object.text() + " " +
                             QaValue::describe(command.text) + ", found " + QaValue::describe(found));
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::PrefSet& command) {
    auto& store = engine_.service<engine::PreferenceStore>();
    std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            // The type held by the variant picks the setter, and so the stored type that a later
            // expect pref with a type is compared with.
            if constexpr (std::is_same_v<V, int>) {
                store.setInt(command.key, value);
            } else if constexpr (std::is_same_v<V, float>) {
                store.setFloat(command.key, value);
            } else {
                store.setString(command.key, value);
            }
        },
        command.value);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Load& command) {
    // Picks loadScene by index or by name. No frame is run here, so lines that follow directly
    // still see the old scene until a command steps.
    std::visit([this](const auto& scene) { engine_.scenes().loadScene(scene); }, command.scene);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::ClockJump& command) {
    engine_.service<engine::LocalClock>().jump(command.seconds);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::ClockSet& command) {
    engine_.service<engine::LocalClock>().set(command.time);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Offline& command) {
    // The script says offline and the service wants reachable, hence the negation.
    engine_.service<engine::Reachability>().setReachable(!command.on);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::AdsFill& command) {
    // Has to be a reference, since a copy would leave the module's own settings unchanged.
    engine::AdSimulationSettings& settings = engine_.service<engine::AdsModule>().settings();
    settings.primaryFill = command.all;
    settings.secondaryFill = command.all;
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::AdsViewer& command) {
    engine_.service<engine::AdsModule>().settings().viewer =
        command.watch ? engine::ViewerChoice::Watch : engine::ViewerChoice::Close;
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Dump& command) {
    std::string named;
    engine::Json value;
    if (const auto* component = std::get_if<QaComponentRef>(&command.target)) {
        named = component->text();
        value = ObjectDump::component(lookup_.component(*component), QaLookup::type(*component));
    } else if (const auto* object = std::get_if<QaObjectRef>(&command.target)) {
        named = object->text();
        value = ObjectDump::object(lookup_.object(*object));
    } else {
        named = "prefs";
        value = engine_.service<engine::PreferenceStore>().toJson();
    }
    out_ << script_.place(line_) << ": dump " << named << ": " << QaValue::describe(value) << '\n';
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Click& command) {
    // An empty optional means the click went through; otherwise it holds the reason, which is
    // reported as a failed check and not as a script error.
    if (std::optional<std::string> refusal = engine::UiModule::click(&lookup_.object(command.button))) {
        throw QaCheckFailure("cannot click " + command.button.text() + ": " + *refusal);
    }
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Axis& command) {
    engine_.service<engine::Controls>().script().setAxis(command.name, command.value);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Press& command) {
    // Runs no frame itself, so the press is first seen by the game in a later command that steps.
    engine_.service<engine::Controls>().script().press(command.button);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::KeyState& command) {
    engine_.service<engine::Controls>().script().setKey(command.key, command.down);
    return Next::Continue;
}

QaScriptRunner::Next QaScriptRunner::operator()(const qa::Measure&) {
    startMeasuring_();
    return Next::Continue;
}

// Lines after a quit are not executed, though check() looks at them like the rest.
QaScriptRunner::Next QaScriptRunner::operator()(const qa::Quit&) {
    return Next::Quit;
}

} // namespace app
