#pragma once
// A linked OpenGL shader program made of one vertex and one fragment shader. Needs a current
// context; throws RenderError with the driver's log when a shader does not compile or link.

#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    // -1 for a uniform the program does not use (setting it is then a no-op in OpenGL).
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

} // namespace engine
