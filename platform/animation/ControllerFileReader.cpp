/*
 * Turns a controller file's JSON into an AnimatorController, checking as it goes and stopping at
 * the first problem with the file and the place in it. Control runs from load() through read()
 * down to one method per kind of object, each handed the JSON pointer of its own place. Order
 * matters: parameters_ is filled before the layers are read, and a layer's states before its
 * transitions, because names are turned into indices on the spot. The finished controller
 * therefore refers to parameters and states by index alone.
 */
#include "platform/animation/ControllerFileReader.h"

#include "platform/engine/Errors.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

namespace {

// Stands in a transition's "from" for every state of the layer. readState() refuses it as a
// state's name, so the two cannot be confused.
constexpr const char* kAnyState = "*";

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// An empty list reads "none", so that a message such as "the parameters: none" still makes sense.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out.empty() ? "none" : out;
}

} // namespace

// `source` is the name the controller keeps for later messages, while errors during the read show
// the path of `file`.
AnimatorController ControllerFileReader::load(const std::filesystem::path& file, std::string source) {
    return ControllerFileReader(file.string()).read(readJsonFile(file), std::move(source));
}

AnimatorController ControllerFileReader::read(const Json& doc, std::string source) {
    // Each kind of object in the format allows the key "comment", whose value is never looked at,
    // so a file can carry notes anywhere.
    expectObject(doc, "", {"parameters", "layers", "comment"}, "a controller");
    // parameters_ is a member, so a second read() on the same reader must not find the names of
    // the first document.
    parameters_.clear();
    readParameters(expectList(doc, "parameters", "", false), "/parameters");
    const Json& layerList = expectList(doc, "layers", "", true);
    if (layerList.empty()) {
        fail("/layers", "a controller needs at least one layer");
    }
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < layerList.size(); ++i) {
        layers.push_back(readLayer(layerList[i], "/layers/" + std::to_string(i), i == 0));
    }
    return AnimatorController(std::move(source), parameters_, std::move(layers));
}

// Always throws, and callers rely on it: they use the checked value straight afterwards without a
// return of their own. The empty pointer means the whole document and is shown as "/".
void ControllerFileReader::fail(const std::string& pointer, const std::string& problem) const {
    throw SceneFileError(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
}

// Refuses unknown keys, so a misspelt optional key is an error instead of quietly leaving its
// default in force. Whether the needed keys are present is left to the caller.
void ControllerFileReader::expectObject(const Json& value, const std::string& pointer,
                                        std::initializer_list<const char*> keys, const char* what) const {
    std::string known;
    for (const char* key : keys) {
        known += (known.empty() ? "" : ", ") + std::string(key);
    }
    if (!value.is_object()) {
        fail(pointer, std::string("expected ") + what + " (an object with " + known + "), got " +
                          describeJsonType(value));
    }
    for (const auto& [key, unused] : value.items()) {
        bool allowed = false;
        for (const char* k : keys) {
            allowed = allowed || key == k;
        }
        if (!allowed) {
            fail(pointer + "/" + key, "unknown key " + inQuotes(key) + " (" + what + " has " + known + ")");
        }
    }
}

const Json& ControllerFileReader::expectList(const Json& owner, const char* key, const std::string& pointer,
                                             bool required) const {
    // Static because a reference is returned. An absent optional list reads as an empty one, so
    // callers can loop over it without a special case.
    static const Json empty = Json::array();
    const std::string where = pointer + "/" + key;
    if (!owner.contains(key)) {
        if (required) {
            fail(where, std::string("missing: expected a list of ") + key);
        }
        return empty;
    }
    // The contains() test has to come first: on a const Json, [] cannot add a missing key and
    // requires it to exist.
    const Json& list = owner[key];
    if (!list.is_array()) {
        fail(where, std::string("expected a list of ") + key + ", got " + describeJsonType(list));
    }
    return list;
}

// A missing name is reported at the object itself, a name of the wrong type or an empty one at its
// "/name".
std::string ControllerFileReader::readName(const Json& value, const std::string& pointer,
                                           const char* what) const {
    if (!value.contains("name")) {
        fail(pointer, std::string(what) + " needs a \"name\"");
    }
    const Json& name = value["name"];
    if (!name.is_string() || name.get<std::string>().empty()) {
        fail(pointer + "/name", "expected a name, got " + describeJsonType(name));
    }
    return name.get<std::string>();
}

float ControllerFileReader::readNumber(const Json& value, const std::string& pointer) const {
    // The place gets the same prefix that fail() would write, for errors found by the shared
    // number reader.
    PlaceReader place(file_ + ": " + pointer);
    return detail::readNumber(value, place);
}

// The file's order becomes the index order, which conditions, blend trees, root motions and an
// Animator's values_ all follow. Names must be unique because parameterNamed() stops at the first
// match and would never reach a second one.
void ControllerFileReader::readParameters(const Json& list, const std::string& pointer) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = pointer + "/" + std::to_string(i);
        Parameter parameter = readParameter(list[i], where);
        for (std::size_t j = 0; j < parameters_.size(); ++j) {
            if (parameters_[j].name == parameter.name) {
                fail(where + "/name", "a parameter named " + inQuotes(parameter.name) +
                                          " is already declared at " + pointer + "/" + std::to_string(j));
            }
        }
        parameters_.push_back(std::move(parameter));
    }
}

AnimatorController::Parameter ControllerFileReader::readParameter(const Json& value,
                                                                  const std::string& pointer) const {
    expectObject(value, pointer, {"name", "type", "default", "comment"}, "a parameter");
    Parameter parameter;
    parameter.name = readName(value, pointer, "a parameter");
    // A missing type and one that is not a string both become "" here and end in the last branch,
    // whose message tells them apart. Calling value() is allowed because expectObject() has made
    // sure of an object.
    const std::string type = value.value("type", Json()).is_string() ? value["type"].get<std::string>() : "";
    if (type == "float") {
        parameter.kind = AnimatorController::ParameterKind::Float;
    } else if (type == "bool") {
        parameter.kind = AnimatorController::ParameterKind::Bool;
    } else if (type == "trigger") {
        parameter.kind = AnimatorController::ParameterKind::Trigger;
    } else {
        fail(pointer + "/type", "the type is \"float\", \"bool\" or \"trigger\", got " +
                                    (value.contains("type") ? describeJsonType(value["type"]) : "nothing"));
    }
    // Without a default the parameter keeps 0, which also stands for false and for an unset
    // trigger.
    if (!value.contains("default")) {
        return parameter;
    }
    const Json& initial = value["default"];
    const std::string where = pointer + "/default";
    switch (parameter.kind) {
    case AnimatorController::ParameterKind::Float:
        parameter.defaultValue = readNumber(initial, where);
        break;
    case AnimatorController::ParameterKind::Bool:
        if (!initial.is_boolean()) {
            fail(where, "a bool's default is true or false, got " + describeJsonType(initial));
        }
        parameter.defaultValue = initial.get<bool>() ? 1.0f : 0.0f;
        break;
    case AnimatorController::ParameterKind::Trigger:
        // Needs no break, as fail() does not return.
        fail(where, "a trigger has no default: it starts unset");
    }
    return parameter;
}

// Reads the states first, since stateNamed() searches layer.states for the default and for both
// ends of each transition. All states are known by then, so their order in the file does not limit
// which transitions are possible. Without "default" the layer starts in its first state, index 0.
AnimatorController::Layer ControllerFileReader::readLayer(const Json& value, const std::string& pointer,
                                                          bool base) const {
    expectObject(value, pointer, {"name", "default", "states", "transitions", "comment"}, "a layer");
    Layer layer;
    layer.name = readName(value, pointer, "a layer");
    const Json& states = expectList(value, "states", pointer, true);
    if (states.empty()) {
        fail(pointer + "/states", "a layer needs at least one state");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = pointer + "/states/" + std::to_string(i);
        State state = readState(states[i], where, base);
        // Names need to be unique only within their layer; another layer may use the same ones.
        for (const auto& earlier : layer.states) {
            if (earlier.name == state.name) {
                fail(where + "/name", "the layer already has a state named " + inQuotes(state.name));
            }
        }
        layer.states.push_back(std::move(state));
    }
    if (value.contains("default")) {
        const Json& name = value["default"];
        if (!name.is_string()) {
            fail(pointer + "/default", "expected a state's name, got " + describeJsonType(name));
        }
        layer.defaultState = stateNamed(layer, name.get<std::string>(), pointer + "/default");
    }
    const Json& transitions = expectList(value, "transitions", pointer, false);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        readTransition(transitions[i], pointer + "/transitions/" + std::to_string(i), layer);
    }
    return layer;
}

// Only the name and the length are required. A state that gives nothing else loops, plays at speed
// 1, has no root motion and shows the clip named after it.
AnimatorController::State ControllerFileReader::readState(const Json& value, const std::string& pointer,
                                                          bool base) const {
    expectObject(value, pointer,
                 {"name", "length", "loop", "rootMotion", "clip", "blend", "speed", "comment"}, "a state");
    State state;
    state.name = readName(value, pointer, "a state");
    if (state.name == kAnyState) {
        fail(pointer + "/name", "\"*\" stands for any state in transitions and cannot name a state");
    }
    if (!value.contains("length")) {
        fail(pointer, "a state needs a \"length\": its clip's length in seconds");
    }
    state.length = readNumber(value["length"], pointer + "/length");
    // Normalised time counts plays of this length, so zero or less would have no meaning. The
    // message shows the value itself, as its type is already right.
    if (state.length <= 0.0f) {
        fail(pointer + "/length",
             "a clip's length is a positive number of seconds, got " + value["length"].dump());
    }
    if (value.contains("loop")) {
        if (!value["loop"].is_boolean()) {
            fail(pointer + "/loop", "expected true or false, got " + describeJsonType(value["loop"]));
        }
        state.loop = value["loop"].get<bool>();
    }
    if (value.contains("rootMotion")) {
        // Refused rather than ignored: Animator::rootDisplacement() looks at the first layer only,
        // so root motion on a state of another layer would do nothing.
        if (!base) {
            fail(pointer + "/rootMotion", "only states of the base layer (the first) move the root");
        }
        state.rootMotion = readRootMotion(value["rootMotion"], pointer + "/rootMotion");
    }
    // Presence alone counts, so even "clip": null next to a "blend" is refused.
    if (value.contains("clip") && value.contains("blend")) {
        fail(pointer, "a state plays one clip (\"clip\") or a blend of clips (\"blend\"), not both");
    }
    if (value.contains("clip")) {
        const Json& clip = value["clip"];
        // Null turns the state's own clip off, while leaving the key out keeps showsClip on with
        // an empty name, which means the clip named after the state. An empty string is refused
        // because it would silently take on that second meaning.
        if (clip.is_null()) {
            state.showsClip = false;
        } else if (!clip.is_string() || clip.get<std::string>().empty()) {
            fail(pointer + "/clip",
                 "expected a clip's name, or null for none, got " + describeJsonType(clip));
        } else {
            state.clip = clip.get<std::string>();
        }
    }
    if (value.contains("blend")) {
        state.blend = readBlendTree(value["blend"], pointer + "/blend");
    }
    if (value.contains("speed")) {
        state.speed = readNumber(value["speed"], pointer + "/speed");
        if (state.speed <= 0.0f) {
            fail(pointer + "/speed", "a state's speed is a positive factor, got " + value["speed"].dump());
        }
    }
    return state;
}

// Secures what BlendTree::weights() builds on: a first and a last point, and values that rise
// strictly, so that its division by the distance between two neighbours never meets zero.
BlendTree ControllerFileReader::readBlendTree(const Json& value, const std::string& pointer) const {
    expectObject(value, pointer, {"parameter", "clips", "comment"}, "a blend tree");
    BlendTree tree;
    if (!value.contains("parameter") || !value["parameter"].is_string()) {
        fail(pointer + "/parameter", "a blend tree names the float parameter it blends along");
    }
    const std::string name = value["parameter"].get<std::string>();
    tree.parameter = parameterNamed(name, pointer + "/parameter");
    if (parameters_[tree.parameter].kind != AnimatorController::ParameterKind::Float) {
        fail(pointer + "/parameter", inQuotes(name) + " is a " +
                                         std::string(toString(parameters_[tree.parameter].kind)) +
                                         "; a blend tree blends along a float");
    }
    const Json& clips = expectList(value, "clips", pointer, true);
    if (clips.size() < 2) {
        fail(pointer + "/clips", "a blend tree needs at least two clips");
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string where = pointer + "/clips/" + std::to_string(i);
        expectObject(clips[i], where, {"clip", "at", "comment"}, "a clip of a blend tree");
        if (!clips[i].contains("clip") || !clips[i]["clip"].is_string() ||
            clips[i]["clip"].get<std::string>().empty()) {
            fail(where + "/clip", "expected a clip's name");
        }
        if (!clips[i].contains("at")) {
            fail(where, "a clip of a blend tree needs \"at\": the parameter's value where it plays alone");
        }
        const float at = readNumber(clips[i]["at"], where + "/at");
        // Equal values are refused too: after a clip at 0.5, another at 0.5 fails and one at 0.6
        // passes. The first clip has nothing to be compared with and may stand at any value.
        if (!tree.points.empty() && at <= tree.points.back().at) {
            fail(where + "/at", "the clips of a blend tree stand at rising values of the parameter");
        }
        tree.points.push_back({clips[i]["clip"].get<std::string>(), at});
    }
    return tree;
}

// Without "scaledBy" the index stays -1 and the velocity applies as it is, with the limits playing
// no part. With "scaledBy" but no "clamp", the limits stay at the ends of the float range and so
// hold nothing back.
AnimatorController::RootMotion ControllerFileReader::readRootMotion(const Json& value,
                                                                    const std::string& pointer) const {
    expectObject(value, pointer, {"velocity", "scaledBy", "clamp", "comment"}, "a root motion");
    RootMotion motion;
    if (!value.contains("velocity")) {
        fail(pointer, "a root motion needs a \"velocity\": [x, y, z] metres per second in local space");
    }
    PlaceReader place(file_ + ": " + pointer + "/velocity");
    motion.velocity = detail::readVector<3>(value["velocity"], place);
    if (value.contains("scaledBy")) {
        const Json& name = value["scaledBy"];
        const std::string where = pointer + "/scaledBy";
        if (!name.is_string()) {
            fail(where, "expected a float parameter's name, got " + describeJsonType(name));
        }
        motion.scaledBy = parameterNamed(name.get<std::string>(), where);
        // The kind has to be checked here, because bools and triggers hold 0 or 1 in the same
        // value list and would scale the motion without any complaint later.
        if (parameters_[motion.scaledBy].kind != AnimatorController::ParameterKind::Float) {
            fail(where, inQuotes(name.get<std::string>()) + " is a " +
                            std::string(toString(parameters_[motion.scaledBy].kind)) +
                            "; root motion is scaled by a float");
        }
    }
    if (value.contains("clamp")) {
        PlaceReader clampPlace(file_ + ": " + pointer + "/clamp");
        const Vec2 range = detail::readVector<2>(value["clamp"], clampPlace);
        // Equal bounds pass: [1, 1] fixes the factor at 1. A reversed pair must not get through,
        // as std::clamp in Animator::rootDisplacement() has undefined behaviour when its minimum
        // is above its maximum.
        if (range.x > range.y) {
            clampPlace.fail("the minimum is above the maximum");
        }
        motion.min = range.x;
        motion.max = range.y;
    }
    return motion;
}

// Turns both ends into state indices and appends the finished transition to `layer`, which must
// already hold all its states. Nothing is added when a check fails, since the append comes last.
void ControllerFileReader::readTransition(const Json& value, const std::string& pointer, Layer& layer) const {
    expectObject(value, pointer, {"from", "to", "when", "exitTime", "duration", "comment"}, "a transition");
    // Only "from" may be "*". As a "to" it passes this check but fails in stateNamed(), because no
    // state can have that name.
    for (const char* key : {"from", "to"}) {
        if (!value.contains(key) || !value[key].is_string()) {
            fail(pointer + "/" + key, std::string("expected a state's name") +
                                          (std::string(key) == "from" ? " or \"*\" for any state" : "") +
                                          ", got " +
                                          (value.contains(key) ? describeJsonType(value[key]) : "nothing"));
        }
    }
    const std::string from = value["from"].get<std::string>();
    const bool fromAny = from == kAnyState;
    // The -1 is never used as an index: with "*" an exit time fails before the loop test, and the
    // transition goes to the layer's own list at the end.
    const int source = fromAny ? -1 : stateNamed(layer, from, pointer + "/from");
    Transition transition;
    transition.target = stateNamed(layer, value["to"].get<std::string>(), pointer + "/to");
    const Json& conditions = expectList(value, "when", pointer, false);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        transition.conditions.push_back(readCondition(conditions[i], pointer + "/when/" + std::to_string(i)));
    }
    if (value.contains("exitTime")) {
        const std::string where = pointer + "/exitTime";
        if (fromAny) {
            fail(where, "an exit time belongs to a transition from one state, not from any state");
        }
        const float exitTime = readNumber(value["exitTime"], where);
        if (exitTime < 0.0f) {
            fail(where, "an exit time is a normalised time of 0 or more");
        }
        // The normalised time of a state that does not loop stops at 1, so an exit time of 1 can
        // still be reached, while 1.2 would leave a transition that never fires. A looping state
        // may use 1.2 or 2.5.
        if (!layer.states[source].loop && exitTime > 1.0f) {
            fail(where, inQuotes(from) +
                            " does not loop, so its normalised time stops at 1 and never reaches " +
                            value["exitTime"].dump());
        }
        transition.exitTime = exitTime;
    }
    if (value.contains("duration")) {
        transition.duration = readNumber(value["duration"], pointer + "/duration");
        if (transition.duration < 0.0f) {
            fail(pointer + "/duration", "a cross-fade lasts 0 or more seconds");
        }
    }
    // An empty list of conditions holds trivially, so with no exit time either, the transition
    // would fire as soon as its state was entered. The test is for presence: an exit time of 0
    // counts as given.
    if (transition.conditions.empty() && !transition.exitTime) {
        fail(pointer, "a transition needs conditions (\"when\") or an exit time");
    }
    // Appending keeps the file's order, and that order is the priority within each list.
    auto& list = fromAny ? layer.fromAnyState : layer.states[source].transitions;
    list.push_back(std::move(transition));
}

// The parameter's kind decides which comparison is allowed, and each condition ends as an index, a
// comparison and a threshold. A float with "greater": 0.5 becomes Greater with 0.5, a bool with
// "equals": false becomes Equals with 0, and a trigger named alone becomes IsSet, whose threshold
// stays at its default.
AnimatorController::Condition ControllerFileReader::readCondition(const Json& value,
                                                                  const std::string& pointer) const {
    expectObject(value, pointer, {"parameter", "equals", "greater", "less", "comment"}, "a condition");
    if (!value.contains("parameter") || !value["parameter"].is_string()) {
        fail(pointer + "/parameter", "a condition names its parameter");
    }
    const std::string name = value["parameter"].get<std::string>();
    Condition condition;
    condition.parameter = parameterNamed(name, pointer + "/parameter");
    // Counts the comparison keys present, so that each kind can insist on its exact number: none
    // for a trigger, one for a bool or a float.
    const int comparisons =
        int(value.contains("equals")) + int(value.contains("greater")) + int(value.contains("less"));
    switch (parameters_[condition.parameter].kind) {
    case AnimatorController::ParameterKind::Trigger:
        if (comparisons != 0) {
            fail(pointer,
                 inQuotes(name) + " is a trigger: its condition is that it is set, with no comparison");
        }
        condition.comparison = AnimatorController::Comparison::IsSet;
        break;
    case AnimatorController::ParameterKind::Bool:
        // One key in all, and that key being "equals", also rules out "greater" and "less".
        if (comparisons != 1 || !value.contains("equals") || !value["equals"].is_boolean()) {
            fail(pointer, inQuotes(name) + " is a bool: its condition is \"equals\": true or false");
        }
        condition.comparison = AnimatorController::Comparison::Equals;
        condition.threshold = value["equals"].get<bool>() ? 1.0f : 0.0f;
        break;
    case AnimatorController::ParameterKind::Float:
        // A single comparison other than "equals" must be "greater" or "less", so testing for one
        // of them is enough below. A range takes two conditions in the same transition, such as
        // greater than 0.2 and less than 0.8.
        if (comparisons != 1 || value.contains("equals")) {
            fail(pointer,
                 inQuotes(name) + " is a float: its condition is \"greater\" or \"less\" than a number");
        }
        const bool greater = value.contains("greater");
        condition.comparison =
            greater ? AnimatorController::Comparison::Greater : AnimatorController::Comparison::Less;
        condition.threshold =
            readNumber(value[greater ? "greater" : "less"], pointer + (greater ? "/greater" : "/less"));
        break;
    }
    return condition;
}

// Finds only what readParameters() has stored, so it must not be called earlier. The names passed
// on the way are collected for the error message, which lists what the file could have meant; a
// match discards them.
int ControllerFileReader::parameterNamed(const std::string& name, const std::string& pointer) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
        names.push_back(parameters_[i].name);
    }
    fail(pointer, "no parameter named " + inQuotes(name) + " (the parameters: " + joinNames(names) + ")");
}

// Searches the given layer alone, so neither a default nor a transition can lead to a state of
// another layer. Like parameterNamed(), it either returns a valid index or throws, and callers use
// the result as an index unchecked.
int ControllerFileReader::stateNamed(const Layer& layer, const std::string& name,
                                     const std::string& pointer) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
        names.push_back(layer.states[i].name);
    }
    fail(pointer, "no state named " + inQuotes(name) + " in layer " + inQuotes(layer.name) +
                      " (its states: " + joinNames(names) + ")");
}

} // namespace engine
