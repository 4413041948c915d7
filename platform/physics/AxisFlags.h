#pragma once
// One switch per world axis (which rotations of a body are frozen). Scene files give either one flag
// for all three axes or a list of three: "freezeRotation": true, or "freezeRotation": [false, true, false].

#include "platform/engine/FieldTraits.h"

namespace engine {

struct AxisFlags {
    bool x = false;
    bool y = false;
    bool z = false;

    static constexpr AxisFlags all() { return {true, true, true}; }
    bool any() const { return x || y || z; }
    friend bool operator==(const AxisFlags&, const AxisFlags&) = default;
};

template <> struct FieldTraits<AxisFlags> {
    static void read(const Json& value, AxisFlags& out, FieldReader& reader) {
        if (value.is_boolean()) {
            bool on = value.get<bool>();
            out = {on, on, on};
            return;
        }
        if (!value.is_array() || value.size() != 3) {
            reader.fail("expected true, false or a list of three of them, got " + describeJsonType(value));
        }
        bool* axes[] = {&out.x, &out.y, &out.z};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_boolean()) {
                reader.fail("expected true or false for each axis, got " + describeJsonType(value[i]));
            }
            *axes[i] = value[i].get<bool>();
        }
    }
    static Json write(const AxisFlags& flags) { return Json::array({flags.x, flags.y, flags.z}); }
};

} // namespace engine
