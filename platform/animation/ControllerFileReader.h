#pragma once
// Reads a controller file (format in scenes/animators/README.md) into an AnimatorController. Anything
// wrong stops the read with SceneFileError naming the file, the place in it (a JSON pointer) and the
// problem, so a broken controller fails the scene that names it.

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Json.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine {

class ControllerFileReader {
public:
    // `file` names the file in messages.
    explicit ControllerFileReader(std::string file) : file_(std::move(file)) {}

    // Reads and checks a whole file; `source` is the name scenes give it.
    static AnimatorController load(const std::filesystem::path& file, std::string source);

    AnimatorController read(const Json& doc, std::string source);

private:
    using Parameter = AnimatorController::Parameter;
    using Layer = AnimatorController::Layer;
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;
    using Condition = AnimatorController::Condition;
    using RootMotion = AnimatorController::RootMotion;

    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const;
    void expectObject(const Json& value, const std::string& pointer, std::initializer_list<const char*> keys,
                      const char* what) const;
    const Json& expectList(const Json& owner, const char* key, const std::string& pointer,
                           bool required) const;
    std::string readName(const Json& value, const std::string& pointer, const char* what) const;
    float readNumber(const Json& value, const std::string& pointer) const;

    void readParameters(const Json& list, const std::string& pointer);
    Parameter readParameter(const Json& value, const std::string& pointer) const;
    Layer readLayer(const Json& value, const std::string& pointer, bool base) const;
    State readState(const Json& value, const std::string& pointer, bool base) const;
    RootMotion readRootMotion(const Json& value, const std::string& pointer) const;
    BlendTree readBlendTree(const Json& value, const std::string& pointer) const;
    void readTransition(const Json& value, const std::string& pointer, Layer& layer) const;
    Condition readCondition(const Json& value, const std::string& pointer) const;

    int parameterNamed(const std::string& name, const std::string& pointer) const;
    int stateNamed(const Layer& layer, const std::string& name, const std::string& pointer) const;

    std::string file_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
