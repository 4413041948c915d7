#pragma once
// Enumerations that scene files write by name ("renderMode": "screenCamera") rather than by number.
// A header that declares such an enumeration gives its names, in value order, and specialises
//
//   template <> struct engine::FieldTraits<Canvas::RenderMode>
//       : engine::NamedEnumField<Canvas::RenderMode, kRenderModeNames> {};
//
// The position in the list is also accepted, so QA scripts may set a mode by number.

#include "platform/engine/FieldTraits.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

template <class E, const auto& Names> struct NamedEnumField {
    static void read(const Json& value, E& out, FieldReader& reader) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            for (std::size_t i = 0; i < Names.size(); ++i) {
                if (Names[i] == text) {
                    out = static_cast<E>(i);
                    return;
                }
            }
        } else if (value.is_number_integer()) {
            const auto index = value.get<std::int64_t>();
            if (index >= 0 && static_cast<std::size_t>(index) < Names.size()) {
                out = static_cast<E>(index);
                return;
            }
        }
        reader.fail("expected one of " + choices() + ", got " + describeJsonType(value));
    }

    static Json write(E value) { return std::string(Names.at(static_cast<std::size_t>(value))); }

private:
    static std::string choices() {
        std::string out;
        for (std::size_t i = 0; i < Names.size(); ++i) {
            out += (i == 0 ? "\"" : i + 1 == Names.size() ? " or \"" : ", \"") + std::string(Names[i]) + "\"";
        }
        return out;
    }
};

} // namespace engine
