/*
 * Turns JSON values into range-checked C++ values and stops with a SceneFileError when a value
 * does not fit. Event bindings pass through here in two steps: readBinding checks names and
 * argument rules at once, then defers the search for the target object until the scene's objects
 * exist. invokeBinding later runs the stored operation inside the engine's guard, and writeBinding
 * turns a binding back into JSON.
 */
#include "platform/engine/FieldTraits.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

// The readers depend on this throwing: readInteger ends with a call to it and has no return after
// it.
void FieldReader::fail(const std::string& problem) const {
    throw SceneFileError(place() + ": " + problem);
}

// Scalars are quoted with their value, while lists give just their length and objects just their
// kind, which keeps messages short. The number 7 gives "the number 7", a three-element array "a
// list of 3".
std::string describeJsonType(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::string:
        return "the text " + value.dump();
    case Json::value_t::array:
        return "a list of " + std::to_string(value.size());
    case Json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

namespace detail {

float readNumber(const Json& value, FieldReader& reader) {
    if (!value.is_number()) {
        reader.fail("expected a number, got " + describeJsonType(value));
    }
    double d = value.get<double>();
    // The range is tested while the value is still a double, because narrowing one that is too
    // large is undefined. For example, 1e39 is finite as a double but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        reader.fail("the number " + value.dump() + " is out of range");
    }
    return static_cast<float>(d);
}

std::int64_t readInteger(const Json& value, FieldReader& reader) {
    // Above 2^63 an unsigned number would read back as a negative one.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
        reader.fail("the number " + value.dump() + " does not fit a 32-bit whole number");
    }
    // This is true for unsigned numbers too, so those that passed the check above are also
    // returned from here.
    if (value.is_number_integer()) {
        std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            reader.fail("the number " + value.dump() + " does not fit a 32-bit whole number");
        }
        return v;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A whole number written with a decimal point or exponent is accepted: 3.0 gives 3 and 1e3
        // gives 1000, while 2.5 drops through to the failure below. The size test comes before the
        // cast.
        if (std::floor(d) == d && std::fabs(d) < 2147483648.0) {
            return static_cast<std::int64_t>(d);
        }
    }
    reader.fail("expected a whole number, got " + describeJsonType(value));
}

// Goes through the shortest text that reads back as the same float, so 0.1f becomes 0.1 and not
// 0.10000000149011612. JSON has no infinity or NaN, so those become null.
Json floatJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    // to_chars writes no terminating zero, so the text is cut at result.ptr before strtod sees it.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

std::string objectPathOrNull(const SceneObject* object) {
    return object ? object->path() : std::string();
}

SceneObject* resolveOrFail(FieldReader& reader, const std::string& path) {
    SceneObject* object = reader.resolvePath(path);
    if (!object) {
        reader.fail("no object at \"" + path + "\"");
    }
    return object;
}

void readBinding(const Json& value, FieldReader& reader, bool eventHasArgument,
                 std::function<EventBinding&()> slot) {
    // The order of these tests matters: contains must come before the lookup, since indexing a
    // const object by an absent key is undefined.
    if (!value.is_object() || !value.contains("target") || !value["target"].is_string() ||
        !value.contains("component") || !value["component"].is_string() || !value.contains("call") ||
        !value["call"].is_string()) {
        reader.fail(
            "a binding needs \"target\" (object path), \"component\" (type) and \"call\" (operation)");
    }
    // Unknown keys are refused, so a misspelt "args" is reported instead of being silently
    // ignored.
    for (const auto& [key, v] : value.items()) {
        if (key != "target" && key != "component" && key != "call" && key != "arg") {
            reader.fail("a binding has no key \"" + key + "\"");
        }
    }
    std::string target = value["target"].get<std::string>();
    std::string typeName = value["component"].get<std::string>();
    std::string call = value["call"].get<std::string>();
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
        reader.fail("no component type named \"" + typeName + "\"");
    }
    const OperationInfo* op = type->findOperation(call);
    if (!op) {
        reader.fail(typeName + " has no operation named \"" + call + "\"");
    }
    // Presence of the key decides, not its value: "arg": null still counts as a fixed argument.
    bool fixed = value.contains("arg");
    Json argument = fixed ? value["arg"] : Json(nullptr);
    if (fixed && op->argument == ArgKind::None) {
        reader.fail(typeName + "." + call + " takes no argument");
    }
    // Without "arg", an operation that takes an argument is accepted just when the event can
    // supply one at the time it fires.
    if (!fixed && op->argument != ArgKind::None && !eventHasArgument) {
        reader.fail(typeName + "." + call + " needs \"arg\": " + std::string(toString(op->argument)));
    }
    // The reader is captured by reference and must outlive the deferred work; the strings and the
    // argument are copied because the JSON may be gone by then.
    reader.defer([&reader, slot, target, typeName, call, type, op, argument, fixed] {
        SceneObject* object = resolveOrFail(reader, target);
        Component* component = nullptr;
        // The first matching component wins when the object carries several.
        for (auto& c : object->components()) {
            if (type->isInstance(*c)) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            reader.fail("\"" + target + "\" has no " + typeName + " component");
        }
        // The slot is asked for here, not earlier, because bindings added in the meantime may have
        // moved the storage.
        EventBinding& binding = slot();
        binding.target = component;
        binding.operation = op;
        binding.argument = argument;
        binding.fixedArgument = fixed;
        binding.description = typeName + "." + call + " on \"" + target + "\"";
    });
}

Json writeBinding(const EventBinding& binding) {
    Json out = Json::object();
    Component* target = binding.target.get();
    // A target that no longer exists is written as null, and its component likewise.
    out["target"] = target ? Json(target->object().path()) : Json(nullptr);
    out["component"] = target ? Json(target->typeName()) : Json(nullptr);
    out["call"] = binding.operation ? Json(binding.operation->name) : Json(nullptr);
    if (binding.fixedArgument) {
        out["arg"] = binding.argument;
    }
    return out;
}

void invokeBinding(const EventBinding& binding, const Json* eventValue) {
    Component* target = binding.target.get();
    if (!target || !binding.operation) {
        return; // its object has been removed
    }
    Json argument = nullptr;
    if (binding.operation->argument != ArgKind::None) {
        // A fixed argument wins over the event's own value; with neither, the operation receives
        // null.
        argument = binding.fixedArgument ? binding.argument : (eventValue ? *eventValue : Json(nullptr));
    }
    const TypeInfo* type = target->typeInfo();
    target->engine().guarded(target, binding.operation->name, [&] {
        // With type information the call goes by name through the target's own type; otherwise the
        // operation stored in the binding is invoked directly.
        if (type) {
            type->call(*target, binding.operation->name, argument);
        } else {
            binding.operation->invoke(*target, argument);
        }
    });
}

} // namespace detail
} // namespace engine
