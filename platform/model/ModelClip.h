#pragma once
// One clip of a model (a glTF animation): channels that move one node's translation, rotation or
// scale along keys. Values are in the game's axes; rotations are stored as (x, y, z, w).

#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace engine {

class ModelClip {
public:
    enum class Path { Translation, Rotation, Scale };
    enum class Interpolation { Step, Linear, CubicSpline };

    struct Channel {
        int node = -1;
        Path path = Path::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times; // seconds, rising
        // One value per key; for CubicSpline three per key: in-tangent, value, out-tangent.
        std::vector<Vec4> values;
    };

    ModelClip(std::string name, std::vector<Channel> channels);

    const std::string& name() const { return name_; }
    // The last key's time over all channels (0 for a clip with a single pose).
    float duration() const { return duration_; }
    const std::vector<Channel>& channels() const { return channels_; }

    // The channel's value at `time` seconds, held before its first key and after its last;
    // rotations come back normalised.
    static Vec4 sample(const Channel& channel, float time);

private:
    std::string name_;
    std::vector<Channel> channels_;
    float duration_ = 0.0f;
};

} // namespace engine
