/*
 * Runs an intro as two independent state machines, one for Jack and one for his mother, stepped
 * every frame. A state is an index into the route and the waypoints alike: step walks toward that
 * waypoint, and arrive decides what follows. At a Stop the state holds while a routine plays the
 * timed steps, and the routine itself moves the state on. Jack's Fade state schedules the
 * hand-over to the level manager, wherever his mother is by then.
 */
#include "TimeLines/internal/IntroDirector.h"

#include "TimeLines/internal/typewriterUI.h"
#include "gameplay/Game_Manager.h"
#include "internal/ScriptedWalk.h"
#include "internal/follow_script.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextGraphic.h"

namespace math = engine::math;
using Kind = IntroScript::RouteState::Kind;

namespace {
// Gives the first match, or -1 for none. Callers add 1 to resume after the stop: in the bicycle
// route Stop is at 2, so Jack goes on at 3.
int indexOf(const IntroScript::Route& route, Kind kind) {
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (route[i].kind == kind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace

// The Walker holds references to this component's fields, so a copy passed by value still writes
// through: raising walker.state changes BoyPosition. isPointing doubles as the mark that the stop
// sequence has begun.
IntroDirector::Walker IntroDirector::boy() {
    return {Boy, TargetsForBoy, BoyAnim, BoyPosition, isPointing, script_.boyRoute, true};
}

IntroDirector::Walker IntroDirector::woman() {
    return {Women, TargetsForWomen, WomenAnim, WomenPosition, isWomenPointing, script_.womanRoute, false};
}

void IntroDirector::onStart() {
    Game_Manager::instance->OnFadeScreen();
    // Both indices are scene fields; whatever the scene holds, the intro starts at the first
    // waypoint.
    BoyPosition = 0;
    WomenPosition = 0;
    BoyAnim = Boy->object().getComponent<engine::Animator>();
    WomenAnim = Women->object().getComponent<engine::Animator>();
    for (const Walker& w : {boy(), woman()}) {
        if (w.waypoints.size() < w.route.size()) {
            log().error(typeName() + " on \"" + object().path() + "\" needs " +
                        std::to_string(w.route.size()) + " waypoints for " +
                        (w.isBoy ? "Jack" : "his mother") + ", the scene gives " +
                        std::to_string(w.waypoints.size()) + "; that character stays where he is");
        }
    }
    showCaption(script_.openingCaption);
}

void IntroDirector::onFrame() {
    step(boy());
    step(woman());
}

void IntroDirector::step(Walker walker) {
    // A state equal to the route's size means the route is finished. The waypoint count is tested
    // too, which keeps the lookup below in range, and also the one after a stop, since a stop
    // sequence can start only by way of this method.
    if (walker.state < 0 || walker.state >= static_cast<int>(walker.route.size()) ||
        walker.waypoints.size() < walker.route.size()) {
        return;
    }
    const IntroScript::RouteState& state = walker.route[walker.state];
    engine::Transform& body = *walker.body;
    const engine::Transform& waypoint = *walker.waypoints[walker.state];
    if (walker.state == 0) {
        // Covers the first leg; after a stop the sequence switches walking on again.
        setBool(walker.animator, "Walk", true);
    }
    const bool arrived = ScriptedWalk::step(body, waypoint.position(), speed * time().deltaTime());
    if (state.facesEveryFrame) {
        face(body, waypoint);
    }
    if (arrived) {
        arrive(walker, state);
    }
}

// The state passed in was bound before walker.state is raised, so its caption belongs to the
// waypoint just reached, while faceNext reads the raised index and turns toward the following one.
void IntroDirector::arrive(Walker walker, const IntroScript::RouteState& state) {
    auto faceNext = [&] {
        const std::size_t next = static_cast<std::size_t>(walker.state);
        if (state.turnsOnArrival && next < walker.waypoints.size()) {
            face(*walker.body, *walker.waypoints[next]);
        }
    };
    switch (state.kind) {
    case Kind::Walk:
        ++walker.state;
        if (!state.caption.empty()) {
            showCaption(state.caption);
        }
        faceNext();
        break;
    case Kind::Stop:
        // The state stays at Stop while the character stands there, so this case can come up every
        // frame; the flag keeps a second routine from starting.
        if (!walker.stopStarted) {
            walker.stopStarted = true;
            face(*walker.body, *giftshop);
            startRoutine(walker.isBoy ? boyStopSequence() : womanStopSequence());
        }
        break;
    case Kind::Fade:
        // Leaving the state makes the fade and the delayed call happen once.
        ++walker.state;
        Game_Manager::instance->OnFadeScreen();
        invokeLater("DeactivateTimeLine", static_cast<float>(script_.endDelay));
        faceNext();
        break;
    case Kind::Last:
        if (state.idlesOnArrival) {
            // Moves past the end, so step does nothing more for this character.
            ++walker.state;
            setBool(walker.animator, "Walk", false);
            setBool(walker.animator, "Idle", true);
        }
        break;
    }
}

void IntroDirector::runStep(engine::Ref<engine::Animator>& animator, const IntroScript::Step& step) {
    for (const auto& [name, value] : step.parameters) {
        setBool(animator, name, value);
    }
    // The pointing offsets stay in force through later steps until boyStopSequence calls
    // resetOffset. An empty caption likewise leaves the previous one up.
    if (step.cameraOnShop) {
        const engine::Vec3& o = script_.pointingOffset;
        const engine::Vec3& l = script_.pointingLookAt;
        cameraFollowScript->changeOffSet(o.x, o.y, o.z, l.x, l.y, l.z);
    }
    if (!step.caption.empty()) {
        showCaption(step.caption);
    }
}

// Each wait gives control back to the engine, so onFrame goes on meanwhile. The loop may hold
// references into the script across waits because the script is a static object.
engine::Routine IntroDirector::boyStopSequence() {
    for (const IntroScript::Step& s : script_.boyStop) {
        runStep(BoyAnim, s);
        co_await engine::wait::seconds(s.wait);
    }
    if (!script_.boyResumeCaption.empty()) {
        showCaption(script_.boyResumeCaption);
    }
    // No wait follows, so the new state, the heading and the cleared flag change together between
    // frames. Clearing isPointing while the state was still Stop would let the sequence start
    // again.
    BoyPosition = indexOf(script_.boyRoute, Kind::Stop) + 1;
    cameraFollowScript->resetOffset();
    face(*Boy, *TargetsForBoy.at(static_cast<std::size_t>(BoyPosition)));
    isPointing = false;
    setBool(BoyAnim, "Walk", true);
    setBool(BoyAnim, "Idle", false);
    setBool(BoyAnim, "Sad", false);
}

// Neither sequence waits for the other; only the waits written in the script keep the two in time.
engine::Routine IntroDirector::womanStopSequence() {
    for (const IntroScript::Step& s : script_.womanStop) {
        runStep(WomenAnim, s);
        co_await engine::wait::seconds(s.wait);
    }
    WomenPosition = indexOf(script_.womanRoute, Kind::Stop) + 1;
    face(*Women, *TargetsForWomen.at(static_cast<std::size_t>(WomenPosition)));
    setBool(WomenAnim, "Walk", true);
    setBool(WomenAnim, "Idle", false);
    setBool(WomenAnim, "Shake_head", false);
}

void IntroDirector::showCaption(const std::string& text) {
    TimeLineDiscription->text = text;
    if (auto* typewriter = TimeLineDiscription->object().getComponent<typewriterUI>()) {
        typewriter->startWriting = true;
    }
}

void IntroDirector::face(engine::Transform& body, const engine::Transform& point) {
    // A character standing on the point keeps his heading: the few micrometres between him and
    // the point he stands on (rounding in a turned street) would point him anywhere.
    engine::Vec3 away = point.position() - body.position();
    away.y = 0.0f;
    // Squared lengths avoid a root: 0.0005 m off gives 2.5e-7, below 1e-6, and the heading stays;
    // 0.002 m gives 4e-6 and he turns. Height is left out of this test.
    if (math::sqrMagnitude(away) < kSameSpot * kSameSpot) {
        return;
    }
    body.lookAt(point.position(), math::kUp);
}

void IntroDirector::setBool(engine::Ref<engine::Animator>& animator, const std::string& name, bool value) {
    // A character without an Animator still walks his route, just without switches.
    if (engine::Animator* a = animator.get()) {
        a->setBool(name, value);
    }
}

void IntroDirector::DeactivateTimeLine() {
    Game_Manager::instance->DeactivateTimeLine(Game_Manager::instance->currentLevel);
}
