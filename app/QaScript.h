#pragma once
// A QA script: one command a line, read whole before anything runs, so a malformed line stops the run
// before its first frame. Blank lines and everything after # (outside quotes) are ignored.
//
//   wait SECONDS                          frames until that much device time has passed (headless:
//                                         1/60 s a frame; in a window: as long as each frame took);
//                                         every SECONDS here is at most FixedStep::kLongestSeconds
//   frames N                              at most FixedStep::kMostFrames
//   until MEMBER VALUE max SECONDS        frames until the field holds the value; fails after max
//   call MEMBER [ARG]                     runs an operation, ARG converted to the kind it takes
//   set MEMBER VALUE                      sets a registered field
//   expect MEMBER VALUE
//   expect pref KEY [int|float|string] VALUE     with a type, the stored type must be that one too
//   expect active OBJECT true|false       whether the object is active in the hierarchy
//   expect shown OBJECT true|false        whether a player sees it: active, and its canvas (if it is
//                                         on one) drawn
//   until active|shown OBJECT true|false max SECONDS   frames until it is so; fails after max
//   expect text OBJECT "TEXT"             the text field of the object's first component that has one
//   pref set KEY int|float|string VALUE
//   load N|NAME                           asks for a scene load, as game code does: it takes effect
//                                         at the start of the next frame
//   clock +SECONDS | clock -SECONDS | clock YYYY-MM-DDTHH:MM:SS   moves or sets the device clock;
//                                         it stops at the ends of the years 0000 to 9999
//   offline on|off
//   ads fill none|all                     whether later ad loads of both networks find an ad
//   ads viewer watch|close                the simulated viewer watches full-screen ads to the end
//                                         (rewards are earned) or closes them early
//   dump @Type | Path:Type | OBJECT | prefs     prints "file:line: dump WHAT: {JSON}", one line,
//                                         to standard output
//   click OBJECT                          presses and releases a button, as a player's tap does; fails
//                                         when it is missing, inactive or not interactable
//   axis NAME VALUE                       holds a virtual axis (-1..1) until changed
//   press NAME                            a virtual button goes down in the next frame
//   key KEY down|up                       holds or releases a key
//   measure                               --stats counts from the next frame on: frames, frame
//                                         times and frames per second of what follows alone
//   quit                                  ends the run (exit status 0)
//
// MEMBER, OBJECT and the component forms are described in QaTarget.h, values in QaValue.h.

#include "app/QaTarget.h"
#include "app/QaToken.h"
#include "app/RunOptions.h"
#include "platform/engine/Json.h"
#include "platform/input/Key.h"
#include "platform/services/LocalDateTime.h"
#include "platform/store/PreferenceValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

namespace qa {

struct Wait {
    double seconds;
};
struct Frames {
    std::int64_t count;
};
struct Until {
    QaMemberRef field;
    engine::Json value;
    double maxSeconds;
};
struct Call {
    QaMemberRef operation;
    std::optional<QaToken> argument;
};
struct Set {
    QaMemberRef field;
    engine::Json value;
};
struct Expect {
    QaMemberRef field;
    engine::Json value;
};
enum class PrefType { Int, Float, String };
struct ExpectPref {
    std::string key;
    std::optional<PrefType> type;
    engine::Json value;
};
enum class ObjectState { Active, Shown };
struct ExpectActive {
    QaObjectRef object;
    bool active;
    ObjectState state = ObjectState::Active;
};
struct UntilActive {
    QaObjectRef object;
    bool active;
    ObjectState state;
    double maxSeconds;
};
struct ExpectText {
    QaObjectRef object;
    std::string text;
};
struct PrefSet {
    std::string key;
    engine::PreferenceValue value;
};
struct Load {
    SceneChoice scene;
};
struct ClockJump {
    double seconds;
};
struct ClockSet {
    engine::LocalDateTime time;
};
struct Offline {
    bool on;
};
struct AdsFill {
    bool all;
};
struct AdsViewer {
    bool watch;
};
struct DumpPrefs {};
using DumpTarget = std::variant<QaComponentRef, QaObjectRef, DumpPrefs>;
struct Dump {
    DumpTarget target;
};
struct Click {
    QaObjectRef button;
};
struct Axis {
    std::string name;
    float value;
};
struct Press {
    std::string button;
};
struct KeyState {
    engine::Key key;
    bool down;
};
struct Measure {};
struct Quit {};

using Command = std::variant<Wait, Frames, Until, UntilActive, Call, Set, Expect, ExpectPref, ExpectActive,
                             ExpectText, PrefSet, Load, ClockJump, ClockSet, Offline, AdsFill, AdsViewer,
                             Dump, Click, Axis, Press, KeyState, Measure, Quit>;

struct Line {
    int number;
    Command command;
};

} // namespace qa

class QaScript {
public:
    // A script file larger than this is refused before it is read.
    static constexpr std::uintmax_t kLargestFile = 1024 * 1024;

    // Throws QaScriptError naming "file:line" of the first malformed line.
    static QaScript parse(std::string_view text, std::string file);
    // Reads and parses a file; a file that cannot be read is a QaScriptError too.
    static QaScript load(const std::filesystem::path& path);

    const std::string& file() const { return file_; }
    const std::vector<qa::Line>& lines() const { return lines_; }
    // "file:line", the way every message about a line begins.
    std::string place(int line) const { return file_ + ":" + std::to_string(line); }

private:
    std::string file_;
    std::vector<qa::Line> lines_;
};

} // namespace app
