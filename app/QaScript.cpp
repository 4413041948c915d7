/*
 * Turns the text of a QA script into a list of typed commands, each with its line number; nothing
 * is run here. load() checks and reads the file and hands the text to parse(), which cuts it into
 * lines and words. The first word picks a parser from one table, and that parser checks the
 * remaining words and builds the command. Parsers report a problem as std::invalid_argument
 * without a place; parse() adds the file and line and throws QaScriptError, so the first bad line
 * ends the parsing.
 */
#include "app/QaScript.h"

#include "app/FixedStep.h"
#include "app/NumberText.h"
#include "app/QaErrors.h"
#include "app/QaValue.h"
#include "platform/services/StoredTime.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>

namespace app {

namespace {

using Args = std::span<const QaToken>; // the words after the command's name

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// prefType and parseAds.
[[noreturn]] void malformed(const std::string& problem) {
    throw std::invalid_argument(problem);
}

// Parsers call this before they index `args`, because a span does not check its bounds. The count
// leaves out the command's own name: "wait 5" has one word here.
void expectWords(Args args, std::size_t count, std::string_view form) {
    if (args.size() != count) {
        malformed("expected \"" + std::string(form) + "\"");
    }
}

double seconds(const QaToken& token) {
    std::optional<double> value = token.decimal();
    // Both ends are accepted, so a wait of 0 seconds is valid.
    if (!value || *value < 0.0 || *value > FixedStep::kLongestSeconds) {
        malformed("expected seconds (0 to " + NumberText::shown(FixedStep::kLongestSeconds) + "), got " +
                  token.shown());
    }
    return *value;
}

// True stands for the word passed first, so the order at the call sets the meaning: parseAds
// passes "all" before "none", and "ads fill none" gives false.
bool onOff(const QaToken& token, std::string_view on, std::string_view off) {
    if (!token.is(on) && !token.is(off)) {
        malformed("expected " + std::string(on) + " or " + std::string(off) + ", got " + token.shown());
    }
    return token.is(on);
}

std::string prefKey(const QaToken& token) {
    if (token.text.empty()) {
        malformed("expected a preference key, got an empty text");
    }
    return token.text;
}

qa::PrefType prefType(const QaToken& token) {
    if (token.is("int")) {
        return qa::PrefType::Int;
    }
    if (token.is("float")) {
        return qa::PrefType::Float;
    }
    if (token.is("string")) {
        return qa::PrefType::String;
    }
    malformed("expected a preference type int, float or string, got " + token.shown());
}

// A value written for a stored key of a known type.
engine::PreferenceValue prefValue(qa::PrefType type, const QaToken& token) {
    switch (type) {
    case qa::PrefType::Int:
        if (std::optional<int> whole = token.int32()) {
            return *whole;
        }
        malformed("expected a 32-bit whole number, got " + token.shown());
    case qa::PrefType::Float:
        if (std::optional<double> decimal = token.decimal()) {
            // Stored preferences hold floats, so the decimal is narrowed here: 0.1 becomes the
            // nearest float, about 0.100000001.
            return static_cast<float>(*decimal);
        }
        malformed("expected a number, got " + token.shown());
    case qa::PrefType::String:
        // Leaves the switch for the return below, which takes the text as it is, empty or not.
        break;
    }
    return token.text;
}

engine::Json toJson(const engine::PreferenceValue& value) {
    // The JSON value takes its type from the alternative held: a number for an int or a float, a
    // string for text.
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

qa::Command parseWait(Args args) {
    expectWords(args, 1, "wait SECONDS");
    return qa::Wait{seconds(args[0])};
}

qa::Command parseFrames(Args args) {
    expectWords(args, 1, "frames N");
    std::optional<std::int64_t> count = args[0].wholeNumber();
    // Zero frames is accepted, as is kMostFrames itself.
    if (!count || *count < 0 || *count > FixedStep::kMostFrames) {
        malformed("expected a number of frames (0 to " + std::to_string(FixedStep::kMostFrames) + "), got " +
                  args[0].shown());
    }
    return qa::Frames{*count};
}

// An empty result is not an error: it tells parseUntil and parseExpect that the word is not a
// state, so they go on to their other forms.
std::optional<qa::ObjectState> objectState(const QaToken& word) {
    if (word.is("active")) {
        return qa::ObjectState::Active;
    }
    if (word.is("shown")) {
        return qa::ObjectState::Shown;
    }
    return std::nullopt;
}

qa::Command parseUntilActive(Args args, qa::ObjectState state) {
    constexpr std::string_view form = "until active|shown OBJECT true|false max SECONDS";
    expectWords(args, 5, form);
    if (!args[3].is("max")) {
        malformed("expected \"" + std::string(form) + "\", got " + args[3].shown() + " for \"max\"");
    }
    return qa::UntilActive{QaTarget::object(args[1]), onOff(args[2], "true", "false"), state,
                           seconds(args[4])};
}

qa::Command parseUntil(Args args) {
    // The empty check guards args[0]. A bare "until" then falls through to expectWords, which
    // reports the member form.
    if (std::optional<qa::ObjectState> state = args.empty() ? std::nullopt : objectState(args[0])) {
        return parseUntilActive(args, *state);
    }
    constexpr std::string_view form = "until MEMBER VALUE max SECONDS";
    expectWords(args, 4, form);
    if (!args[2].is("max")) {
        malformed("expected \"" + std::string(form) + "\", got " + args[2].shown() + " for \"max\"");
    }
    return qa::Until{QaTarget::member(args[0]), QaValue::parse(args[1]), seconds(args[3])};
}

qa::Command parseCall(Args args) {
    if (args.empty() || args.size() > 2) {
        malformed("expected \"call MEMBER\" or \"call MEMBER ARGUMENT\"");
    }
    std::optional<QaToken> argument;
    if (args.size() == 2) {
        // The argument stays a token, quoting included, and is not turned into a value as parseSet
        // does. An absent argument also stays distinct from an empty one.
        argument = args[1];
    }
    return qa::Call{QaTarget::member(args[0]), argument};
}

qa::Command parseSet(Args args) {
    expectWords(args, 2, "set MEMBER VALUE");
    return qa::Set{QaTarget::member(args[0]), QaValue::parse(args[1])};
}

qa::Command parseExpectPref(Args args) {
    // Two words are KEY VALUE, with the type left open and the value read by QaValue. Three words
    // name the type in the middle.
    if (args.size() == 2) {
        return qa::ExpectPref{prefKey(args[0]), std::nullopt, QaValue::parse(args[1])};
    }
    expectWords(args, 3, "expect pref KEY [int|float|string] VALUE");
    qa::PrefType type = prefType(args[1]);
    // Uses the same conversion as "pref set", so a float written the same way in both commands
    // narrows to the same number.
    return qa::ExpectPref{prefKey(args[0]), type, toJson(prefValue(type, args[2]))};
}

qa::Command parseExpect(Args args) {
    // The leading words pref, active, shown and text are tried before the member form, so none of
    // them can stand there as a member.
    if (!args.empty() && args[0].is("pref")) {
        return parseExpectPref(args.subspan(1));
    }
    if (std::optional<qa::ObjectState> state = args.empty() ? std::nullopt : objectState(args[0])) {
        expectWords(args, 3, "expect active|shown OBJECT true|false");
        return qa::ExpectActive{QaTarget::object(args[1]), onOff(args[2], "true", "false"), *state};
    }
    if (!args.empty() && args[0].is("text")) {
        expectWords(args, 3, "expect text OBJECT \"TEXT\"");
        // The words are compared as text, so 10 stays "10" and is not read as a number.
        return qa::ExpectText{QaTarget::object(args[1]), args[2].text};
    }
    expectWords(args, 2, "expect MEMBER VALUE");
    return qa::Expect{QaTarget::member(args[0]), QaValue::parse(args[1])};
}

qa::Command parsePref(Args args) {
    constexpr std::string_view form = "pref set KEY int|float|string VALUE";
    expectWords(args, 4, form);
    if (!args[0].is("set")) {
        malformed("expected \"" + std::string(form) + "\"");
    }
    return qa::PrefSet{prefKey(args[1]), prefValue(prefType(args[2]), args[3])};
}

qa::Command parseLoad(Args args) {
    expectWords(args, 1, "load N|NAME");
    // Whatever does not read as a whole number is taken as a scene name. Negative numbers are
    // refused, not treated as names, and the upper limit keeps the cast to int from changing the
    // value.
    if (std::optional<std::int64_t> index = args[0].wholeNumber()) {
        if (*index < 0 || *index > std::numeric_limits<int>::max()) {
            malformed("expected a build index (0 or more) or a scene name, got " + args[0].shown());
        }
        return qa::Load{static_cast<int>(*index)};
    }
    return qa::Load{args[0].text};
}

qa::Command parseClock(Args args) {
    constexpr std::string_view form = "clock +SECONDS, clock -SECONDS or clock YYYY-MM-DDTHH:MM:SS";
    expectWords(args, 1, form);
    const std::string& text = args[0].text;
    // Only an unquoted sign makes a jump; other texts are read as a date and time.
    if (!args[0].quoted && (text.starts_with('+') || text.starts_with('-'))) {
        // The sign is cut off first because NumberText::decimal takes no leading plus. A second
        // minus is caught below: "--5" leaves "-5", which is less than 0. "-90" leaves 90 and
        // becomes a jump of -90 seconds.
        std::optional<double> amount = NumberText::decimal(text.substr(1));
        if (!amount || *amount < 0.0) {
            malformed("expected " + std::string(form) + ", got " + args[0].shown());
        }
        return qa::ClockJump{text.starts_with('-') ? -*amount : *amount};
    }
    std::optional<engine::LocalDateTime> time = engine::StoredTime::parse(text);
    if (!time) {
        malformed("expected " + std::string(form) + ", got " + args[0].shown());
    }
    return qa::ClockSet{*time};
}

qa::Command parseOffline(Args args) {
    expectWords(args, 1, "offline on|off");
    return qa::Offline{onOff(args[0], "on", "off")};
}

qa::Command parseAds(Args args) {
    constexpr std::string_view form = "ads fill none|all or ads viewer watch|close";
    expectWords(args, 2, form);
    if (args[0].is("fill")) {
        return qa::AdsFill{onOff(args[1], "all", "none")};
    }
    if (args[0].is("viewer")) {
        return qa::AdsViewer{onOff(args[1], "watch", "close")};
    }
    malformed("expected \"" + std::string(form) + "\", got " + args[0].shown());
}

qa::Command parseDump(Args args) {
    expectWords(args, 1, "dump @Type | Path:Type | OBJECT | prefs");
    // From the narrowest form to the widest: the word prefs, then a component, and whatever is
    // left is read as an object.
    if (args[0].is("prefs")) {
        return qa::Dump{qa::DumpPrefs{}};
    }
    if (std::optional<QaComponentRef> component = QaTarget::componentOnly(args[0])) {
        return qa::Dump{*component};
    }
    return qa::Dump{QaTarget::object(args[0])};
}

qa::Command parseClick(Args args) {
    expectWords(args, 1, "click OBJECT");
    return qa::Click{QaTarget::object(args[0])};
}

qa::Command parseAxis(Args args) {
    constexpr std::string_view form = "axis NAME VALUE (-1 to 1)";
    expectWords(args, 2, form);
    std::optional<double> value = NumberText::decimal(args[1].text);
    // A value outside the range is refused, not clamped, so "axis NAME 1.5" ends the parsing.
    if (!value || *value < -1.0 || *value > 1.0) {
        malformed("expected " + std::string(form) + ", got " + args[1].shown());
    }
    return qa::Axis{args[0].text, static_cast<float>(*value)};
}

qa::Command parsePress(Args args) {
    expectWords(args, 1, "press NAME");
    return qa::Press{args[0].text};
}

qa::Command parseKey(Args args) {
    expectWords(args, 2, "key KEY down|up");
    // The key is resolved while parsing, so a misspelt name is reported before the run and not
    // midway through it.
    std::optional<engine::Key> key = engine::keyFromName(args[0].text);
    if (!key) {
        malformed("no key named " + args[0].shown());
    }
    return qa::KeyState{*key, onOff(args[1], "down", "up")};
}

qa::Command parseMeasure(Args args) {
    expectWords(args, 0, "measure");
    return qa::Measure{};
}

qa::Command parseQuit(Args args) {
    expectWords(args, 0, "quit");
    return qa::Quit{};
}

using Parser = qa::Command (*)(Args);

// Built on the first call and shared afterwards. A new command needs its parser and an entry here;
// the list in the unknown-command message follows by itself.
const std::map<std::string, Parser, std::less<>>& commands() {
    static const std::map<std::string, Parser, std::less<>> table = {
        {"wait", parseWait},   {"frames", parseFrames},   {"until", parseUntil}, {"call", parseCall},
        {"set", parseSet},     {"expect", parseExpect},   {"pref", parsePref},   {"load", parseLoad},
        {"clock", parseClock}, {"offline", parseOffline}, {"dump", parseDump},   {"quit", parseQuit},
        {"click", parseClick}, {"axis", parseAxis},       {"press", parsePress}, {"key", parseKey},
        {"ads", parseAds},     {"measure", parseMeasure},
    };
    return table;
}

std::string commandNames() {
    std::string names;
    // The map is sorted by name, so the list is alphabetical: "ads, axis, call, click, clock" and
    // so on.
    for (const auto& [name, parser] : commands()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// `words` must not be empty; parse() skips lines without words before calling this.
qa::Command parseCommand(const std::vector<QaToken>& words) {
    // A quoted first word is not looked up, so "wait" in quotes is reported as unknown.
    const auto found = words[0].quoted ? commands().end() : commands().find(words[0].text);
    if (found == commands().end()) {
        malformed("unknown command " + words[0].shown() + " (commands: " + commandNames() + ")");
    }
    // Args only views `words`, which go away once the line is parsed, so a parser has to copy
    // whatever its command keeps. For a command without arguments the view is empty.
    return found->second(Args(words).subspan(1));
}

} // namespace

QaScript QaScript::parse(std::string_view text, std::string file) {
    QaScript script;
    // Set before the loop, since the error messages need the file's name.
    script.file_ = std::move(file);
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the text's end. For "a\nb" the ends are 1 and 3,
        // and the next start, 4, is past the size and stops the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        // Lines without words are counted too, so the numbers match what an editor shows.
        ++number;
        try {
            std::vector<QaToken> words = tokenizeQaLine(text.substr(start, end - start));
            if (!words.empty()) {
                script.lines_.push_back(qa::Line{number, parseCommand(words)});
            }
        } catch (const std::invalid_argument& e) {
            throw QaScriptError(script.place(number) + ": " + e.what());
        }
        start = end + 1;
    }
    return script;
}

// A folder or a pipe given by mistake gets words, not the C++ library's; a pipe would also block.
QaScript QaScript::load(const std::filesystem::path& path) {
    // The overloads taking an error_code are used so that a failing file query does not throw the
    // library's own exception.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        throw QaScriptError(path.string() + ": cannot read the script: there is no such file");
    }
    if (std::filesystem::is_directory(status)) {
        throw QaScriptError(path.string() + ": is a folder, not a QA script: name a script file in it");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw QaScriptError(path.string() + ": is not a regular file; a QA script is a text file");
    }
    // Checked before reading, because the whole file is then held in memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFile) {
        throw QaScriptError(path.string() + ": is larger than " + std::to_string(kLargestFile / 1024) +
                            " KiB; a QA script is a short text file");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failed open sets the fail bit but not the end-of-file bit, so it ends here and does not
    // pass for an empty script.
    if (!in && !in.eof()) {
        throw QaScriptError(path.string() + ": cannot read the script");
    }
    return parse(text, path.string());
}

} // namespace app
