/*
 * Builds the index that turns parameter names into positions, the same positions that animators
 * use in their value lists. Of two equal names emplace would keep the first, but
 * ControllerFileReader refuses duplicates before it builds a controller.
 */
#include "platform/animation/AnimatorController.h"

namespace engine {

AnimatorController::AnimatorController(std::string source, std::vector<Parameter> parameters,
                                       std::vector<Layer> layers)
    : source_(std::move(source)), parameters_(std::move(parameters)), layers_(std::move(layers)) {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        parameterIndex_.emplace(parameters_[i].name, static_cast<int>(i));
    }
}

int AnimatorController::findParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

std::string_view toString(AnimatorController::ParameterKind kind) {
    switch (kind) {
    case AnimatorController::ParameterKind::Float:
        return "float";
    case AnimatorController::ParameterKind::Bool:
        return "bool";
    case AnimatorController::ParameterKind::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the three enumerators.
    return "unknown";
}

} // namespace engine
