#pragma once
// The meshes on the graphics card: the built-in shapes, uploaded at start, and each model primitive,
// uploaded the first time it is drawn and kept while the renderer lives (models stay loaded for the
// engine's life). A primitive whose texels can be read at upload (PaletteBake) carries them in a
// vertex buffer of its own, whichever pass uploads it first. Every vertex array also reads the per-instance
// attributes (matrix, normal matrix, colour, emission) from the one instance buffer the mesh pass fills
// before each draw. Needs a current OpenGL context.

#include "internal/MeshData.h"
#include "internal/PaletteBake.h"
#include "platform/model/Model.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    unsigned texelBuffer = 0; // the corners' baked texels, where there are
    bool texelsBaked() const { return texelBuffer != 0; }
};

class GpuMeshes {
public:
    // Attribute locations the mesh shader reads.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kModel = 2;        // four columns
    static constexpr unsigned kNormalMatrix = 6; // three columns
    static constexpr unsigned kColor = 9;
    static constexpr unsigned kEmission = 10;
    static constexpr unsigned kTexCoord = 11; // or a baked primitive's glow texel

    static constexpr unsigned kJoints = 12;
    static constexpr unsigned kWeights = 13;
    static constexpr unsigned kBaseColor = 14;    // merged meshes, or a baked primitive's base texel
    static constexpr unsigned kEmissiveTint = 15; // merged meshes only

    // `pictures`: where the texels baked into primitives are read.
    GpuMeshes(unsigned instanceBuffer, ModelPictures& pictures);
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // `name` is one of BuiltinMeshes::kNames.
    const GpuMesh& builtin(const std::string& name) const { return builtins_.at(name); }
    const GpuMesh& primitive(const Model& model, const Model::Primitive& primitive);
    // The plain primitives of `mesh` joined into one, tinted where `tintKey` says (see MeshMerge).
    const GpuMesh& merged(const Model& model, const Model::Mesh& mesh, const std::string& tintKey);

private:
    GpuMesh upload(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices);
    void bindInstanceAttributes() const;
    // Gives `mesh` its corners' texels (bound to the attributes the baked shaders read).
    static void addTexels(GpuMesh& mesh, const std::vector<CornerTexels>& texels);

    unsigned instanceBuffer_;
    PaletteBake bake_;
    std::map<std::string, GpuMesh, std::less<>> builtins_;
    std::map<const Model::Primitive*, GpuMesh> primitives_;
    std::map<std::pair<const Model::Mesh*, std::string>, GpuMesh> merged_;
};

} // namespace engine
