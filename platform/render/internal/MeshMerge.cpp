/*
 * Joins a mesh's plain primitives into one vertex and index list, moving each material's colour
 * and glow into its vertices. mergedPrimitives chooses what may share a draw, and merge walks
 * exactly that choice, so its result also tells which primitives were left out. tintKey writes the
 * tinted material names as lines, and merge looks them up again through listed, so both must keep
 * to that format. Nothing is kept between calls.
 */
#include "internal/MeshMerge.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// Whole lines are compared: in "Roof\nWall\n", "Roof" is found and "Roo" is not.
bool listed(const std::string& lines, const std::string& name) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (line == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool MeshMerge::isPlain(const Model& model, const Model::Primitive& primitive) {
    if (primitive.material < 0) {
        return true;
    }
    const Model::Material& material = model.materials[static_cast<std::size_t>(primitive.material)];
    return material.alphaMode == Model::AlphaMode::Opaque && material.baseColorTexture < 0 &&
           material.emissiveTexture < 0 && material.baseColor.a >= 1.0f;
}

bool MeshMerge::doubleSided(const Model& model, const Model::Primitive& primitive) {
    return primitive.material >= 0 &&
           model.materials[static_cast<std::size_t>(primitive.material)].doubleSided;
}

// The first plain primitive fixes the skinned and double-sided state for the rest, as one draw has
// one program and one culling state. The pointers lead into `mesh`, which must outlive them
// unchanged.
std::vector<const Model::Primitive*> MeshMerge::mergedPrimitives(const Model& model,
                                                                 const Model::Mesh& mesh) {
    std::vector<const Model::Primitive*> out;
    for (const Model::Primitive& primitive : mesh.primitives) {
        if (isPlain(model, primitive) &&
            (out.empty() || (primitive.skinned == out.front()->skinned &&
                             doubleSided(model, primitive) == doubleSided(model, *out.front())))) {
            out.push_back(&primitive);
        }
    }
    return out;
}

MergedMesh MeshMerge::merge(const Model& model, const Model::Mesh& mesh, const std::string& tinted) {
    MergedMesh out;
    for (const Model::Primitive* primitive : mergedPrimitives(model, mesh)) {
        MergedVertex look;
        if (primitive->material >= 0) {
            const Model::Material& material = model.materials[static_cast<std::size_t>(primitive->material)];
            // Where the renderer's colour replaces the material's, the material's own counts for nothing.
            const bool replaced = listed(tinted, material.name);
            look.baseColor = replaced ? Vec4(1.0f) : material.baseColor;
            // The glow is kept even where the colour is replaced. With a at 0 the vertex shader
            // takes only the alpha of the instance's colour.
            look.emissiveTint = Vec4(material.emissive, replaced ? 1.0f : 0.0f);
        }
        // Each primitive's indices count from its own first vertex: after one of 24 vertices, the
        // next one's index 0 becomes 24.
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (const Model::Vertex& vertex : primitive->vertices) {
            look.vertex = vertex;
            out.vertices.push_back(look);
        }
        for (std::uint32_t index : primitive->indices) {
            out.indices.push_back(first + index);
        }
    }
    return out;
}

std::string MeshMerge::tintKey(const Model& model, const Model::Mesh& mesh,
                               const std::vector<std::string>& tinted) {
    if (tinted.empty()) {
        return {};
    }
    std::vector<std::string> names;
    for (const Model::Primitive& primitive : mesh.primitives) {
        if (primitive.material < 0) {
            continue;
        }
        const std::string& name = model.materials[static_cast<std::size_t>(primitive.material)].name;
        if (std::find(tinted.begin(), tinted.end(), name) != tinted.end() &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    // Without sorting, the key would follow the order of the primitives, and equal sets of names
    // could give different keys.
    std::sort(names.begin(), names.end());
    std::string key;
    for (const std::string& name : names) {
        key += name + "\n";
    }
    return key;
}

} // namespace engine
