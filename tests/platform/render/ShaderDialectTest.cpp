// Every shader compiles as desktop GLSL 3.30 and as GLSL ES 3.00 (OpenGL ES 3.0, WebGL 2) with only
// its version line changed, checked with the reference compiler (glslang-tools) where it is installed.

#include "internal/GlProgram.h"
#include "internal/MeshPass.h"
#include "internal/ParticlePass.h"
#include "internal/ScreenRects.h"
#include "internal/UiPass.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GlProgram;

struct ShaderCase {
    const char* name;
    const char* stage; // glslang's file ending: vert or frag
    std::string body;
};

std::vector<ShaderCase> everyShader() {
    std::vector<ShaderCase> shaders{
        {"shadow depth", "vert", engine::MeshPass::depthVertexSource(false)},
        {"skinned shadow depth", "vert", engine::MeshPass::depthVertexSource(true)},
        {"shadow depth", "frag", std::string(engine::MeshPass::depthFragmentSource())},
        {"particles", "vert", engine::ParticlePass::vertexSource()},
        {"particles", "frag", engine::ParticlePass::fragmentSource()},
        {"screen rectangles", "vert", std::string(engine::ScreenRects::vertexSource())},
        {"near depth", "frag", std::string(engine::ScreenRects::depthFragmentSource())},
        {"scaled scene", "frag", std::string(engine::ScreenRects::pictureFragmentSource())},
    };
    using engine::TexelReads;
    // Each once plain and once skinned (vertex) or alpha-masked (fragment).
    const std::pair<TexelReads, const char*> meshes[] = {{TexelReads::PerPixel, "mesh"},
                                                         {TexelReads::PerCorner, "mesh textured by corner"},
                                                         {TexelReads::Baked, "mesh with baked texels"},
                                                         {TexelReads::None, "untextured mesh"}};
    for (const auto& [reads, name] : meshes) {
        for (bool variant : {false, true}) {
            shaders.push_back({name, "vert", engine::MeshPass::vertexSource(variant, reads)});
            shaders.push_back({name, "frag", engine::MeshPass::fragmentSource(variant, reads)});
        }
    }
    using engine::UiProgram;
    for (UiProgram program : {UiProgram::Flat, UiProgram::Shape, UiProgram::Glyphs, UiProgram::Picture}) {
        shaders.push_back({"user interface", "vert", std::string(engine::UiPass::vertexSource(program))});
        shaders.push_back({"user interface", "frag", std::string(engine::UiPass::fragmentSource(program))});
    }
    return shaders;
}

bool compilerInstalled() {
    return std::system("glslangValidator --version > /dev/null 2>&1") == 0;
}

// The compiler's verdict: empty when the source compiles, its messages when not.
std::string compile(const std::filesystem::path& folder, const ShaderCase& shader, std::string_view version) {
    const std::filesystem::path source = folder / (std::string("shader.") + shader.stage);
    std::ofstream(source) << GlProgram::withVersion(version, shader.body);
    const std::filesystem::path log = folder / "log";
    const std::string command = "glslangValidator " + source.string() + " > " + log.string() + " 2>&1";
    if (std::system(command.c_str()) == 0) {
        return "";
    }
    std::ifstream in(log);
    std::stringstream messages;
    messages << in.rdbuf();
    return messages.str().empty() ? "failed" : messages.str();
}

TEST(ShaderDialectTest, EveryShaderCompilesForDesktopAndForPhonesBrowsersWithOnlyItsVersionLineChanged) {
    if (!compilerInstalled()) {
        GTEST_SKIP() << "glslangValidator is not installed (scripts/install-deps installs glslang-tools)";
    }
    enginetest::TempDir folder;
    for (const ShaderCase& shader : everyShader()) {
        for (std::string_view version : {GlProgram::kDesktopVersion, GlProgram::kEmbeddedVersion}) {
            SCOPED_TRACE(std::string(shader.name) + " " + shader.stage + ", " + std::string(version));
            EXPECT_EQ(compile(folder.path(), shader, version), "");
        }
    }
}

TEST(ShaderDialectTest, TheCompilerCatchesWhatPhonesDoNotHave) {
    if (!compilerInstalled()) {
        GTEST_SKIP() << "glslangValidator is not installed";
    }
    enginetest::TempDir folder;
    // A desktop-only feature: implicit int to float conversion in a call is refused by the embedded
    // dialect, so a shader relying on it would fail on phones.
    const ShaderCase desktopOnly{"desktop only", "frag",
                                 "out vec4 c;\nvoid main() { c = vec4(1); float f = 1; c.r = f; }\n"};
    EXPECT_EQ(compile(folder.path(), desktopOnly, GlProgram::kDesktopVersion), "");
    EXPECT_NE(compile(folder.path(), desktopOnly, GlProgram::kEmbeddedVersion), "");
}

// Sources keep no version line of their own: GlProgram puts the one for the driver in front.
TEST(ShaderDialectTest, NoRendererSourceWritesAVersionLineOfItsOwn) {
    const std::filesystem::path folder = std::filesystem::path(SE_SOURCE_DIR) / "platform";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ending = entry.path().extension().string();
        if (entry.path().filename() == "GlProgram.h" || (ending != ".cpp" && ending != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("#version"), std::string::npos) << entry.path();
    }
}

} // namespace
