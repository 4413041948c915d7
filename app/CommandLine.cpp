/*
 * Turns the program's arguments into RunOptions, or throws CommandLineError with a message for the
 * user. CommandLine::parse looks each argument up in the kOptions table, takes its value with
 * valueOf and passes it to the entry's apply function, which checks the value and stores it. Only
 * when all arguments are read does checkCombinations refuse options that contradict each other, so
 * their order on the command line does not matter. The helpers that read values either return one
 * within its range or throw through fail.
 */
#include "app/CommandLine.h"

#include "app/FixedStep.h"
#include "app/LevelChoice.h"
#include "app/NumberText.h"
#include "platform/services/StoredTime.h"

#include <array>
#include <limits>
#include <set>
#include <string_view>

namespace app {

namespace {

using Apply = void (*)(RunOptions&, std::string_view value);

// One row of the option table. apply is a plain function pointer, so the lambdas in the table must
// capture nothing; they get the options to change as an argument.
struct OptionEntry {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    Apply apply;
};

// Puts the option's name before the problem, as in "--seed: given twice". Because it never
// returns, callers may use the checked value right after it, and valueOf can end with it.
[[noreturn]] void fail(std::string_view option, const std::string& problem) {
    throw CommandLineError(std::string(option) + ": " + problem);
}

std::string quoted(std::string_view value) {
    return '"' + std::string(value) + '"';
}

// Accepts least itself and has no upper limit but that of a 64-bit signed number. what names the
// expected value in the message.
std::int64_t wholeNumberAtLeast(std::string_view option, std::string_view value, std::int64_t least,
                                std::string_view what) {
    std::optional<std::int64_t> number = NumberText::wholeNumber(value);
    if (!number || *number < least) {
        fail(option, "expected " + std::string(what) + ", got " + quoted(value));
    }
    return *number;
}

// Both ends are accepted, and the message gives them, so a changed limit shows up in it without
// further edits.
std::int64_t wholeNumberWithin(std::string_view option, std::string_view value, std::int64_t least,
                               std::int64_t most, std::string_view what) {
    std::optional<std::int64_t> number = NumberText::wholeNumber(value);
    if (!number || *number < least || *number > most) {
        fail(option, "expected " + std::string(what) + " (" + std::to_string(least) + " to " +
                         std::to_string(most) + "), got " + quoted(value));
    }
    return *number;
}

// The last index is one less than the number of levels: with six levels, 0 to 5 pass and 6 is
// refused. The range also makes the cast to int lossless.
int levelIndex(std::string_view value) {
    return static_cast<int>(
        wholeNumberWithin("--level", value, 0, LevelChoice::kLevelCount - 1, "a level index"));
}

// Returns a build index for a whole number and a name for other text, so "1" is a build index and
// a scene whose name is itself a number cannot be chosen by that name.
SceneChoice sceneChoice(std::string_view value) {
    if (value.empty()) {
        fail("--scene", "expected a build index or a scene name, got an empty text");
    }
    if (std::optional<std::int64_t> index = NumberText::wholeNumber(value)) {
        // Checked before the cast below, which would otherwise change the number: 3000000000 fits
        // in 64 bits but not in a 32-bit int.
        if (*index < 0 || *index > std::numeric_limits<int>::max()) {
            fail("--scene", "build index " + std::string(value) + " is out of range");
        }
        return static_cast<int>(*index);
    }
    return std::string(value);
}

// The value is read as a signed number of 0 or more, so the cast keeps it unchanged; seeds in the
// upper half of the unsigned range cannot be given.
std::uint64_t seed(std::string_view value) {
    return static_cast<std::uint64_t>(wholeNumberAtLeast("--seed", value, 0, "a whole number (0 or more)"));
}

engine::LocalDateTime clockTime(std::string_view value) {
    std::optional<engine::LocalDateTime> time = engine::StoredTime::parse(value);
    if (!time) {
        fail("--clock", "expected a local date and time YYYY-MM-DDTHH:MM:SS, got " + quoted(value));
    }
    return *time;
}

// The parser supplies the whole message, so it is thrown as it is, without going through fail for
// the option's name.
engine::Platform platform(std::string_view value) {
    std::string error;
    std::optional<engine::Platform> platform = engine::DevicePlatform::parse(value, error);
    if (!platform) {
        throw CommandLineError(error);
    }
    return *platform;
}

// Shared by --seconds and --monkey, which is why the option and the description are passed in.
// Fractions are accepted, and so are both 0 and the longest time.
double seconds(std::string_view option, std::string_view value, std::string_view what) {
    std::optional<double> seconds = NumberText::decimal(value);
    if (!seconds || *seconds < 0.0 || *seconds > FixedStep::kLongestSeconds) {
        fail(option, "expected " + std::string(what) + " (0 to " +
                         NumberText::shown(FixedStep::kLongestSeconds) + "), got " + quoted(value));
    }
    return *seconds;
}

// Splits the text at the first "x": "1280x720" gives a width of 1280 and a height of 720. Each
// side is checked against the same limits, so upright sizes such as 720x1280 pass too.
ScreenSize screenSize(std::string_view value) {
    constexpr std::int64_t kSmallest = 200;
    constexpr std::int64_t kLargest = 8192;
    const std::size_t by = value.find('x');
    std::optional<std::int64_t> width = NumberText::wholeNumber(value.substr(0, by));
    // Without an "x", by + 1 would wrap round to 0 and the whole text would be read again as the
    // height, making "800" an 800 by 800 window. The missing height makes the check below refuse
    // it instead.
    std::optional<std::int64_t> height =
        by == std::string_view::npos ? std::nullopt : NumberText::wholeNumber(value.substr(by + 1));
    if (!width || !height || *width < kSmallest || *height < kSmallest || *width > kLargest ||
        *height > kLargest) {
        fail("--size", "expected WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallest) + " to " +
                           std::to_string(kLargest) + " (1280x720), got " + quoted(value));
    }
    return ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Refuses only an empty text, as "--prefs=" would give. Whether the file exists or can be opened
// is not checked here.
std::filesystem::path path(std::string_view option, std::string_view value) {
    if (value.empty()) {
        fail(option, "expected a file path, got an empty text");
    }
    return std::filesystem::path(value);
}

// The options the parser knows. The array's size is deduced, so a new option needs only a row
// here, its lines in usage() and, where it clashes with others, a test in checkCombinations. An
// empty value name marks a flag, which valueOf relies on.
constexpr std::array kOptions = {
    OptionEntry{"--help", "", [](RunOptions& o, std::string_view) { o.help = true; }},
    OptionEntry{"--headless", "", [](RunOptions& o, std::string_view) { o.headless = true; }},
    OptionEntry{"--scene", "N|NAME", [](RunOptions& o, std::string_view v) { o.scene = sceneChoice(v); }},
    OptionEntry{"--level", "N", [](RunOptions& o, std::string_view v) { o.level = levelIndex(v); }},
    OptionEntry{"--prefs", "PATH", [](RunOptions& o, std::string_view v) { o.prefs = path("--prefs", v); }},
    OptionEntry{"--seed", "N", [](RunOptions& o, std::string_view v) { o.seed = seed(v); }},
    OptionEntry{"--clock", "ISO", [](RunOptions& o, std::string_view v) { o.clock = clockTime(v); }},
    OptionEntry{"--platform", "P", [](RunOptions& o, std::string_view v) { o.platform = platform(v); }},
    OptionEntry{"--offline", "", [](RunOptions& o, std::string_view) { o.offline = true; }},
    OptionEntry{"--frames", "N",
                [](RunOptions& o, std::string_view v) {
                    // 0 is accepted as a number of frames; the upper limit is shared with the
                    // frame clock's constants.
                    o.frames =
                        wholeNumberWithin("--frames", v, 0, FixedStep::kMostFrames, "a number of frames");
                }},
    OptionEntry{"--seconds", "S",
                [](RunOptions& o, std::string_view v) {
                    o.seconds = seconds("--seconds", v, "seconds of frame time");
                }},
    OptionEntry{"--script", "FILE",
                [](RunOptions& o, std::string_view v) { o.script = path("--script", v); }},
    OptionEntry{"--autoplay", "", [](RunOptions& o, std::string_view) { o.autoplay = true; }},
    OptionEntry{
        "--monkey", "S",
        [](RunOptions& o, std::string_view v) { o.monkey = seconds("--monkey", v, "seconds of play"); }},
    OptionEntry{"--dump-state", "", [](RunOptions& o, std::string_view) { o.dumpState = true; }},
    OptionEntry{"--stats", "", [](RunOptions& o, std::string_view) { o.stats = true; }},
    OptionEntry{"--screenshot", "PNG",
                [](RunOptions& o, std::string_view v) { o.screenshot = path("--screenshot", v); }},
    OptionEntry{"--layout-report", "JSON",
                [](RunOptions& o, std::string_view v) { o.layoutReport = path("--layout-report", v); }},
    OptionEntry{"--size", "WxH", [](RunOptions& o, std::string_view v) { o.size = screenSize(v); }},
};

// Names must match in full, so "--head" does not find "--headless". The pointer leads into the
// constant table and stays valid for the whole run; it is null for an unknown name.
const OptionEntry* findOption(std::string_view name) {
    for (const OptionEntry& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The value of the option at `arguments[i]`: after its "=", or the next argument (then `i` moves on to
// it) unless that is another option. Empty for a flag.
std::string_view valueOf(const OptionEntry& option, const std::vector<std::string>& arguments,
                         std::size_t& i) {
    std::string_view argument = arguments[i];
    // Only the first "=" separates name and value, so "--prefs=a=b" gives the value "a=b".
    const std::size_t equals = argument.find('=');
    if (option.valueName.empty()) {
        // A flag refuses even an empty value: "--stats=" is an error, not the same as "--stats".
        if (equals != std::string_view::npos) {
            fail(option.name, "takes no value");
        }
        return {};
    }
    // This form takes whatever follows, so a value that itself begins with "--" can be given only
    // this way. An empty value is passed on for the option's own reader to judge.
    if (equals != std::string_view::npos) {
        return argument.substr(equals + 1);
    }
    // Only two dashes mark another option, so "--seed -5" takes "-5" as the value and the seed's
    // range check refuses it. In "--prefs --offline" the value counts as missing.
    if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        // Moving i here makes the loop in parse skip the value. The returned view points into the
        // caller's strings and is valid only as long as they are.
        return arguments[++i];
    }
    fail(option.name, "needs a value: " + std::string(option.name) + " " + std::string(option.valueName));
}

// Stops at the first conflict it finds, so only one is reported at a time. A rule belongs here
// when it concerns more than one option; limits on a single value are checked where the value is
// read.
void checkCombinations(const RunOptions& options) {
    if (options.frames && options.seconds) {
        throw CommandLineError("--frames and --seconds: give one of them, not both");
    }
    if (options.level && options.scene) {
        throw CommandLineError("--level opens the gameplay scene: leave out --scene");
    }
    if (options.autoplay && options.script) {
        throw CommandLineError("--autoplay and --script: the bot and a script would both play; give one");
    }
    // --level is missing from the two --monkey tests because it may be combined with it, to play
    // at random in that level instead of the menu.
    if (options.monkey && (options.autoplay || options.script)) {
        throw CommandLineError("--monkey plays by itself: leave out --autoplay and --script");
    }
    if (options.monkey && (options.scene || options.frames || options.seconds)) {
        throw CommandLineError(
            "--monkey plays in the menu, or in level N with --level N, for the seconds it is "
            "given: leave out --scene, --frames and --seconds");
    }
    if (options.autoplay && options.scene) {
        throw CommandLineError(
            "--autoplay plays the gameplay scene: leave out --scene (--level N plays one level)");
    }
    // Both outputs are made from the window's last frame, and a headless run has no window to take
    // it from.
    if (options.screenshot && options.headless) {
        throw CommandLineError("--screenshot writes the window's last frame: leave out --headless");
    }
    if (options.layoutReport && options.headless) {
        throw CommandLineError("--layout-report describes the window's last frame: leave out --headless");
    }
}

} // namespace

RunOptions CommandLine::parse(const std::vector<std::string>& arguments) {
    RunOptions options;
    // Holds views of the names in the option table, not of the arguments, so both ways of writing
    // an option count as the same one.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Without an "=", find gives npos and the name is the whole argument.
        std::string_view name = argument.substr(0, argument.find('='));
        const OptionEntry* option = argument.starts_with("--") ? findOption(name) : nullptr;
        if (!option) {
            // Text starting with a dash is reported as an unknown option, by its name without the
            // value; other text is reported as an unexpected argument. A single dash always ends
            // here, since only names with two are looked up.
            throw CommandLineError(argument.starts_with("-") ? quoted(name) + ": unknown option"
                                                             : quoted(argument) + ": unexpected argument");
        }
        // Refuses a repeat instead of letting the last one win: "--seed 1 --seed=2" fails with
        // "--seed: given twice". It is tested before the repeated value is read.
        if (!seen.insert(option->name).second) {
            fail(option->name, "given twice");
        }
        // valueOf may move i on to the value, and the loop's own step then passes it.
        option->apply(options, valueOf(*option, arguments, i));
    }
    checkCombinations(options);
    return options;
}

// The text is written by hand and not built from kOptions, so a new option or a changed limit (the
// most frames, the longest time, the level range, the default size) has to be changed here as
// well.
std::string CommandLine::usage() {
    // A raw string: line breaks, indents and quotes are printed as typed, and a closing
    // parenthesis directly followed by a double quote would end the text early.
    return R"(usage: santas-errand [--headless] [--scene N|NAME] [--level N] [--prefs PATH] [--seed N]
                     [--clock YYYY-MM-DDTHH:MM:SS] [--platform android|ios|desktop] [--offline]
                     [--frames N | --seconds S] [--script FILE | --autoplay | --monkey S]
                     [--dump-state] [--stats] [--screenshot PNG] [--layout-report JSON] [--size WxH]

  --headless        no window and no sound: 60 frames per second of game time, as fast as the
                    processor allows
  --scene N|NAME    the first scene, by build index or name (default 0, the menu)
  --level N         choose level N (0 to 5, the level's index: 0 is the first level) as the menu
                    does (stored level and intro, Santa's start) and open the gameplay scene
  --prefs PATH      the preference store's file
                    (default $XDG_DATA_HOME/santas-errand/prefs.sqlite)
  --seed N          seed of the game's random numbers (default 1)
  --clock ISO       the device clock's local time at start, YYYY-MM-DDTHH:MM:SS (default: now);
                    headless, it moves with frame time
  --platform P      the device the game behaves as: android (default), ios or desktop
  --offline         the device cannot reach the internet
  --frames N        stop after N frames (at most 60000000)
  --seconds S       stop after S seconds of frame time (at most 1000000)
                    (headless, with neither and no script: 600 frames; the window runs until
                    it is closed)
  --script FILE     run a QA script; the run ends when the script does
  --autoplay        the bot plays levels 1 to 6 in turn (only level N with --level N) through the
                    player's controls, one line per level; exit status 1 unless all are cleared
  --monkey S        play at random for S seconds in the menu (in level N with
                    --level N), with taps, stick, keys, clock jumps, ads and internet that come
                    and go, following --seed; exit status 1 at the first fault it sees (an error
                    in the log, a negative balance, nothing to press, an intro without end)
  --dump-state      at the end, print scene, frame, game time, time scale and every stored key as
                    one line of JSON, the last line of the output
  --stats           at the end, print frames, game and wall seconds, frames per wall second and
                    the median and 99th-percentile frame time (of the frames after a script's
                    `measure`, where it says so)
  --screenshot PNG  at the end, write the last frame the window drew as a PNG file (window only)
  --layout-report JSON  at the end, describe what the window shows (every graphic's place in pixels,
                    colour and text) as JSON, beside two pictures of the last frame, one without its
                    labels' text (window only; for the screenshot tests)
  --size WxH        the window's size in pixels, or the screen's when headless (default 1280x720;
                    720x1280 is a phone held upright)
  --help            print this text

exit status: 0 done, 1 a failed expect or until, 2 a bad option, script or scene
)";
}

} // namespace app
