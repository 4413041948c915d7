#pragma once
// A linked OpenGL shader program made of one vertex and one fragment shader. Needs a current
// context; throws RenderError with the driver's log when a shader does not compile or link.
//
// Sources are written without a version line, in the part of GLSL that OpenGL 3.3, OpenGL ES 3.0 and
// WebGL 2 share: the program puts the desktop version line and the precisions in front. The same
// sources compile for phones' browsers with the embedded line instead (the tests check both).

#include "platform/engine/Math.h"

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    static constexpr std::string_view kDesktopVersion = "#version 330 core\n";
    static constexpr std::string_view kEmbeddedVersion = "#version 300 es\n";
    // What follows the version line: the embedded dialect has no default precision for floats in
    // fragment shaders, nor for shadow samplers.
    static constexpr std::string_view kPrecisions =
        "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

    // A source as it is handed to the driver for this version line.
    static std::string withVersion(std::string_view versionLine, std::string_view body);

    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    // -1 for a uniform the program does not use (setting it is then a no-op in OpenGL).
    int uniform(const char* name) const;
    // Sets a uniform of the program, which must be in use; one the program does not use is left be.
    void set(const char* name, int value) const;
    void set(const char* name, float value) const;
    void set(const char* name, Vec2 value) const;
    void set(const char* name, Vec3 value) const;
    void set(const char* name, Vec4 value) const;
    void set(const char* name, const glm::mat4& value) const;

private:
    unsigned id_ = 0;
};

} // namespace engine
