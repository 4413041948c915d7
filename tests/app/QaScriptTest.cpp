/*
 * Checks how QaScript turns script text into typed commands and how it refuses bad input. One test
 * parses a long script and takes commands out of their variants by type, so a wrong kind throws
 * std::bad_variant_access. The next feeds in one malformed line at a time, and the last loads
 * paths that cannot be read as a script. Refusals arrive as QaScriptError, with the script's name
 * and line for a bad line and the path for a bad file. Nothing is executed, so the names used in
 * the scripts need not exist.
 */
#include "app/QaScript.h"
#include "app/QaErrors.h"
#include "tests/platform/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using app::QaScript;
using app::QaScriptError;
namespace qa = app::qa;

TEST(QaScriptTest, ReadsEveryCommandWithItsLineNumber) {
    const QaScript script = QaScript::parse(R"(# the menu opens
wait 6.5
frames 3

until @Game_Manager.currentScreen 3 max 600   # the cleared screen
call @Game_Manager.showScreen 1
call Canvas/Screens:SettingMenu.Play
set @follow_script.offset 1,2,3
expect @Game_Manager.currentScreen 3
expect pref Coins 300
expect pref Slider_music float 0.5
expect active @Game_Manager.SkipButton false
expect text Canvas/Caption " Jack asked \"Mum\" \\ # not a comment"
pref set Coins int 799
load 1
load Gameplay
clock +86400
clock -60
clock 2026-12-24T08:00:00
offline on
dump @Game_Manager
dump Canvas/Caption
dump prefs
quit
expect shown HUDCanvas/Pick true
until shown HUDCanvas/Joystick false max 2
until active HUDCanvas false max 25
measure
)",
                                            "s.qa");
    const auto& lines = script.lines();
    // The text has 28 lines, of which the comment and the blank one give no entry. Lines after
    // quit are parsed like the others.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_DOUBLE_EQ(std::get<qa::Wait>(lines[0].command).seconds, 6.5);
    EXPECT_EQ(lines[2].number, 5);

    // The comment after "max 600" is not part of the command; otherwise the line would have too
    // many words.
    const auto& until = std::get<qa::Until>(lines[2].command);
    EXPECT_EQ(until.field.text(), "@Game_Manager.currentScreen");
    EXPECT_EQ(until.value, 3);
    EXPECT_DOUBLE_EQ(until.maxSeconds, 600);

    const auto& call = std::get<qa::Call>(lines[3].command);
    // The argument stays text because parsing does not look at the component's type. Whether it
    // suits the operation is for the runner's check() to decide.
    EXPECT_EQ(call.argument->text, "1");
    const auto& onObject = std::get<qa::Call>(lines[4].command);
    // Canvas/Screens:SettingMenu.Play is split at the colon into path and type, and at the dot
    // into type and member.
    EXPECT_EQ(onObject.operation.component.objectPath, "Canvas/Screens");
    EXPECT_EQ(onObject.operation.component.type, "SettingMenu");
    EXPECT_EQ(onObject.operation.member, "Play");
    EXPECT_FALSE(onObject.argument);

    // Numbers joined by commas arrive as a JSON array.
    EXPECT_EQ(std::get<qa::Set>(lines[5].command).value, engine::Json::parse("[1,2,3]"));
    // No type was written, so the optional stays empty instead of being guessed from the 300.
    EXPECT_FALSE(std::get<qa::ExpectPref>(lines[7].command).type);
    EXPECT_EQ(std::get<qa::ExpectPref>(lines[8].command).type, qa::PrefType::Float);

    const auto& active = std::get<qa::ExpectActive>(lines[9].command);
    // ASSERT stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(active.object.reference);
    EXPECT_EQ(active.object.reference->member, "SkipButton");
    EXPECT_FALSE(active.active);

    const auto& text = std::get<qa::ExpectText>(lines[10].command);
    EXPECT_EQ(text.object.path, "Canvas/Caption");
    // Inside quotes the leading space and the # are kept, an escaped quote gives a quote and a
    // doubled backslash gives one.
    EXPECT_EQ(text.text, " Jack asked \"Mum\" \\ # not a comment");

    EXPECT_EQ(std::get<qa::PrefSet>(lines[11].command).value, engine::PreferenceValue(799));
    // A whole number is taken as a build index and a word as a scene name; the two are different
    // alternatives of SceneChoice, so the comparison checks the kind as well.
    EXPECT_EQ(std::get<qa::Load>(lines[12].command).scene, app::SceneChoice(1));
    EXPECT_EQ(std::get<qa::Load>(lines[13].command).scene, app::SceneChoice(std::string("Gameplay")));
    EXPECT_DOUBLE_EQ(std::get<qa::ClockJump>(lines[14].command).seconds, 86400);
    // A sign in front makes the clock command a relative jump; without one it has to be a full
    // date and time.
    EXPECT_DOUBLE_EQ(std::get<qa::ClockJump>(lines[15].command).seconds, -60);
    EXPECT_EQ(std::get<qa::ClockSet>(lines[16].command).time,
              engine::LocalDateTime::fromFields(2026, 12, 24, 8, 0, 0));
    EXPECT_TRUE(std::get<qa::Offline>(lines[17].command).on);
    EXPECT_TRUE(std::holds_alternative<app::QaComponentRef>(std::get<qa::Dump>(lines[18].command).target));
    EXPECT_TRUE(std::holds_alternative<app::QaObjectRef>(std::get<qa::Dump>(lines[19].command).target));
    EXPECT_TRUE(std::holds_alternative<qa::DumpPrefs>(std::get<qa::Dump>(lines[20].command).target));
    EXPECT_TRUE(std::holds_alternative<qa::Quit>(lines[21].command));

    // active and shown share one command type and differ in state alone, so a mix-up between them
    // would go unseen without these checks.
    EXPECT_EQ(std::get<qa::ExpectActive>(lines[9].command).state, qa::ObjectState::Active);
    const auto& shown = std::get<qa::ExpectActive>(lines[22].command);
    EXPECT_EQ(shown.object.path, "HUDCanvas/Pick");
    EXPECT_EQ(shown.state, qa::ObjectState::Shown);
    EXPECT_TRUE(shown.active);
    const auto& untilShown = std::get<qa::UntilActive>(lines[23].command);
    EXPECT_EQ(untilShown.state, qa::ObjectState::Shown);
    EXPECT_FALSE(untilShown.active);
    EXPECT_DOUBLE_EQ(untilShown.maxSeconds, 2);
    EXPECT_EQ(std::get<qa::UntilActive>(lines[24].command).state, qa::ObjectState::Active);
    EXPECT_TRUE(std::holds_alternative<qa::Measure>(lines[25].command));
}

TEST(QaScriptTest, MalformedLinesAreNamedByFileAndLine) {
    // Each pair is a bad line and a part of the message it must give. Columns count from 1: in the
    // case of the unknown escape the opening quote is column 15, the letter a is 16 and the
    // backslash is 17.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"clik Play", "s.qa:3: unknown command \"clik\" (commands: ads, axis, call, click, clock,"},
        {"click", "expected \"click OBJECT\""},
        {"axis Vertical 2", "expected axis NAME VALUE (-1 to 1), got \"2\""},
        {"axis Vertical", "expected \"axis NAME VALUE (-1 to 1)\""},
        {"press", "expected \"press NAME\""},
        {"key Q sideways", "expected down or up, got \"sideways\""},
        {"key Nope down", "no key named \"Nope\""},
        {"\"wait\" 1", "s.qa:3: unknown command \"wait\""},
        {"wait", "s.qa:3: expected \"wait SECONDS\""},
        {"wait soon", "s.qa:3: expected seconds (0 to 1000000), got \"soon\""},
        {"wait -1", "expected seconds (0 to 1000000)"},
        // Waits whose frames would overflow a count ended at once, and the script passed.
        {"wait 1.6e17", "expected seconds (0 to 1000000), got \"1.6e17\""},
        {"wait 1e300", "expected seconds (0 to 1000000), got \"1e300\""},
        {"until @A.b 3 max 1e300", "expected seconds (0 to 1000000), got \"1e300\""},
        {"frames 2.5", "expected a number of frames (0 to 60000000), got \"2.5\""},
        {"frames 9223372036854775807", "expected a number of frames (0 to 60000000)"},
        {"until @A.b 3 600", "expected \"until MEMBER VALUE max SECONDS\""},
        {"until @A.b 3 for 600", "got \"for\" for \"max\""},
        {"until shown Canvas true 5", "expected \"until active|shown OBJECT true|false max SECONDS\""},
        {"until active Canvas true for 5", "got \"for\" for \"max\""},
        {"until shown Canvas seen max 5", "expected true or false, got \"seen\""},
        {"expect shown Canvas", "expected \"expect active|shown OBJECT true|false\""},
        {"call", "expected \"call MEMBER\" or \"call MEMBER ARGUMENT\""},
        {"call @A.b 1 2", "expected \"call MEMBER\" or \"call MEMBER ARGUMENT\""},
        {"call Game_Manager.showScreen",
         "expected @Type.member or Object/Path:Type.member, got \"Game_Manager"},
        {"set @A 1", "expected @Type.member or Object/Path:Type.member, got \"@A\""},
        {"set @.x 1", "expected @Type.member"},
        {"set @A.b.c 1", "expected @Type.member"},
        {"set @A.b", "expected \"set MEMBER VALUE\""},
        {"expect @A.b", "expected \"expect MEMBER VALUE\""},
        {"expect pref Coins long 3", "expected a preference type int, float or string, got \"long\""},
        {"expect pref Coins int 3.5", "expected a 32-bit whole number, got \"3.5\""},
        {"expect active Canvas maybe", "expected true or false, got \"maybe\""},
        {"expect text Canvas/Caption", "expected \"expect text OBJECT \"TEXT\"\""},
        {"pref get Coins", "expected \"pref set KEY int|float|string VALUE\""},
        {"pref set Coins int 3000000000", "expected a 32-bit whole number"},
        {"pref set Volume float loud", "expected a number, got \"loud\""},
        {"pref set \"\" int 1", "expected a preference key"},
        {"load -1", "expected a build index (0 or more) or a scene name"},
        {"load", "expected \"load N|NAME\""},
        {"clock +soon", "expected clock +SECONDS"},
        {"clock +-5", "expected clock +SECONDS"},
        {"clock 2026-13-01T00:00:00", "expected clock +SECONDS"},
        {"offline yes", "expected on or off, got \"yes\""},
        {"ads fill some", "expected all or none, got \"some\""},
        {"ads viewer skip", "expected watch or close, got \"skip\""},
        {"ads sound on", "expected \"ads fill none|all or ads viewer watch|close\", got \"sound\""},
        {"dump", "expected \"dump @Type | Path:Type | OBJECT | prefs\""},
        {"quit now", "expected \"quit\""},
        {"measure 30", "expected \"measure\""},
        {"expect text A \"open", "s.qa:3: a quote is not closed"},
        {"expect text A \"a\\n\"", "unknown escape in quotes (column 17)"},
        {"expect text A \"a\"b", "a closing quote must end its word"},
        {"set @A.b x\"y\"", "a quote inside a word"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            QaScript::parse("wait 1\n# a comment\n" + line + "\nwait 1\n", "s.qa");
            ADD_FAILURE() << "accepted";
        } catch (const QaScriptError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("s.qa:3: "));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
        }
    }
}

// In words a maker understands, naming the path; never the C++ library's own text.
TEST(QaScriptTest, AFileThatCannotBeReadIsAScriptErrorSayingWhy) {
    enginetest::TempDir dir;
    dir.write("scripts/a.qa", "wait 1\n");
    // One byte over the limit is the smallest size to be refused. The content would parse as a
    // single comment, so the size is the one thing wrong with it.
    dir.write("big.qa", std::string(QaScript::kLargestFile + 1, '#'));
    // This folder exists, so the message has to name its kind and not call it missing.
    const std::string folder = (dir.path() / "scripts").string();
    const std::string big = (dir.path() / "big.qa").string();
    // The paths fail for different reasons: nothing there, a folder, a device and a file that is
    // too large. Two messages are put together at run time because they contain the temporary
    // folder's path.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/nonexistent/folder/script.qa",
         "/nonexistent/folder/script.qa: cannot read the script: there is no such file"},
        {folder, folder + ": is a folder, not a QA script"},
        {"/dev/null", "/dev/null: is not a regular file"},
        {big, big + ": is larger than 1024 KiB"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        try {
            QaScript::load(path);
            ADD_FAILURE() << "accepted";
        } catch (const QaScriptError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
        }
    }
}

} // namespace
