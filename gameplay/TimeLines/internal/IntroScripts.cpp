/*
 * Builds the six intro scripts as plain data for IntroDirector to play. Small helpers make the
 * route states; first() assembles the bicycle intro, and later() makes the other five from what a
 * LaterIntro gives. Each public function builds its script on the first call and returns the same
 * object from then on. State i of a route goes with waypoint i in the scene, so adding or removing
 * a state changes how many waypoints that character needs.
 */
#include "TimeLines/internal/IntroScripts.h"

namespace IntroScripts {

namespace {

using State = IntroScript::RouteState;
using Kind = State::Kind;

// These helpers fill RouteState by position: kind, facesEveryFrame, turnsOnArrival,
// idlesOnArrival, caption. Three neighbouring bools swap without a compile error, so a change of
// field order must be carried through all of them.
State walk(std::string caption = {}) {
    return {Kind::Walk, false, true, false, std::move(caption)};
}
State walkFacing() {
    return {Kind::Walk, true, true, false, {}};
}
// Skips the turn on arrival; in the bicycle route the next state is a Last, which faces its
// waypoint every frame anyway.
State walkNoTurn() {
    return {Kind::Walk, false, false, false, {}};
}
// No turn toward the next waypoint: the director faces the shop during the stop and turns the
// character onward when the sequence ends.
State stop(bool facesEveryFrame = false) {
    return {Kind::Stop, facesEveryFrame, false, false, {}};
}
State fade(bool facesEveryFrame, bool turnsOnArrival) {
    return {Kind::Fade, facesEveryFrame, turnsOnArrival, false, {}};
}
// With idles false the state holds at the final waypoint and the animator switches stay as they
// were.
State last(bool idles) {
    return {Kind::Last, true, false, idles, {}};
}

// Copied into every script later() makes, so an edit here changes the ending of five intros.
const std::string kLaterClosing =
    "Jack is Looking very sad. We need to do somethink to make Jack Smile Again";

// What the intros after the first share; their captions and camera differ.
struct LaterIntro {
    // Filled by position in the functions below; the four captions share a type, so their order is
    // all that tells them apart.
    std::string opening;
    std::string onWaypointOne;
    std::string ask;
    std::string refusal;
    engine::Vec3 pointingOffset;
    engine::Vec3 pointingLookAt;
    bool longRoute; // seven waypoints with the stop at the fifth, instead of six with the stop at the fourth
};

IntroScript later(const LaterIntro& intro) {
    IntroScript s;
    s.openingCaption = intro.opening;
    // The long route has the stop at index 4, the fade at 5 and the end at 6; the short one has
    // them at 3, 4 and 5. Jack and his mother have equally many states in both, with their stops
    // at the same index.
    if (intro.longRoute) {
        s.boyRoute = {walk(),     walk(intro.onWaypointOne), walk(),    walk(),
                      stop(true), fade(true, true),          last(true)};
        s.womanRoute = {walk(), walk(), walk(), walk(), stop(true), walkFacing(), last(true)};
    } else {
        s.boyRoute = {walk(), walk(intro.onWaypointOne), walk(), stop(), fade(true, true), last(false)};
        s.womanRoute = {walk(), walk(), walk(), stop(), walkFacing(), last(false)};
    }
    // The question shows for 5 seconds. The third step has no caption, so the refusal stays up for
    // 2 + 5 = 7 seconds, and the closing line follows after 12 in all.
    s.boyStop = {
        {{{"Idle", false}, {"Sad", false}, {"Walk", false}, {"pointing", true}}, intro.ask, true, 5.0},
        {{}, intro.refusal, false, 2.0},
        {{{"Sad", true}, {"pointing", false}}, {}, false, 5.0},
    };
    s.boyResumeCaption = kLaterClosing;
    // 4.5 + 7.5 also makes 12 seconds, so if both reach their stops together they leave together.
    // Her head shake starts half a second before the refusal appears at 5; change one list and the
    // other needs to follow.
    s.womanStop = {
        {{{"Walk", false}, {"Idle", true}}, {}, false, 4.5},
        {{{"Shake_head", true}}, {}, false, 7.5},
    };
    s.pointingOffset = intro.pointingOffset;
    s.pointingLookAt = intro.pointingLookAt;
    return s;
}

IntroScript first() {
    IntroScript s;
    s.openingCaption = "Jack and his mother are going to market for shoping";
    // Here the captions sit on waypoints 0 and 1, and the stop is at index 2.
    s.boyRoute = {walk("Jack is looking very happy"), walk("They Pass by a Toy Shop"), stop(),
                  fade(false, false), last(true)};
    s.womanRoute = {walk(), walk(), stop(), walkNoTurn(), last(true)};
    // The waits add up to 8 seconds, as do his mother's 3 + 5. No resume caption is set, so the
    // last line stays up while Jack walks on.
    s.boyStop = {
        {{{"Sad", false}, {"Walk", false}, {"pointing", true}},
         " Jack asked his mother to buy him a Bicycle",
         true,
         4.0},
        {{{"Sad", true}, {"pointing", false}}, " But his mother say no to him", false, 3.0},
        {{}, "jack is looking very sad.", false, 1.0},
    };
    s.womanStop = {
        {{{"Walk", false}, {"Idle", true}}, {}, false, 3.0},
        {{{"Shake_head", true}}, {}, false, 5.0},
    };
    s.pointingOffset = {25.0f, 1.5f, -1.2f};
    s.pointingLookAt = {-6.0f, 1.0f, 4.0f};
    return s;
}

} // namespace

// The director keeps a reference, not a copy, so the script must outlive it; a function-local
// static does, and it is built only once.
const IntroScript& bicycle() {
    static const IntroScript script = first();
    return script;
}

// The one intro that asks for the long route, so its scene needs seven waypoints for each
// character.
const IntroScript& teddyBear() {
    static const IntroScript script =
        later({"Jack and his Mother going to relatives house.",
               " They Pass by a Toy Shop and Jack saw a Teady Bear",
               " Jack asked his mother to buy him the Teadybear",
               " But his mother say no to Him, as she don't have enough money to buy a "
               "teadybear.",
               {14.0f, 1.0f, -3.5f},
               {0.0f, 2.0f, 4.0f},
               true});
    return script;
}

// Uses the teddy bear's camera values with the short route, so six waypoints each are enough.
const IntroScript& food() {
    static const IntroScript script = later({"Jack and his Mother are out for a Walk.",
                                             "Jack is Hungry and want Something to Eat",
                                             " Jack asked his mother to buy him the Something to Eat",
                                             "But his mother say no to Him, as she don't have enough Money.",
                                             {14.0f, 1.0f, -3.5f},
                                             {0.0f, 2.0f, 4.0f},
                                             false});
    return script;
}

// The pointing offset's x is -14 where food has 14; the look-at values are the same.
const IntroScript& candy() {
    static const IntroScript script =
        later({"Jack Friend told him the Stroy. How His Uncle Bought him Candy.",
               " and Now Jack Also Want to have Candies.",
               " Jack asked his mother for the Candies",
               " HIs Mother Says No I Can't Buy Candies For You.",
               {-14.0f, 1.0f, -3.5f},
               {0.0f, 2.0f, 4.0f},
               false});
    return script;
}

// Differs from candy in its captions alone; the camera values are repeated here, so a change to
// one does not reach the other.
const IntroScript& cousinsGift() {
    static const IntroScript script =
        later({"Jack is Going with his Mother.",
               " Jack want to give gift to His Cousin, But he don't have enough Money To Buy a aGift",
               " Jack asked his mother",
               " But his mother Denied.",
               {-14.0f, 1.0f, -3.5f},
               {0.0f, 2.0f, 4.0f},
               false});
    return script;
}

// The only later intro whose look-at x is not zero.
const IntroScript& christmasTree() {
    static const IntroScript script = later({"Jack Want to Decorate his House.",
                                             " He Want a Christmas Tree for his House",
                                             " Jack asked his mother",
                                             " But his mother say no to Him, as she don't have enough Money.",
                                             {-4.0f, 1.0f, -6.0f},
                                             {2.0f, 2.0f, 4.0f},
                                             false});
    return script;
}

} // namespace IntroScripts
