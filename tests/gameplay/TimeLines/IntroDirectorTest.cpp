/*
 * Plays each of the six intros from start to finish on a small street and compares what happens
 * with a table of expected captions and timings. introScene() builds the scene for a given
 * director type and number of waypoints, and the parameterised test steps the engine one frame at
 * a time, noting when Jack asks, when both characters walk on and when the game screen appears. A
 * last test gives a director too few waypoints and expects an error instead of a walk.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "TimeLines/internal/IntroDirector.h"
#include "gameplay/Game_Manager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"

using namespace gameplaytest;

namespace {

// One intro on a street of waypoints a metre apart, walked at 10 m/s; the caption label has no
// typewriter, so it shows each caption whole the moment it is set.
std::string introScene(const std::string& director, int waypoints) {
    // Returns two JSON fragments that must stay in step: the list of paths for the director and
    // the child objects those paths name. Waypoint i lies at z = i + 1, so five of them run from 1
    // to 5 m ahead of Jack, who starts at the origin.
    auto points = [&](const std::string& prefix, float x) {
        std::string list;
        std::string children;
        for (int i = 0; i < waypoints; ++i) {
            const std::string name = prefix + std::to_string(i);
            // The inner parentheses make a std::string first; without them two character pointers
            // would be added, which does not compile. The comma goes before each entry but the
            // first, as JSON allows none at the end.
            list += (i ? ", " : "") + ("\"./" + name + "\"");
            children += (i ? ", " : "") + ("{\"name\": \"" + name + "\", \"transform\": {\"position\": [" +
                                           std::to_string(x) + ", 0, " + std::to_string(i + 1) + "]}}");
        }
        return std::make_pair(list, children);
    };
    auto [boyList, boyChildren] = points("B", 0.0f);
    auto [womanList, womanChildren] = points("W", 1.2f);
    // The intro object starts inactive and the tests never activate it, so it plays only if the
    // manager starts it. The director's type and the waypoint lists are spliced in between the raw
    // string pieces.
    return R"({"scene": "Intro", "objects": [
      {"name": "GM", "components": [{"type": "Game_Manager",
        "screens": ["S/0", "S/1", "S/2", "S/3", "S/4", "S/5", "S/6", "S/7", "S/8", "S/9"],
        "Levels": ["L0"], "LevelMainCharacters": ["L0"], "TimeLineCameras": ["Camera"], "TimeLines": ["Intro"],
        "TextBeforePickUp": ["go"], "TextAfterPickUp": ["back"], "LevelDiscriptions": ["about"],
        "LevelDiscription": "Objective", "discription": "Objective", "SkipButton": "S/9", "FadeScreen": "Fade",
        "MainCamera": "Camera", "Canvas": "S", "HUDCanvas": "S", "TimeBar": "Bar", "Timer": 100}]},
      {"name": "S", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
                                 {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}]},
      {"name": "L0", "active": false},
      {"name": "Bar", "components": [{"type": "Image"}]},
      {"name": "Fade", "active": false, "components": [{"type": "Image"}, {"type": "fadeInOut", "TimeToChange": 0.2}]},
      {"name": "Caption", "components": [{"type": "Text"}]},
      {"name": "Objective", "components": [{"type": "Text"}]},
      {"name": "Camera", "transform": {"position": [0, 3, -6]},
       "components": [{"type": "Camera"}, {"type": "follow_script", "Target": "Intro/Jack", "offset": [0, 3, -6],
                                            "LookAtOfset": [0, 1, 3]}]},
      {"name": "Intro", "active": false, "components": [{"type": ")" +
           director + R"(", "TargetsForBoy": [)" + boyList + R"(], "TargetsForWomen": [)" + womanList +
           R"(], "giftshop": "./Shop", "Boy": "./Jack", "Women": "./Mother", "cameraFollowScript": "Camera",
           "TimeLineDiscription": "Caption", "speed": 10}],
       "children": [
         {"name": "Jack", "components": [{"type": "Animator", "controller": "animators/jack.json"}]},
         {"name": "Mother", "transform": {"position": [1.2, 0, 0]},
          "components": [{"type": "Animator", "controller": "animators/mother.json"}]},
         {"name": "Shop", "transform": {"position": [5, 0, 3]}},
         )" +
           boyChildren + ", " + womanChildren + "]}]}";
}

// One row of the table. The director name serves both as the component type in the scene and as
// the test's name suffix, so it has to be unique and made of characters GoogleTest accepts in
// names.
struct IntroCase {
    std::string director;
    int waypoints;
    std::vector<std::string> captions;
    double stopSeconds; // Jack's stop sequence, from the ask to walking on
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntroCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const IntroCase& c, std::ostream* out) {
    *out << c.director;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one GameplayFixture already has.
class IntroDirectorTest : public GameplayFixture, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroDirectorTest, PlaysItsCaptionsInOrderStopsAtTheShopAndHandsOverAfterTheFade) {
    const IntroCase& c = GetParam();
    load(introScene(c.director, c.waypoints));
    auto& caption = component<engine::Text>("Caption");
    // The scene names a type such as TimeLine3, but the lookup by IntroDirector works for all six,
    // so one test body can read BoyPosition and WomenPosition from any of them.
    auto* director = object("Intro").getComponent<IntroDirector>();
    ASSERT_NE(director, nullptr);
    auto& jack = component<engine::Animator>("Intro/Jack");

    std::vector<std::string> shown;
    // A value of -1 means not seen yet; the checks for it below let each moment be recorded once,
    // on the first frame it holds.
    double askedAt = -1;
    double walkedOnAt = -1;
    double womanWalkedOnAt = -1;
    double endedAt = -1;
    // The stop comes three below the waypoint count: 5 gives state 2, 6 gives 3 and 7 gives 4.
    const int stopState = c.waypoints == 7 ? 4 : (c.waypoints == 5 ? 2 : 3);
    // The loop stops when the game screen appears, or after 30 s of game time, so an intro that
    // hangs fails the test instead of running forever.
    for (int frame = 0; frame < 60 * 30 && endedAt < 0; ++frame) {
        engine.frame(1.0f / 60.0f);
        const double now = engine.time().time();
        // A caption is noted only when it differs from the last one, however many frames it stays.
        // The text after the very first frame counts too, so the opening caption has to be set by
        // then.
        if (shown.empty() || shown.back() != caption.text) {
            shown.push_back(caption.text);
        }
        if (askedAt < 0 && jack.getBool("pointing")) {
            askedAt = now;
            EXPECT_EQ(director->BoyPosition, stopState);
            EXPECT_FALSE(jack.getBool("Walk"));
        }
        // The state after the stop means Jack is walking again, so his sad pose must already be
        // cleared in the same frame.
        if (walkedOnAt < 0 && director->BoyPosition == stopState + 1) {
            walkedOnAt = now;
            EXPECT_TRUE(jack.getBool("Walk"));
            EXPECT_FALSE(jack.getBool("Sad"));
        }
        if (womanWalkedOnAt < 0 && director->WomenPosition == stopState + 1) {
            womanWalkedOnAt = now;
        }
        if (Game_Manager::instance->currentScreen == Game_Manager::kInGameScreen) {
            endedAt = now;
        }
    }
    EXPECT_EQ(shown, c.captions);
    // The tolerance of 0.05 s is three frames. If Jack never asks or never walks on, the -1 left
    // behind puts the difference far from 8 or 12 and the check fails.
    EXPECT_NEAR(walkedOnAt - askedAt, c.stopSeconds, 0.05);
    EXPECT_NEAR(womanWalkedOnAt - walkedOnAt, 0.0, 0.05) << "both stop sequences last as long";
    ASSERT_GT(endedAt, 0) << "the intro ended by itself";
    EXPECT_FALSE(object("Intro").activeSelf());
    EXPECT_TRUE(object("L0").activeSelf()) << "the level started";
}

// Shared by five of the intros; TimeLine closes with a line of its own.
const std::string kLaterClosing =
    "Jack is Looking very sad. We need to do somethink to make Jack Smile Again";

// Captions are compared character by character, leading spaces and spelling included, so a change
// to a director's text has to be repeated here. TimeLine stops for 8 s and the others for 12 s,
// and the waypoint count also decides the expected stop state.
INSTANTIATE_TEST_SUITE_P(
    EverySix, IntroDirectorTest,
    ::testing::Values(
        IntroCase{"TimeLine",
                  5,
                  {"Jack and his mother are going to market for shoping", "Jack is looking very happy",
                   "They Pass by a Toy Shop", " Jack asked his mother to buy him a Bicycle",
                   " But his mother say no to him", "jack is looking very sad."},
                  8.0},
        IntroCase{"TimeLine2",
                  7,
                  {"Jack and his Mother going to relatives house.",
                   " They Pass by a Toy Shop and Jack saw a Teady Bear",
                   " Jack asked his mother to buy him the Teadybear",
                   " But his mother say no to Him, as she don't have enough money to buy a teadybear.",
                   kLaterClosing},
                  12.0},
        IntroCase{"TimeLine3",
                  6,
                  {"Jack and his Mother are out for a Walk.", "Jack is Hungry and want Something to Eat",
                   " Jack asked his mother to buy him the Something to Eat",
                   "But his mother say no to Him, as she don't have enough Money.", kLaterClosing},
                  12.0},
        IntroCase{"TimeLine4",
                  6,
                  {"Jack Friend told him the Stroy. How His Uncle Bought him Candy.",
                   " and Now Jack Also Want to have Candies.", " Jack asked his mother for the Candies",
                   " HIs Mother Says No I Can't Buy Candies For You.", kLaterClosing},
                  12.0},
        IntroCase{"TimeLine5",
                  6,
                  {"Jack is Going with his Mother.",
                   " Jack want to give gift to His Cousin, But he don't have enough Money To Buy a aGift",
                   " Jack asked his mother", " But his mother Denied.", kLaterClosing},
                  12.0},
        IntroCase{"TimeLine6",
                  6,
                  {"Jack Want to Decorate his House.", " He Want a Christmas Tree for his House",
                   " Jack asked his mother", " But his mother say no to Him, as she don't have enough Money.",
                   kLaterClosing},
                  12.0}),
    [](const auto& info) { return info.param.director; });

// Thirty frames are half a second, in which a walk at 10 m/s would cover up to 5 m, so a Jack
// still exactly at the origin never set off.
TEST_F(GameplayFixture, AnIntroWithTooFewWaypointsSaysSoAndLeavesTheCharacterStanding) {
    load(introScene("TimeLine3", 4));
    frames(30);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "needs 6 waypoints for Jack, the scene gives 4"));
    EXPECT_EQ(object("Intro/Jack").transform().position(), engine::Vec3(0.0f));
}

} // namespace
