/*
 * Selects a reader and a writer by the field's C++ type at compile time. Lists hand each element
 * to the trait of its own type, so kinds nest freely, and the numeric kinds share the checks in
 * detail. Plain values are filled in before read returns, but object references and event bindings
 * are finished by deferred work. That work keeps a reference to the field, so the field must stay
 * at its address until the work has run.
 */
#pragma once
// How each kind of field reads from and writes to JSON. Other platform folders add their own kinds
// (audio clips, for example) by specialising FieldTraits.

#include "platform/engine/Event.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Declared without a body, so a field of an unsupported type fails to compile. Enable lets a
// specialisation cover a whole family of types, such as the enums.
template <class T, class Enable = void>
struct FieldTraits; // read(const Json&, T&, FieldReader&) and write(const T&) -> Json

namespace detail {
float readNumber(const Json& value, FieldReader& reader);
std::int64_t readInteger(const Json& value, FieldReader& reader);
template <int N> glm::vec<N, float> readVector(const Json& value, FieldReader& reader) {
    // The length must match exactly: a Vec3 refuses both two and four numbers, with no padding or
    // cutting.
    if (!value.is_array() || value.size() != N) {
        reader.fail("expected an array of " + std::to_string(N) + " numbers, got " + describeJsonType(value));
    }
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        v[i] = readNumber(value[i], reader);
    }
    return v;
}
template <int N> Json writeVector(const glm::vec<N, float>& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) {
        out.push_back(v[i]);
    }
    return out;
}
std::string objectPathOrNull(const SceneObject* object);
SceneObject* resolveOrFail(FieldReader& reader, const std::string& path);
// Checks the binding's form now and fills in `slot()` once all objects exist.
void readBinding(const Json& value, FieldReader& reader, bool eventHasArgument,
                 std::function<EventBinding&()> slot);
Json writeBinding(const EventBinding& binding);
} // namespace detail

// Accepts just the JSON words true and false; 1, 0 and "true" are refused.
template <> struct FieldTraits<bool> {
    static void read(const Json& value, bool& out, FieldReader& reader) {
        if (!value.is_boolean()) {
            reader.fail("expected true or false, got " + describeJsonType(value));
        }
        out = value.get<bool>();
    }
    static Json write(bool value) { return value; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& value, T& out, FieldReader& reader) {
        // readInteger holds values to the signed 32-bit range whatever T is, so even a 64-bit
        // field refuses 3000000000.
        out = static_cast<T>(detail::readInteger(value, reader));
    }
    static Json write(T value) { return value; }
};

// Enums are stored by number, so renumbering the enumerators changes what existing files mean.
template <class T> struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& value, T& out, FieldReader& reader) {
        out = static_cast<T>(detail::readInteger(value, reader));
    }
    static Json write(T value) { return static_cast<std::int64_t>(value); }
};

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& value, T& out, FieldReader& reader) {
        // The value passes through a float, so a double field also gets float range and precision.
        out = static_cast<T>(detail::readNumber(value, reader));
    }
    static Json write(T value) { return value; }
};

template <> struct FieldTraits<std::string> {
    static void read(const Json& value, std::string& out, FieldReader& reader) {
        if (!value.is_string()) {
            reader.fail("expected a text, got " + describeJsonType(value));
        }
        out = value.get<std::string>();
    }
    static Json write(const std::string& value) { return value; }
};

// Serves Vec2, Vec3 and Vec4 alike, with N deduced from the field's type.
template <int N> struct FieldTraits<glm::vec<N, float>> {
    static void read(const Json& value, glm::vec<N, float>& out, FieldReader& reader) {
        out = detail::readVector<N>(value, reader);
    }
    static Json write(const glm::vec<N, float>& value) { return detail::writeVector<N>(value); }
};

// Rotations are written as Euler angles in degrees.
template <> struct FieldTraits<Quat> {
    static void read(const Json& value, Quat& out, FieldReader& reader) {
        // The array is [x, y, z] in degrees. Since toEuler returns angles from 0 up to 360, a yaw
        // read as -90 is written back as about 270.
        out = math::euler(detail::readVector<3>(value, reader));
    }
    static Json write(const Quat& value) { return detail::writeVector<3>(math::toEuler(value)); }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static void read(const Json& value, std::vector<T>& out, FieldReader& reader) {
        if (!value.is_array()) {
            reader.fail("expected a list, got " + describeJsonType(value));
        }
        // Elements may fill themselves in later (references), so their addresses must not move.
        out.clear();
        // The list gets its full size before the first element is read, since growing it step by
        // step could move elements that deferred work already refers to. Clearing first gives
        // fresh elements, which matters for kinds that overwrite just some of their parts, such as
        // a material written out without a color.
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldTraits<T>::read(value[i], out[i], reader);
        }
    }
    static Json write(const std::vector<T>& values) {
        // Starting from an array makes an empty list write as [], which read accepts; a default
        // Json would be null, which it refuses.
        Json out = Json::array();
        for (const auto& v : values) {
            out.push_back(FieldTraits<T>::write(v));
        }
        return out;
    }
};

// A reference is an object path (or null for none). For a component type it names the object that
// carries the component; for a transform type, the object whose transform it is.
template <class T> struct FieldTraits<Ref<T>> {
    static void read(const Json& value, Ref<T>& out, FieldReader& reader) {
        // Null needs no lookup, so the reference is cleared at once and nothing is deferred.
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_string()) {
            reader.fail("expected an object path or null, got " + describeJsonType(value));
        }
        std::string path = value.get<std::string>();
        // The path may name an object that has not been created yet, so the lookup waits. The
        // field and the reader are captured by reference and must both still exist when this runs;
        // the path is copied.
        reader.defer([&out, &reader, path] {
            SceneObject* object = detail::resolveOrFail(reader, path);
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = object;
            } else if constexpr (std::is_base_of_v<Transform, T>) {
                // The object's transform may be of a plainer type than T asks for; the cast then
                // gives null and the reading fails with the path and the wanted type.
                T* t = dynamic_cast<T*>(&object->transform());
                if (!t) {
                    reader.fail("\"" + path + "\" has no " + demangle(typeid(T).name()));
                }
                out = t;
            } else {
                T* c = object->getComponent<T>();
                if (!c) {
                    reader.fail("\"" + path + "\" has no " + demangle(typeid(T).name()) + " component");
                }
                out = c;
            }
        });
    }
    static Json write(const Ref<T>& ref) {
        T* target = ref.get();
        // An empty reference is written as null, which read turns back into an empty one.
        if (!target) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::objectPathOrNull(target);
        } else {
            // Components and transforms are written as the path of their object, matching what
            // read looks up.
            return detail::objectPathOrNull(&target->object());
        }
    }
};

template <> struct FieldTraits<Template> {
    static void read(const Json& value, Template& out, FieldReader& reader) {
        if (value.is_null()) {
            out = Template();
            return;
        }
        if (!value.is_string()) {
            reader.fail("expected a template name or null, got " + describeJsonType(value));
        }
        // Looked up at once, unlike an object reference, so the reader must already know the
        // template when the field is read.
        out = reader.findTemplate(value.get<std::string>());
        if (!out.valid()) {
            reader.fail("no template named \"" + value.get<std::string>() + "\"");
        }
    }
    static Json write(const Template& value) { return value.valid() ? Json(value.name()) : Json(nullptr); }
};

// An event field holds a list of bindings.
template <class... A> struct FieldTraits<EventOf<A...>> {
    static void read(const Json& value, EventOf<A...>& out, FieldReader& reader) {
        if (!value.is_array()) {
            reader.fail("expected a list of bindings, got " + describeJsonType(value));
        }
        for (const auto& entry : value) {
            // Bindings are appended to those the event already holds. The index is taken before
            // the append, so with two present the new one is at 2.
            std::size_t index = out.bindings().size();
            out.addBinding(EventBinding{});
            // Exactly one event parameter counts as a value to pass on; an event with none or with
            // several needs "arg" for operations that take an argument. The slot finds its binding
            // by index because later appends may move the earlier ones.
            detail::readBinding(entry, reader, sizeof...(A) == 1,
                                [&out, index]() -> EventBinding& { return out.bindingAt(index); });
        }
    }
    static Json write(const EventOf<A...>& event) {
        Json out = Json::array();
        for (const auto& b : event.bindings()) {
            out.push_back(detail::writeBinding(b));
        }
        return out;
    }
};

} // namespace engine
