#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using app::CommandLine;
using app::CommandLineError;
using app::RunOptions;
using Args = std::vector<std::string>;

struct GoodCase {
    Args args;
    std::function<void(const RunOptions&)> check;
};

TEST(CommandLineTest, ReadsEveryOptionItKnows) {
    const std::vector<GoodCase> cases = {
        {{},
         [](const RunOptions& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.scene || o.level || o.prefs || o.clock || o.frames || o.seconds || o.script);
             EXPECT_EQ(o.seed, 1u);
             EXPECT_EQ(o.platform, engine::Platform::Android);
             EXPECT_EQ(o.size.width, 1280);
             EXPECT_EQ(o.size.height, 720);
         }},
        {{"--size", "720x1280"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.size.width, 720);
             EXPECT_EQ(o.size.height, 1280);
         }},
        {{"--headless", "--frames", "120", "--dump-state", "--stats"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.headless && o.dumpState && o.stats);
             EXPECT_EQ(o.frames, 120);
         }},
        {{"--frames=0"}, [](const RunOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--seconds", "2.5"}, [](const RunOptions& o) { EXPECT_DOUBLE_EQ(*o.seconds, 2.5); }},
        {{"--scene", "1"}, [](const RunOptions& o) { EXPECT_EQ(o.scene, app::SceneChoice(1)); }},
        {{"--scene=Gameplay"},
         [](const RunOptions& o) { EXPECT_EQ(o.scene, app::SceneChoice(std::string("Gameplay"))); }},
        {{"--level", "4"}, [](const RunOptions& o) { EXPECT_EQ(o.level, 4); }},
        {{"--prefs", "/tmp/p.sqlite", "--script", "a.qa"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.prefs, std::filesystem::path("/tmp/p.sqlite"));
             EXPECT_EQ(o.script, std::filesystem::path("a.qa"));
         }},
        {{"--clock", "2026-12-24T18:30:05"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.clock, engine::LocalDateTime::fromFields(2026, 12, 24, 18, 30, 5));
         }},
        {{"--platform", "ios", "--offline", "--seed", "42"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.platform, engine::Platform::Ios);
             EXPECT_TRUE(o.offline);
             EXPECT_EQ(o.seed, 42u);
         }},
        {{"--help"}, [](const RunOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--monkey", "1800", "--level", "3", "--seed", "9"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.monkey, 1800.0);
             EXPECT_EQ(o.level, 3);
         }},
        {{"--headless", "--autoplay", "--level", "2"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.level, 2);
         }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        c.check(CommandLine::parse(c.args));
    }
}

TEST(CommandLineTest, RefusesBadArgumentsNamingTheOption) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--bogus"}, "\"--bogus\": unknown option"},
        {{"-h"}, "\"-h\": unknown option"},
        {{"--autoplay", "--script", "a.qa"}, "--autoplay and --script"},
        {{"--autoplay", "--scene", "0"}, "--autoplay plays the gameplay scene"},
        {{"--monkey", "60", "--script", "a.qa"}, "--monkey plays by itself"},
        {{"--monkey", "60", "--seconds", "60"}, "--monkey plays in the menu, or in level N with --level N"},
        {{"--monkey", "1e300"}, "--monkey: expected seconds of play (0 to 1000000)"},
        {{"play"}, "\"play\": unexpected argument"},
        {{"--frames"}, "--frames: needs a value: --frames N"},
        {{"--script", "--frames", "3"}, "--script: needs a value"},
        {{"--frames", "abc"}, "--frames: expected a number of frames (0 to 60000000), got \"abc\""},
        {{"--frames", "9223372036854775807"}, "--frames: expected a number of frames (0 to 60000000)"},
        {{"--seconds", "1.6e17"}, "--seconds: expected seconds of frame time (0 to 1000000), got \"1.6e17\""},
        {{"--frames", "-1"}, "--frames: expected a number of frames"},
        {{"--frames", "12x"}, "--frames: expected a number of frames"},
        {{"--frames", "10", "--seconds", "1"}, "--frames and --seconds"},
        {{"--frames", "1", "--frames", "2"}, "--frames: given twice"},
        {{"--seconds", "nan"}, "--seconds: expected seconds"},
        {{"--seconds", "-1"}, "--seconds: expected seconds"},
        {{"--level", "-1"}, "--level: expected a level index (0 to 5), got \"-1\""},
        {{"--level", "1.5"}, "--level: expected a level index"},
        // Beyond the last level the intro never ended and nothing could be pressed.
        {{"--level", "6"}, "--level: expected a level index (0 to 5), got \"6\""},
        {{"--level", "2147483647"}, "--level: expected a level index (0 to 5)"},
        {{"--level", "99999999999"}, "--level: expected a level index (0 to 5)"},
        {{"--autoplay", "--level", "1000"}, "--level: expected a level index (0 to 5)"},
        {{"--level", "1", "--scene", "0"}, "--level opens the gameplay scene"},
        {{"--scene", ""}, "--scene: expected a build index or a scene name"},
        {{"--scene", "-2"}, "--scene: build index -2 is out of range"},
        {{"--seed", "x"}, "--seed: expected a whole number"},
        {{"--clock", "2026-02-30T00:00:00"}, "--clock: expected a local date and time"},
        {{"--clock", "2026-12-24 18:30:00"}, "--clock: expected a local date and time"},
        {{"--platform", "windows"}, "--platform: unknown platform \"windows\""},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--prefs="}, "--prefs: expected a file path"},
        {{"--headless", "--layout-report", "a.json"}, "--layout-report describes the window's last frame"},
        {{"--size", "1280"},
         "--size: expected WIDTHxHEIGHT in pixels, each 200 to 8192 (1280x720), got \"1280\""},
        {{"--size", "1280x"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "100x720"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "1280x-720"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "--size: expected WIDTHxHEIGHT"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        try {
            CommandLine::parse(args);
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
        }
    }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    const std::string usage = CommandLine::usage();
    for (const char* option : {"--headless", "--scene", "--level", "--prefs", "--seed", "--clock",
                               "--platform", "--offline", "--frames", "--seconds", "--script", "--autoplay",
                               "--monkey", "--dump-state", "--stats", "--size", "--help"}) {
        EXPECT_THAT(usage, ::testing::HasSubstr(option));
    }
    EXPECT_THAT(usage, ::testing::HasSubstr("--level N         choose level N (0 to 5, the level's index"));
}

} // namespace
