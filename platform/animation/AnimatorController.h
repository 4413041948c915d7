#pragma once
// What an animator plays, read once from a controller file and shared by every animator that names
// it: parameters with their defaults, and layers of states joined by transitions. Immutable after
// loading; an animator keeps its own parameter values and playback (see Animator.h). The file format
// is described in scenes/animators/README.md.

#include "platform/animation/BlendTree.h"
#include "platform/engine/Math.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimatorController {
public:
    enum class ParameterKind { Float, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Float;
        float defaultValue = 0.0f; // bools and triggers hold 0 or 1
    };

    enum class Comparison { Equals, Greater, Less, IsSet };

    struct Condition {
        int parameter = -1;
        Comparison comparison = Comparison::IsSet;
        float threshold = 0.0f; // for Equals on a bool: 1 for true, 0 for false
    };

    struct Transition {
        int target = -1;
        std::vector<Condition> conditions; // all must hold
        // Normalised time of the current state that must have been reached, when given.
        std::optional<float> exitTime;
        // Seconds over which the drawn pose fades from the old state to the new one; the state
        // machine itself switches at once.
        float duration = 0.0f;
    };

    // Root displacement per second of playback, in the object's local space, optionally scaled by a
    // float parameter held within [min, max].
    struct RootMotion {
        Vec3 velocity{0.0f};
        int scaledBy = -1;
        float min = std::numeric_limits<float>::lowest();
        float max = std::numeric_limits<float>::max();
    };

    struct State {
        std::string name;
        float length = 1.0f; // seconds of one play of the clip
        bool loop = true;
        std::optional<RootMotion> rootMotion;
        std::vector<Transition> transitions; // from this state, in order of priority
        // What the state shows on a model: a clip by name (empty: the clip named after the state),
        // or a blend of clips along a float parameter, or nothing of its own (the pose beneath shows).
        std::string clip;
        bool showsClip = true;
        std::optional<BlendTree> blend;
        float speed = 1.0f; // plays the state's time (and its clip) this much faster
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> fromAnyState; // tried before the current state's own
        int defaultState = 0;
    };

    AnimatorController(std::string source, std::vector<Parameter> parameters, std::vector<Layer> layers);

    // The file it came from, as named in the scene (for messages).
    const std::string& source() const { return source_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }

    // -1 when there is none by that name.
    int findParameter(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string source_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
};

std::string_view toString(AnimatorController::ParameterKind kind);

} // namespace engine
