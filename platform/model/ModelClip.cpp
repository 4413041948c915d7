/*
 * Evaluates animation channels at a point in time. The constructor takes the clip's duration from
 * the latest last key; sample finds the two keys around the time and hands them to the step,
 * linear or cubic case.
 */
#include "platform/model/ModelClip.h"

#include <algorithm>

namespace engine {

namespace {

// A cubic channel stores in-tangent, value and out-tangent for each key, so key 2 has its value at
// index 7.
Vec4 valueAt(const ModelClip::Channel& channel, std::size_t key) {
    const bool cubic = channel.interpolation == ModelClip::Interpolation::CubicSpline;
    return channel.values[cubic ? key * 3 + 1 : key];
}

Vec4 hermite(const ModelClip::Channel& channel, std::size_t key, float t, float span) {
    const Vec4 p0 = channel.values[key * 3 + 1];
    // Tangents are per second while t runs from 0 to 1, so they are scaled by the seconds between
    // the keys.
    const Vec4 m0 = channel.values[key * 3 + 2] * span;
    const Vec4 p1 = channel.values[(key + 1) * 3 + 1];
    const Vec4 m1 = channel.values[(key + 1) * 3] * span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

Vec4 linear(const ModelClip::Channel& channel, std::size_t key, float t) {
    const Vec4 a = valueAt(channel, key);
    const Vec4 b = valueAt(channel, key + 1);
    if (channel.path != ModelClip::Path::Rotation) {
        return a + (b - a) * t;
    }
    // Quat takes w first while the values keep it last, hence the reordering here and on return.
    const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return Vec4(q.x, q.y, q.z, q.w);
}

Vec4 normalisedIfRotation(const ModelClip::Channel& channel, Vec4 value) {
    if (channel.path != ModelClip::Path::Rotation) {
        return value;
    }
    const float length = glm::length(value);
    // A zero quaternion has no direction to normalise, so it becomes the identity.
    return length > 0.0f ? value / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

ModelClip::ModelClip(std::string name, std::vector<Channel> channels)
    : name_(std::move(name)), channels_(std::move(channels)) {
    for (const Channel& channel : channels_) {
        if (!channel.times.empty()) {
            duration_ = std::max(duration_, channel.times.back());
        }
    }
}

Vec4 ModelClip::sample(const Channel& channel, float time) {
    const std::vector<float>& times = channel.times;
    // The channel must have at least one key, as front and back are undefined on an empty list.
    if (time <= times.front()) {
        return normalisedIfRotation(channel, valueAt(channel, 0));
    }
    if (time >= times.back()) {
        return normalisedIfRotation(channel, valueAt(channel, times.size() - 1));
    }
    // The ends are handled above, so a key exists on both sides. With keys at 0, 1 and 3 and time
    // 2, next is index 2, key is 1, span is 2 and t is 0.5. Of equal key times the last one is
    // taken.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t key = static_cast<std::size_t>(next - times.begin()) - 1;
    const float span = times[key + 1] - times[key];
    const float t = span > 0.0f ? (time - times[key]) / span : 0.0f;
    switch (channel.interpolation) {
    case Interpolation::Step:
        return valueAt(channel, key);
    case Interpolation::Linear:
        return normalisedIfRotation(channel, linear(channel, key, t));
    case Interpolation::CubicSpline:
        return normalisedIfRotation(channel, hermite(channel, key, t, span));
    }
    return valueAt(channel, key);
}

} // namespace engine
