/*
 * Turns two shader bodies into a linked program and sets its uniforms by name. The constructor
 * compiles the vertex shader, then the fragment shader, then links; a step that fails deletes what
 * was made so far before throwing, because the destructor does not run for an object whose
 * constructor threw. The set overloads look the location up anew on each call and write to the
 * program that is current, so use has to come first.
 */
#include "internal/GlProgram.h"

#include "platform/render/RenderError.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace engine {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one zero byte is
    // kept then, so that the result is an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    // Copied up to the first zero, which drops the terminator that the buffer's length includes.
    return text.c_str();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(std::string_view name, GLenum kind, std::string_view body) {
    const std::string full = GlProgram::withVersion(GlProgram::kDesktopVersion, body);
    // Points into full, which stays alive until glShaderSource has copied the text; the null
    // lengths there mean that the text ends at its zero byte.
    const char* source = full.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the shader is deleted, since the log goes with it.
        const std::string why = shaderLog(shader);
        glDeleteShader(shader);
        throw RenderError("the " + std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader does not compile on this OpenGL driver: " + why);
    }
    return shader;
}

} // namespace

// The version line has to stay in front, as GLSL allows nothing but blanks and comments before it.
std::string GlProgram::withVersion(std::string_view versionLine, std::string_view body) {
    return std::string(versionLine) + std::string(kPrecisions) + std::string(body);
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Attached shaders are only marked here and go when the program does, so from now on the
    // program is the one thing left to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string why = programLog(id_);
        glDeleteProgram(id_);
        throw RenderError("the " + std::string(name) + " shaders do not link on this OpenGL driver: " + why);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

void GlProgram::set(const char* name, int value) const {
    glUniform1i(uniform(name), value);
}

void GlProgram::set(const char* name, float value) const {
    glUniform1f(uniform(name), value);
}

void GlProgram::set(const char* name, Vec2 value) const {
    glUniform2f(uniform(name), value.x, value.y);
}

void GlProgram::set(const char* name, Vec3 value) const {
    glUniform3f(uniform(name), value.x, value.y, value.z);
}

void GlProgram::set(const char* name, Vec4 value) const {
    glUniform4f(uniform(name), value.x, value.y, value.z, value.w);
}

void GlProgram::set(const char* name, const glm::mat4& value) const {
    // Not transposed: glm stores a matrix column after column, as OpenGL reads it.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine
