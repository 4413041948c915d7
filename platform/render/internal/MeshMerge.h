#pragma once
// A model mesh's plain primitives (opaque and untextured: the flat-coloured parts most of our art is
// made of) joined into one, so that a house of twelve colours is one draw rather than
// twelve, in both the shadow and the lit pass. Each vertex carries what its material said: its base
// colour and glow, and whether the renderer's own colour replaces the base colour (the materials a
// ModelRenderer names in `tinted`). Primitives that are not plain, or not skinned or double-sided
// like the first plain one, are drawn on their own.

#include "platform/model/Model.h"

#include <string>
#include <vector>

namespace engine {

struct MergedVertex {
    Model::Vertex vertex;
    Vec4 baseColor{1.0f};
    Vec4 emissiveTint{0.0f}; // rgb: the material's glow; a: 1 where the renderer's colour replaces it
};

struct MergedMesh {
    std::vector<MergedVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class MeshMerge {
public:
    // The primitives of `mesh` that the merged mesh holds, in order.
    static std::vector<const Model::Primitive*> mergedPrimitives(const Model& model, const Model::Mesh& mesh);
    static bool doubleSided(const Model& model, const Model::Primitive& primitive);
    // `tinted`: the material names the renderer's colour replaces, each on a line of its own.
    static MergedMesh merge(const Model& model, const Model::Mesh& mesh, const std::string& tinted);
    // The names of `tinted` that materials of `mesh` have, sorted, a line each: one merged mesh
    // serves every renderer with the same.
    static std::string tintKey(const Model& model, const Model::Mesh& mesh,
                               const std::vector<std::string>& tinted);

private:
    static bool isPlain(const Model& model, const Model::Primitive& primitive);
};

} // namespace engine
