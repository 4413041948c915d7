#pragma once
// A number that scene files must give within limits (a mass above zero, a size not below zero). A
// value outside them stops the load with the file and place, instead of a body that misbehaves later.

#include "platform/engine/FieldTraits.h"

#include <stdexcept>
#include <string>

namespace engine {

enum class Limit { AboveZero, AtLeastZero };

// Converts to the plain value, so accessors taking one register directly (see TypeBuilder::property).
template <class V, Limit L> struct Limited {
    V value{};
    operator V() const { return value; }
};

namespace detail {
inline bool withinLimit(float v, Limit limit) {
    return limit == Limit::AboveZero ? v > 0.0f : v >= 0.0f;
}
inline bool withinLimit(const Vec3& v, Limit limit) {
    return withinLimit(v.x, limit) && withinLimit(v.y, limit) && withinLimit(v.z, limit);
}
inline std::string limitText(Limit limit) {
    return limit == Limit::AboveZero ? "above 0" : "0 or more";
}
// For setters called from code: throws std::invalid_argument naming the value.
template <class V> void requireWithin(const V& value, Limit limit, const char* what) {
    if (!withinLimit(value, limit)) {
        throw std::invalid_argument(std::string(what) + " must be " + limitText(limit));
    }
}
} // namespace detail

template <class V, Limit L> struct FieldTraits<Limited<V, L>> {
    static void read(const Json& value, Limited<V, L>& out, FieldReader& reader) {
        FieldTraits<V>::read(value, out.value, reader);
        if (!detail::withinLimit(out.value, L)) {
            reader.fail("expected " + detail::limitText(L) + ", got " + value.dump());
        }
    }
    static Json write(const Limited<V, L>& v) { return FieldTraits<V>::write(v.value); }
};

} // namespace engine
