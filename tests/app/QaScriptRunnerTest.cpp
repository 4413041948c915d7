/*
 * Runs short QA scripts against a small scene and checks what they change, print, throw and
 * return. The fixture builds an engine with a store, a clock, a reachability service and a few
 * objects whose components expose fields and operations. run() parses the text, checks its names
 * and then executes it, and the runner advances the engine through step(), which counts the
 * frames. Tests read the outcome from the components, framesRun, the output stream or the
 * exception: QaCheckFailure for an expectation that did not hold, QaScriptError for a line that
 * cannot be carried out.
 */
#include "app/QaScriptRunner.h"
#include "app/QaErrors.h"
#include "platform/engine/Material.h"
#include "platform/engine/Scene.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using app::QaCheckFailure;
using app::QaScript;
using app::QaScriptError;
using app::QaScriptRunner;
using ::testing::HasSubstr;

// A component with a field of each kind a script sets and reads, and operations to call.
class Gauge : public engine::Component {
public:
    // Scripts reach members by the strings given here, so changing one breaks the script texts
    // below and not the build.
    static void describe(engine::TypeBuilder<Gauge>& type) {
        type.field("level", &Gauge::level)
            .field("count", &Gauge::count)
            .field("label", &Gauge::label)
            .field("offset", &Gauge::offset)
            .field("armed", &Gauge::armed)
            .field("target", &Gauge::target)
            .field("paint", &Gauge::paint)
            .op("bump", &Gauge::bump)
            .op("add", &Gauge::add)
            .op("rename", &Gauge::rename)
            .op("poke", &Gauge::poke);
    }

    float level = 0.0f;
    int count = 0;
    std::string label = "gauge";
    engine::Vec3 offset{0.0f};
    bool armed = false;
    engine::Ref<engine::SceneObject> target;
    engine::Material paint;

    void bump() { ++count; }
    void add(int amount) { count += amount; }
    void rename(std::string name) { label = std::move(name); }
    void poke() { target->setActive(false); } // throws while target is unset
};

// Counts frames and game seconds: something for `until` to wait for.
class Ticker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Ticker>& type) {
        type.field("frames", &Ticker::frames).field("seconds", &Ticker::seconds);
    }
    int frames = 0;
    float seconds = 0.0f;

protected:
    void onFrame() override {
        ++frames;
        // This is game time: at time scale 0 it adds nothing, which the test of until with game
        // time standing relies on.
        seconds += time().deltaTime();
    }
};

// Has a field called text, which is what expect text looks for on an object.
class Caption : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Caption>& type) { type.field("text", &Caption::text); }
    std::string text;
};

// Registered, but never placed in the test scene.
class Spare : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spare>& type) { type.field("x", &Spare::x); }
    int x = 0;
};

class QaScriptRunnerTest : public ::testing::Test {
protected:
    QaScriptRunnerTest() {
        auto& types = engine::TypeRegistry::global();
        types.add<Gauge>();
        types.add<Ticker>();
        types.add<Caption>();
        types.add<Spare>();
        // Keeps errors that are provoked on purpose off the console; the recorder still receives
        // them.
        engine.log().setConsoleEnabled(false);
        engine.provide(store);
        engine.provide(clock);
        engine.provide(reachability);
        clock->set(start);
        // Menu gets index 0 and Gameplay index 1, so 2 is the first index out of range.
        engine.scenes().setBuildList({{"Menu", "menu.scene.json"}, {"Gameplay", "gameplay.scene.json"}});
        auto materials = std::make_shared<engine::TemplateLibrary>();
        materials->materials.emplace("snow", engine::TemplateLibrary::NamedMaterial{
                                                 "test", std::make_shared<engine::Material>(kSnow)});
        // A script's material name is resolved through the scene's templates, so without them "set
        // @Gauge.paint snow" would find nothing.
        engine.scenes().createScene("Test", 0).setTemplates(materials);

        // Placed ahead of Dial and inactive, so that @Gauge has to pass over the first Gauge in
        // the hierarchy to reach the active one.
        auto& off = engine.scenes().createObject("Off");
        off.addComponent<Gauge>().label = "off";
        off.setActive(false);
        auto& dial = engine.scenes().createObject("Dial");
        gauge = &dial.addComponent<Gauge>();
        ticker = &dial.addComponent<Ticker>();
        lamp = &engine.scenes().createObject("Lamp");
        auto& caption = engine.scenes().createObject("Caption");
        // The leading space matters: expect text compares exactly, and one test shows that the
        // same words without the space fail.
        caption.addComponent<Caption>().text = " Jack asked his mother";
        auto& bulb = engine.scenes().createObject("Bulb");
        bulb.setParent(lamp);
    }

    // Checks and runs a script with frames of 1/60 s, at most `frameBudget` of them.
    QaScriptRunner::Result run(const std::string& text) {
        script = QaScript::parse(text, "t.qa");
        QaScriptRunner runner(
            script, engine, [this] { return step(); }, out);
        // check() comes first because it refuses unknown names before any frame has run. Either
        // call may throw, and then no Result is returned.
        runner.check();
        return runner.run();
    }

    // Returning false tells the runner that the run is over, which it reports as End::RunOver.
    // run() does not reset framesRun, so the budget is shared by all scripts a test runs unless
    // the test resets the count itself.
    bool step() {
        if (framesRun >= frameBudget) {
            return false;
        }
        engine.frame(frameSeconds);
        ++framesRun;
        return true;
    }

    // Passes only if a QaCheckFailure carries the message. An exception of an unrelated type
    // leaves this function, and GoogleTest then fails the test.
    void expectFailure(const std::string& text, const std::string& message) {
        SCOPED_TRACE(text);
        try {
            run(text);
            ADD_FAILURE() << "the script passed";
        } catch (const QaCheckFailure& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }

    // The counterpart of expectFailure for lines that are wrong in themselves, such as an unknown
    // name or a value the field cannot take.
    void expectScriptError(const std::string& text, const std::string& message) {
        SCOPED_TRACE(text);
        try {
            run(text);
            ADD_FAILURE() << "the script ran";
        } catch (const QaScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }

    // Must stay ahead of logged and store: members are initialised in the order of their
    // declaration, and both of those take engine.log().
    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>(engine.log());
    std::shared_ptr<engine::LocalClock> clock = std::make_shared<engine::LocalClock>();
    std::shared_ptr<engine::Reachability> reachability = std::make_shared<engine::Reachability>();
    const engine::LocalDateTime start = *engine::LocalDateTime::fromFields(2026, 12, 24, 8, 0, 0);
    static inline const engine::Material kSnow{"snow", {0.9f, 0.9f, 1.0f, 1.0f}};
    // Borrowed pointers: the objects and components are made by the engine's scenes, and the
    // fixture does not delete them.
    Gauge* gauge = nullptr;
    Ticker* ticker = nullptr;
    engine::SceneObject* lamp = nullptr;
    QaScript script;
    std::ostringstream out;
    float frameSeconds = 1.0f / 60.0f;
    int framesRun = 0;
    // Far above what the scripts here need (the longest wait takes 6000 frames), so the limit is
    // met only by a script that does not end or in a test that lowers it.
    int frameBudget = 100000;
};

// Values are read back through expect and also from the C++ fields, so an error made alike in
// writing and reading cannot hide. The offset is stored as 3 and expected as 3.00001, which shows
// that expect allows a small difference between numbers.
TEST_F(QaScriptRunnerTest, SetWritesEachKindOfFieldAndExpectReadsItBack) {
    run(R"(set @Gauge.level 2.5
set @Gauge.count 7
set @Gauge.label " spaced"
set @Gauge.offset 1,2,3
set @Gauge.armed true
set @Gauge.target Lamp/Bulb
set @Gauge.paint snow
expect @Gauge.level 2.5
expect @Gauge.count 7
expect @Gauge.label " spaced"
expect @Gauge.offset 1,2,3.00001
expect @Gauge.armed true
expect @Gauge.target Lamp/Bulb
)");
    EXPECT_FLOAT_EQ(gauge->level, 2.5f);
    EXPECT_EQ(gauge->count, 7);
    EXPECT_EQ(gauge->label, " spaced");
    EXPECT_EQ(gauge->offset, engine::Vec3(1, 2, 3));
    EXPECT_TRUE(gauge->armed);
    EXPECT_EQ(gauge->target.get(), engine.scenes().findObject("Lamp/Bulb"));
    EXPECT_EQ(gauge->paint, kSnow) << "a material by the name the scene gives it";
    // Setting and checking fields takes no frames.
    EXPECT_EQ(framesRun, 0);
}

// Each value fails in the way of its field's kind: a word for an int, a path without an object for
// a reference, a name without a material for a material.
TEST_F(QaScriptRunnerTest, AValueAFieldCannotTakeIsAScriptErrorAtItsLine) {
    expectScriptError("frames 1\nset @Gauge.count many", "t.qa:2 (@Gauge.count): expected a whole number");
    expectScriptError("set @Gauge.target Nowhere", "t.qa:1 (@Gauge.target): no object at \"Nowhere\"");
    expectScriptError("set @Gauge.paint slush", "t.qa:1 (@Gauge.paint): no material named \"slush\"");
}

TEST_F(QaScriptRunnerTest, AFailedCheckNamesTheLineWhatWasExpectedAndWhatWasFound) {
    // Prepares the check of @Gauge.target further down, which follows the reference to the
    // inactive Lamp and so finds false.
    gauge->target = lamp;
    lamp->setActive(false);
    expectFailure("frames 1\nexpect @Gauge.count 5", "t.qa:2: expected @Gauge.count 5, found 0");
    expectFailure("expect @Gauge.label \"x\"", "t.qa:1: expected @Gauge.label \"x\", found \"gauge\"");
    // A bare word is accepted as the value of a string field, and the message shows it in quotes.
    expectFailure("expect Off:Gauge.label on", "expected Off:Gauge.label \"on\", found \"off\"");
    expectFailure("expect Lamp:Gauge.count 0", "t.qa:1: \"Lamp\" has no Gauge component");
    expectFailure("expect Nowhere:Gauge.count 0", "no object \"Nowhere\" in the loaded scenes");
    expectFailure("expect @Spare.x 0", "no Spare component in the loaded scenes");
    expectFailure("expect active Dial false", "expected active Dial false, found true");
    expectFailure("expect active @Gauge.target true", "expected active @Gauge.target true, found false");
    // Off's Gauge was never given a target, so the message tells of the null reference instead of
    // comparing an active state.
    expectFailure("expect active Off:Gauge.target true",
                  "Off:Gauge.target refers to no object (it holds null)");
    expectFailure("expect text Caption \"Jack asked his mother\"",
                  "expected text Caption \"Jack asked his mother\", found \" Jack asked his mother\"");
    // Dial's Gauge holds a string in label, but the look-up goes by the field name text.
    expectFailure("expect text Dial \"x\"", "\"Dial\" has no component with a text field");
}

TEST_F(QaScriptRunnerTest, ChecksOfObjectsFollowTheHierarchyAndReferences) {
    gauge->target = engine.scenes().findObject("Lamp/Bulb");
    // Only Lamp is switched off; Bulb, and the reference to it, count as inactive through the
    // parent.
    lamp->setActive(false);
    run(R"(expect active Lamp false
expect active Lamp/Bulb false
expect active @Gauge.target false
expect text Caption " Jack asked his mother"
)");
}

TEST_F(QaScriptRunnerTest, ShownMeansActiveAndDrawnByItsCanvas) {
    auto& hud = engine.scenes().createObject("Hud");
    auto& canvas = hud.addComponent<engine::Canvas>();
    engine.scenes().createObject("Button").setParent(&hud);
    run(R"(expect shown Hud/Button true
expect shown Lamp true
until shown Hud/Button true max 1
)");
    // Disabling the canvas hides the button without making it inactive, so active and shown differ
    // from here on. Lamp has no canvas above it and stays shown.
    canvas.setEnabled(false);
    run("expect active Hud/Button true\nexpect shown Hud/Button false\nexpect shown Lamp true");
    expectFailure("expect shown Hud/Button true", "t.qa:1: expected shown Hud/Button true, found false");
    expectFailure("until shown Hud/Button true max 0.1",
                  "t.qa:1: expected shown Hud/Button true within 0.1 s, found false");
    // A missing object is not refused at once: until keeps waiting for it to appear, and the
    // failure after the limit gives the reason.
    expectFailure(
        "until active Nowhere true max 0.1",
        "expected active Nowhere true within 0.1 s, but no object \"Nowhere\" in the loaded scenes");
}

TEST_F(QaScriptRunnerTest, TypeLookUpPrefersObjectsActiveInTheHierarchy) {
    run("expect @Gauge.label gauge");
    gauge->object().setActive(false);
    run("expect @Gauge.label off"); // the first in the hierarchy, now that none is active
}

TEST_F(QaScriptRunnerTest, CallRunsOperationsWithTheirArguments) {
    // On Dial, bump adds 1 and add 5, which makes 6. The call by path reaches the component of the
    // inactive Off and leaves Dial's count alone.
    run(R"(call @Gauge.bump
call @Gauge.add 5
call @Gauge.rename "new name"
call Off:Gauge.bump
)");
    EXPECT_EQ(gauge->count, 6);
    EXPECT_EQ(gauge->label, "new name");
    EXPECT_EQ(engine.scenes().findObject("Off")->getComponent<Gauge>()->count, 1);
}

TEST_F(QaScriptRunnerTest, WhatEscapesACalledOperationIsLoggedAndTheScriptGoesOn) {
    // poke uses an unset target and throws. The count of 1 shows that the next line still ran, so
    // a failing operation has to be looked for in the log and not in the script's result.
    run("call @Gauge.poke\ncall @Gauge.bump");
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "Gauge.poke on \"Dial\""));
    EXPECT_EQ(gauge->count, 1);
}

TEST_F(QaScriptRunnerTest, NamesAreCheckedBeforeAnyFrameRuns) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"expect @Gauge.nothing 1", "t.qa:2: Gauge has no field \"nothing\""},
        {"expect @Nobody.count 1", "t.qa:2: no component type named \"Nobody\""},
        {"until Dial:Gauge.volume 1 max 1", "Gauge has no field \"volume\""},
        {"call @Gauge.explode", "Gauge has no operation \"explode\""},
        {"call @Gauge.add", "t.qa:2: @Gauge.add takes a whole number"},
        {"call @Gauge.add 1.5", "@Gauge.add takes a whole number, not \"1.5\""},
        {"call @Gauge.bump 1", "@Gauge.bump takes no argument"},
        {"expect active @Gauge.nowhere true", "Gauge has no field \"nowhere\""},
        {"dump @Nobody", "no component type named \"Nobody\""},
        {"load 2", "no scene with build index 2 (the build list has 2)"},
        {"load Credits", "no scene named \"Credits\" in the build list"},
    };
    for (const auto& [line, message] : cases) {
        expectScriptError("frames 1\n" + line, message);
    }
    EXPECT_EQ(framesRun, 0);
}

TEST_F(QaScriptRunnerTest, UntilRunsFramesUntilTheFieldHoldsTheValue) {
    // Ticker counts one per frame from 0, so the value is reached after 30 frames, half of the 1 s
    // allowed.
    run("until @Ticker.frames 30 max 1");
    EXPECT_EQ(framesRun, 30);
}

TEST_F(QaScriptRunnerTest, UntilFailsAfterItsMaximumEvenWhileGameTimeStands) {
    // Stops game time, so Ticker.seconds cannot reach 1. The limit goes by unscaled frame time: 2
    // s in frames of 1/60 s are 120 frames.
    engine.time().setTimeScale(0.0f);
    expectFailure("until @Ticker.seconds 1 max 2",
                  "t.qa:1: expected @Ticker.seconds 1 within 2 s, found 0.0");
    EXPECT_EQ(framesRun, 120);
}

// Spare is registered, so its name passes check(), and its absence from the scene counts as a
// value not yet reached. 0.05 s in frames of 1/60 s give the 3 frames.
TEST_F(QaScriptRunnerTest, UntilWaitsForAComponentThatIsNotThereYet) {
    expectFailure("until @Spare.x 1 max 0.05",
                  "expected @Spare.x 1 within 0.05 s, but no Spare component in the loaded scenes");
    EXPECT_EQ(framesRun, 3);
}

TEST_F(QaScriptRunnerTest, WaitAndFramesAdvanceFrameTime) {
    // 0.5 s takes 30 frames, "frames 3" adds 3 and a wait of 0 adds none, which makes 33.
    run("wait 0.5\nframes 3\nwait 0");
    EXPECT_EQ(framesRun, 33);
}

TEST_F(QaScriptRunnerTest, AWaitLastsItsDeviceTimeHoweverLongTheFramesAreAndFramesCountFrames) {
    struct Case {
        float frameSeconds;
        std::string script;
        int frames;
    };
    // Waits that fit a whole number of frames must come out exactly, without rounding errors
    // adding one: 0.05 s gives 3 and 100 s gives 6000. A wait that does not fit is rounded up:
    // 0.25 s in frames of 0.1 s is 2.5, so 3 frames run.
    for (const Case& c : {Case{1.0f / 60.0f, "wait 0.05", 3}, Case{1.0f / 60.0f, "wait 100", 6000},
                          Case{1.0f / 30.0f, "wait 0.5", 15}, Case{0.25f, "wait 1", 4},
                          Case{0.1f, "wait 0.25", 3}, Case{1.0f / 30.0f, "frames 3", 3}}) {
        SCOPED_TRACE(c.script + " in frames of " + std::to_string(c.frameSeconds) + " s");
        frameSeconds = c.frameSeconds;
        // All cases share one fixture, so the count has to start again for each.
        framesRun = 0;
        run(c.script);
        EXPECT_EQ(framesRun, c.frames);
    }
}

TEST_F(QaScriptRunnerTest, StoreClockAndReachabilityCommands) {
    // An expectation on a preference may leave out the type or name it, and both forms are tried
    // on Coins. The clock jump of 86400 s moves the start by exactly one day.
    run(R"(pref set Coins int 799
pref set Name string "Santa Claus"
pref set Slider_music float 0.5
expect pref Coins 799
expect pref Coins int 799
expect pref Slider_music float 0.5
expect pref Name "Santa Claus"
clock +86400
offline on
)");
    EXPECT_EQ(store->getInt("Coins"), 799);
    EXPECT_EQ(store->getString("Name"), "Santa Claus");
    EXPECT_FLOAT_EQ(store->getFloat("Slider_music"), 0.5f);
    EXPECT_EQ(clock->now(), start + 86400.0);
    EXPECT_FALSE(reachability->reachable());

    // The absolute time replaces whatever the relative jumps left, so the -60 leaves no trace in
    // the result.
    run("clock -60\nclock 2027-01-01T00:00:00\noffline off");
    EXPECT_EQ(clock->now(), engine::LocalDateTime::fromFields(2027, 1, 1));
    EXPECT_TRUE(reachability->reachable());
}

TEST_F(QaScriptRunnerTest, AStoredKeyMustHaveTheTypeTheScriptNames) {
    // Equal numbers are not enough once a type is named: a stored float 300.0 does not meet "int
    // 300", and the message gives the stored type.
    store->setFloat("Coins", 300.0f);
    expectFailure("expect pref Coins int 300", "t.qa:1: expected pref Coins int 300, found float 300.0");
    expectFailure("expect pref Missing 0", "expected pref Missing 0, found nothing stored under that key");
}

TEST_F(QaScriptRunnerTest, DumpPrintsOneLineOfJsonPerCommand) {
    store->setInt("Coins", 5);
    run("dump @Gauge\ndump Lamp\ndump prefs");
    std::istringstream lines(out.str());
    std::vector<engine::Json> dumps;
    for (std::string line; std::getline(lines, line);) {
        // The first ": {" ends the prefix, as in "t.qa:1: dump @Gauge: {". Adding 2 skips the
        // colon and the space and leaves the brace for the parser.
        dumps.push_back(engine::Json::parse(line.substr(line.find(": {") + 2)));
    }
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_THAT(out.str(), ::testing::StartsWith("t.qa:1: dump @Gauge: {"));
    EXPECT_EQ(dumps[0]["object"], "Dial");
    EXPECT_EQ(dumps[0]["fields"]["label"], "gauge");
    EXPECT_EQ(dumps[1]["path"], "Lamp");
    EXPECT_EQ(dumps[1]["children"], engine::Json::parse(R"(["Bulb"])"));
    // The whole store is compared, which works because GoogleTest makes a new fixture, and with it
    // a new store, for each test.
    EXPECT_EQ(dumps[2], engine::Json::parse(R"({"Coins": 5})"));
}

TEST_F(QaScriptRunnerTest, QuitEndsTheScriptBeforeItsLaterLines) {
    // The last line would fail if it ran, because count is 0, so getting a Result at all proves
    // that it was left out.
    QaScriptRunner::Result result = run("frames 2\nquit\nexpect @Gauge.count 99");
    EXPECT_EQ(result.end, QaScriptRunner::End::Quit);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(framesRun, 2);
}

TEST_F(QaScriptRunnerTest, AnEndedRunStopsTheScriptAtTheLineItWasIn) {
    frameBudget = 10;
    QaScriptRunner::Result result = run("frames 5\nwait 1\nexpect @Gauge.count 99");
    EXPECT_EQ(result.end, QaScriptRunner::End::RunOver);
    EXPECT_EQ(result.line, 2);
}

TEST_F(QaScriptRunnerTest, LoadAsksForTheSceneAsGameCodeDoes) {
    // load only asks for the scene: no frame runs after it in this script, so the request is still
    // pending when run() returns.
    run("load Gameplay");
    EXPECT_TRUE(engine.scenes().loadPending());
}

} // namespace
