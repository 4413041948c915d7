/*
 * Loads a small menu scene written as JSON and plays it frame by frame to check a prize wheel:
 * when it may be spun, how it speeds up and stops, what it pays and how long it then cools down.
 * The fixture's open() has to come before the helpers that look up objects, because it loads the
 * scene they search. A test then either goes the player's way, through the buttons and a simulated
 * video, or calls the rotator directly and leaves both out. Coins and the spin time pass through
 * the fixture's store and the cool down through its clock, so a test can set up either one.
 */
#include "tests/menu/MenuFixture.h"

#include "Rewards/internal/SpinReward.h"
#include "Rewards/internal/SpinRotator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiModule.h"
#include "shared/PrefKeys.h"

#include <cmath>

using namespace menutest;

namespace {

// The ad controller; the wheel's entry on the main menu (controller, open button, countdown); the
// wheel window (closed) with eight segments at 45 degree steps, the pointer above them, the prize bar
// and the spin and close buttons; and the wheel's driver with its spinning sound.
std::string wheelScene(bool avoidDeactive = false) {
    // The labels lie on a circle of radius 200 round the disc's centre. Segment 0 is at 90
    // degrees, which is (0, 200), 60 below the pointer at (0, 260); segment 1 is at 135 degrees,
    // about (-141.42, 141.42), and so on anticlockwise.
    std::string segments;
    // All eight amounts differ, so a label's text is enough to tell which segment won.
    const int prizes[8] = {10, 20, 50, 100, 200, 500, 25, 75};
    for (int i = 0; i < 8; ++i) {
        const double angle = 90.0 + 45.0 * i; // segment 0 starts under the pointer
        segments +=
            std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) +
            R"(", "rect": {"anchoredPosition": [)" + std::to_string(200.0 * std::cos(angle * M_PI / 180.0)) +
            ", " + std::to_string(200.0 * std::sin(angle * M_PI / 180.0)) +
            R"(]}, "components": [{"type": "Text", "text": ")" + std::to_string(prizes[i]) + R"("}]})";
    }
    // The paths go in segment order, so entry i of the rotator's texts is the label that shows
    // prizes[i].
    std::string texts;
    for (int i = 0; i < 8; ++i) {
        texts += std::string(i ? ", " : "") + "\"Wheel/Disc/S" + std::to_string(i) + "\"";
    }
    // Components name the objects they work with by path, also objects that come later in the
    // text, as Entry does with Wheel and Driver. Renaming an object therefore means changing its
    // paths here and in the tests. Paid is the listener to a finished spin: onSpinComplete
    // switches its marker on, which a test can look at afterwards.
    return R"({"scene": "Menu", "objects": [
      {"name": "Ads", "components": [{"type": "AdController"}]},
      {"name": "Entry", "components": [{"type": "SpinReward", "OpenSpinWindowBtn": "Entry/Open", "SpinWindow": "Wheel",
          "CloseSpinWindowBtn": "Wheel/Close", "SpinButton": "Wheel/Spin", "OpenSpinWindowBtnInteraction": true,
          "DateTimeStoredPrefKey": "SpinTime", "timeInSeconds": 3600, "avoidDeactiveTimeDisplayBar": )" +
           std::string(avoidDeactive ? "true" : "false") + R"(,
          "spinTimeDisplayBar": "Entry/Countdown", "spinRotator": "Driver",
          "onSpinComplete": [{"target": "Paid", "component": "ObjectSwitch", "call": "SetActive", "arg": true}]}],
       "children": [
        {"name": "Open", "components": [{"type": "Button"}]},
        {"name": "Countdown", "components": [{"type": "SpinTimeDisplayBar", "timerText": "Entry/Countdown/Label",
                                              "texts": ["Wheel/Countdown"]}],
         "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]}]},
      {"name": "Paid", "components": [{"type": "ObjectSwitch", "target": "Paid/Marker"}],
       "children": [{"name": "Marker", "active": false}]},
      {"name": "Driver", "components": [{"type": "SpinRotator", "rotator": "Wheel/Disc", "rewardText": "Wheel/Bar/Prize",
          "lastRewardUpdated": "Wheel/Last", "rewardBar": "Wheel/Bar", "pointer": "Wheel/Pointer",
          "spingAudiSource": "Driver", "texts": [)" +
           texts + R"(]},
         {"type": "AudioSource", "clip": "spin_loop", "loop": true, "playOnCreate": true}]},
      {"name": "Wheel", "active": false, "children": [
        {"name": "Disc", "components": [{"type": "Rigidbody2D", "angularDrag": 0, "gravityScale": 0,
                                         "freezePosition": true}],
         "children": [)" +
           segments + R"(]},
        {"name": "Pointer", "transform": {"position": [0, 260, 0]}},
        {"name": "Spin", "components": [{"type": "Button"}]},
        {"name": "Close", "components": [{"type": "Button"}]},
        {"name": "Countdown", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Last", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Bar", "children": [{"name": "Prize", "rect": {}, "components": [{"type": "Text", "text": "0"}]}]}]}]})";
}

// The helpers search by path on each call and keep no pointer, so they stay right when a test
// loads the scene a second time.
class SpinWheelTest : public MenuFixture {
protected:
    // The frame after loading lets the components start, so a test finds the buttons and texts
    // already set.
    void open(bool avoidDeactive = false) {
        load(wheelScene(avoidDeactive));
        play(1.0 / 60);
    }
    // click answers with a reason when the press is refused and with nothing when it went through.
    // A failed ASSERT leaves only this helper, so the test itself carries on with the failure
    // recorded.
    void tap(const std::string& path) {
        auto refusal = engine::UiModule::click(&object(path));
        ASSERT_FALSE(refusal) << *refusal;
    }
    bool pressable(const std::string& path) { return component<engine::Button>(path).interactable(); }
    SpinReward& wheel() { return component<SpinReward>("Entry"); }
    SpinRotator& driver() { return component<SpinRotator>("Driver"); }
    engine::Rigidbody2D& disc() { return component<engine::Rigidbody2D>("Wheel/Disc"); }
    std::string text(const std::string& path) { return component<engine::TextGraphic>(path).text; }
    std::string prize() { return text("Wheel/Bar/Prize"); }
    int coins() { return store->getInt(PrefKeys::Coins); }
    // Opens the window and spins through a video watched to its end.
    void spinWithVideo() {
        tap("Entry/Open");
        tap("Wheel/Spin");
        // The wheel must not have passed its highest speed when this returns, because
        // playUntilStopped measures only from its own first frame.
        play(ads->settings().adSeconds + 3.0);
    }
    // Frames until the wheel has stopped; returns the highest speed it reached.
    float playUntilStopped() {
        float fastest = 0.0f;
        // A plus sign behind the prize marks the wheel as stopped. The limit of 60 * 120 frames is
        // two minutes of play, so a wheel that keeps turning ends in a failed check of the caller
        // and not in an endless loop. If the plus is already there, no frame runs and the result
        // is 0.
        for (int frame = 0; frame < 60 * 120 && !prize().ends_with("+"); ++frame) {
            play(1.0 / 60);
            fastest = std::max(fastest, disc().angularVelocity());
        }
        return fastest;
    }
};

TEST_F(SpinWheelTest, AFreshStartOffersTheSpinAtOnceAndShowsNoCountdown) {
    // The setting changes only what the countdown shows; the buttons are expected to be the same
    // in both rounds.
    for (bool avoidDeactive : {false, true}) {
        SCOPED_TRACE(avoidDeactive ? "countdown always shown" : "countdown hidden when idle");
        open(avoidDeactive);
        EXPECT_TRUE(pressable("Wheel/Spin"));
        EXPECT_TRUE(pressable("Entry/Open"));
        EXPECT_TRUE(pressable("Wheel/Close"));
        EXPECT_EQ(object("Entry/Countdown").activeSelf(), avoidDeactive);
        EXPECT_EQ(text("Entry/Countdown/Label"), avoidDeactive ? "00:00:00" : "");
        EXPECT_FALSE(object("Wheel/Bar").activeSelf());
        EXPECT_EQ(text("Wheel/Last"), "0");
    }
}

TEST_F(SpinWheelTest, AWatchedVideoSpinsTheWheelPastTopSpeedAndPaysThePrizeUnderThePointer) {
    // Starting above zero shows that the prize is added to the balance: 5 coins and a prize of 50
    // make 55.
    store->setInt(PrefKeys::Coins, 5);
    open();
    spinWithVideo();
    EXPECT_FALSE(pressable("Wheel/Spin"));
    EXPECT_FALSE(pressable("Wheel/Close"));
    EXPECT_FALSE(pressable("Entry/Open"));
    EXPECT_TRUE(object("Wheel/Bar").activeSelf());

    EXPECT_GT(playUntilStopped(), SpinRotator::kTopSpeed);
    ASSERT_TRUE(prize().ends_with("+"));
    EXPECT_EQ(disc().angularVelocity(), 0.0f);
    // The prize is the label nearest the pointer where the wheel stopped.
    engine::TextGraphic* nearest = driver().GetMinimumDistanceText(&object("Wheel/Pointer"), driver().texts);
    // The search can come back empty, and the lines below read the label, so the test has to end
    // here in that case.
    ASSERT_NE(nearest, nullptr);
    const int won = std::stoi(nearest->text);
    EXPECT_EQ(prize(), nearest->text + "+");
    EXPECT_EQ(coins(), 5) << "paid once the prize has risen";

    // The prize rises for a second and is paid at the end of it; two more frames take the test
    // past that edge.
    play(1.0 + 2.0 / 60);
    EXPECT_EQ(coins(), 5 + won);
    EXPECT_EQ(store->getInt("rewardText"), won);
    EXPECT_TRUE(object("Paid/Marker").activeSelf());
    EXPECT_TRUE(pressable("Wheel/Close"));
    EXPECT_FALSE(pressable("Wheel/Spin")) << "cooling down";
    EXPECT_TRUE(object("Entry/Countdown").activeSelf());
    // The 3600 seconds from the scene have just begun to run, so the entry's label and the text in
    // the window both stand right below the hour.
    EXPECT_EQ(text("Entry/Countdown/Label"), "00:59:59");
    EXPECT_EQ(text("Wheel/Countdown"), "00:59:59");

    play(5.0);
    EXPECT_EQ(prize(), nearest->text);
    EXPECT_FALSE(object("Wheel/Bar").activeSelf());
    EXPECT_EQ(text("Wheel/Last"), nearest->text);

    // The wait is measured on the clock and not in frames: moving the clock on by the full 3600
    // seconds ends it, and a single frame is enough for the button and the countdown to follow.
    clock->jump(3600);
    play(1.0 / 60);
    EXPECT_TRUE(pressable("Wheel/Spin"));
    EXPECT_FALSE(object("Entry/Countdown").activeSelf());
}

TEST_F(SpinWheelTest, AVideoClosedEarlySpinsNothingAndLocksNothing) {
    open();
    // The viewer's choice must be set before the video starts. spinWithVideo still waits for the
    // full length, so a late spin would be noticed too.
    ads->settings().viewer = engine::ViewerChoice::Close;
    spinWithVideo();
    EXPECT_TRUE(pressable("Wheel/Spin"));
    EXPECT_TRUE(pressable("Wheel/Close"));
    EXPECT_EQ(disc().angularVelocity(), 0.0f);
    // With no spin time stored the cool down has not begun, and the player may try again at once.
    EXPECT_EQ(store->getString("SpinTime"), "");
}

TEST_F(SpinWheelTest, TheWheelStopsBelowTenDegreesASecondOnly) {
    // Each case is a speed and the frames that pass before the one that stops the wheel. 9.9 is
    // below the limit, so the very next frame stops it. 10.0 is not: the first frame only slows
    // it, and the second finds it below 10.
    const std::vector<std::pair<float, int>> cases = {{9.9f, 0}, {10.0f, 1}};
    for (auto [speed, framesMore] : cases) {
        SCOPED_TRACE(speed);
        open();
        // The disc lies inside the closed window and no button is tapped here, so the window is
        // opened by hand.
        object("Wheel").setActive(true);
        driver().StartRotating({});
        // Slowing down starts only once the speed is above kTopSpeed, and the stop belongs to that
        // phase, so the low speed must not be set earlier.
        while (disc().angularVelocity() <= SpinRotator::kTopSpeed) {
            frames(1);
        }
        frames(2); // slowing down now
        disc().setAngularVelocity(speed);
        frames(framesMore);
        EXPECT_FALSE(prize().ends_with("+"));
        frames(1);
        EXPECT_TRUE(prize().ends_with("+"));
    }
}

TEST_F(SpinWheelTest, ReopeningTheMenuDuringTheCoolDownSwitchesTheWheelsEntryOff) {
    store->setString("SpinTime", "2026-12-24T18:30:00");
    open();
    EXPECT_FALSE(object("Entry").activeSelf());
    // Half an hour ends the wait that the stored time left. Loading the scene again makes a new
    // entry, which judges the stored time afresh.
    clock->jump(1800);
    engine.scenes().loadScene(0);
    frames(1);
    EXPECT_TRUE(object("Entry").activeSelf());
}

TEST_F(SpinWheelTest, OfEqualDistancesTheEarlierLabelWinsAndMissingPiecesAreReported) {
    open();
    auto& labels = driver().texts;
    // Pointer at the centre: every label is 200 away.
    object("Wheel/Pointer").transform().setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(driver().GetMinimumDistanceText(&object("Wheel/Pointer"), labels), labels[0].get());
    // The same labels from last to first: labels[7] now leads the list and wins, so the place in
    // the list settles a tie, not the place on the wheel.
    std::vector<engine::Ref<engine::TextGraphic>> reversed(labels.rbegin(), labels.rend());
    EXPECT_EQ(driver().GetMinimumDistanceText(&object("Wheel/Pointer"), reversed), labels[7].get());

    // A missing pointer and an empty list both give null, so a caller has to check the result
    // before using it.
    EXPECT_EQ(driver().GetMinimumDistanceText(nullptr, labels), nullptr);
    EXPECT_EQ(driver().GetMinimumDistanceText(&object("Wheel/Pointer"), {}), nullptr);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning,
                                "Reference object or text objects list is not properly set."));
}

TEST_F(SpinWheelTest, AWheelWithoutABodyShowsTheBarPaysNothingAndSaysWhatToFix) {
    open();
    object("Wheel").setActive(true);
    disc().destroy();
    frames(1);
    bool paid = false;
    // The callback would carry the prize. Without a body it must not come, while the open bar
    // shows that StartRotating did begin its work.
    driver().StartRotating([&paid](int) { paid = true; });
    play(3);
    EXPECT_TRUE(object("Wheel/Bar").activeSelf());
    EXPECT_FALSE(paid);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "has no Rigidbody2D"));
}

} // namespace
