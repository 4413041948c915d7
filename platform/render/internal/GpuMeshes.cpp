/*
 * Uploads meshes as vertex arrays and hands out references from three caches: built-in shapes by
 * name, primitives by address, merged meshes by address and tint key. Each kind takes the same
 * steps: upload leaves the new vertex array and vertex buffer bound, the vertex attributes are
 * described, bindInstanceAttributes switches to the shared instance buffer, and the vertex array
 * is unbound. The order matters because an attribute keeps the buffer that is bound when its
 * pointer is set. The caches are std::map, so a reference stays valid while later meshes are
 * added.
 */
#include "internal/GpuMeshes.h"

#include "internal/BuiltinMeshes.h"
#include "internal/MeshMerge.h"
#include "internal/SceneDrawList.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <optional>
#include <utility>

namespace engine {

namespace {

// The offset counts bytes from the start of the buffer now bound; OpenGL takes it in the shape of
// a pointer.
void vertexAttribute(GLuint location, int size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The per-instance columns of a matrix start at `location`, one attribute per column.
void instanceColumns(GLuint location, int columns, int rows, std::size_t offset) {
    for (int c = 0; c < columns; ++c) {
        const GLuint at = location + static_cast<GLuint>(c);
        // For the normal matrix, 3 columns of 3 floats from location 6, this gives locations 6, 7
        // and 8 at 0, 12 and 24 bytes past its offset.
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, rows, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset + sizeof(float) * rows * c));
        // Moves on once an instance instead of once a vertex.
        glVertexAttribDivisor(at, 1);
    }
}

// The instance buffer is shared by all the vertex arrays and was handed in from outside, so it is
// not deleted here.
void release(const GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    if (mesh.texelBuffer != 0) {
        glDeleteBuffers(1, &mesh.texelBuffer);
    }
}

} // namespace

GpuMeshes::GpuMeshes(unsigned instanceBuffer, ModelPictures& pictures)
    : instanceBuffer_(instanceBuffer), bake_(pictures) {
    for (std::string_view name : BuiltinMeshes::kNames) {
        // Dereferenced without a check, so each name in kNames must have a shape that make can
        // build.
        const MeshData data = *BuiltinMeshes::make(name);
        GpuMesh mesh = upload(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
        vertexAttribute(kPosition, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        vertexAttribute(kNormal, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        // The attributes not described for a built-in shape, such as joints and weights, stay
        // switched off, and a shader reading them gets the context's constant value.
        bindInstanceAttributes();
        glBindVertexArray(0);
        builtins_.emplace(std::string(name), mesh);
    }
}

GpuMeshes::~GpuMeshes() {
    for (const auto& [name, mesh] : builtins_) {
        release(mesh);
    }
    for (const auto& [primitive, mesh] : primitives_) {
        release(mesh);
    }
    for (const auto& [key, mesh] : merged_) {
        release(mesh);
    }
}

const GpuMesh& GpuMeshes::primitive(const Model& model, const Model::Primitive& primitive) {
    // The address is the whole key, so a primitive must neither move nor change once drawn: the
    // cached upload would go on being used.
    if (auto it = primitives_.find(&primitive); it != primitives_.end()) {
        return it->second;
    }
    using Vertex = Model::Vertex;
    GpuMesh mesh =
        upload(primitive.vertices.data(), primitive.vertices.size() * sizeof(Vertex), primitive.indices);
    vertexAttribute(kPosition, 3, sizeof(Vertex), offsetof(Vertex, position));
    vertexAttribute(kNormal, 3, sizeof(Vertex), offsetof(Vertex, normal));
    vertexAttribute(kJoints, 4, sizeof(Vertex), offsetof(Vertex, joints));
    vertexAttribute(kWeights, 4, sizeof(Vertex), offsetof(Vertex, weights));
    // Texels take the place of the texture coordinate, so just one of the two branches fills
    // kTexCoord. As addTexels binds a buffer of its own, it has to follow the attributes read from
    // the vertex buffer.
    if (const std::optional<std::vector<CornerTexels>> texels = bake_.bake(model, primitive)) {
        addTexels(mesh, *texels);
    } else {
        vertexAttribute(kTexCoord, 2, sizeof(Vertex), offsetof(Vertex, texCoord));
    }
    bindInstanceAttributes();
    glBindVertexArray(0);
    return primitives_.emplace(&primitive, mesh).first->second;
}

const GpuMesh& GpuMeshes::merged(const Model& model, const Model::Mesh& mesh, const std::string& tintKey) {
    // The tint key goes into the merge itself, so one mesh drawn under two keys is uploaded twice.
    const auto key = std::make_pair(&mesh, tintKey);
    if (auto it = merged_.find(key); it != merged_.end()) {
        return it->second;
    }
    const MergedMesh data = MeshMerge::merge(model, mesh, tintKey);
    GpuMesh gpu = upload(data.vertices.data(), data.vertices.size() * sizeof(MergedVertex), data.indices);
    // A merged vertex holds a whole model vertex beside its two colours, so a field's place is the
    // model vertex's offset plus the field's own within it.
    const auto at = [](std::size_t offset) { return offsetof(MergedVertex, vertex) + offset; };
    using Vertex = Model::Vertex;
    vertexAttribute(kPosition, 3, sizeof(MergedVertex), at(offsetof(Vertex, position)));
    vertexAttribute(kNormal, 3, sizeof(MergedVertex), at(offsetof(Vertex, normal)));
    vertexAttribute(kTexCoord, 2, sizeof(MergedVertex), at(offsetof(Vertex, texCoord)));
    vertexAttribute(kJoints, 4, sizeof(MergedVertex), at(offsetof(Vertex, joints)));
    vertexAttribute(kWeights, 4, sizeof(MergedVertex), at(offsetof(Vertex, weights)));
    vertexAttribute(kBaseColor, 4, sizeof(MergedVertex), offsetof(MergedVertex, baseColor));
    vertexAttribute(kEmissiveTint, 4, sizeof(MergedVertex), offsetof(MergedVertex, emissiveTint));
    bindInstanceAttributes();
    glBindVertexArray(0);
    return merged_.emplace(key, gpu).first->second;
}

// Leaves the new vertex array bound, with its vertex buffer current for the attributes that follow.
GpuMesh GpuMeshes::upload(const void* vertices, std::size_t vertexBytes,
                          const std::vector<std::uint32_t>& indices) {
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.indexBuffer);
    // The vertex array must be bound by now, because it records the index buffer's binding. It
    // does not record the GL_ARRAY_BUFFER binding, which reaches it only through the attribute
    // pointers set later.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    return mesh;
}

// Needs the mesh's vertex array still bound. The entries are read with the same indices as the
// vertices, so entry 7 must belong to vertex 7.
void GpuMeshes::addTexels(GpuMesh& mesh, const std::vector<CornerTexels>& texels) {
    glGenBuffers(1, &mesh.texelBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.texelBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(texels.size() * sizeof(CornerTexels)),
                 texels.data(), GL_STATIC_DRAW);
    // As bytes scaled to 0..1, the very values the texture read gives.
    for (const auto& [location, offset] : {std::pair{kBaseColor, offsetof(CornerTexels, base)},
                                           std::pair{kTexCoord, offsetof(CornerTexels, glow)}}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CornerTexels),
                              reinterpret_cast<const void*>(offset));
    }
}

// Leaves the instance buffer current, so a per-vertex attribute described after this call would
// read from the wrong buffer.
void GpuMeshes::bindInstanceAttributes() const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The columns fill the locations without a gap: the model matrix takes 2 to 5, the normal
    // matrix 6 to 8, then come colour at 9 and emission at 10.
    instanceColumns(kModel, 4, 4, offsetof(MeshInstance, model));
    instanceColumns(kNormalMatrix, 3, 3, offsetof(MeshInstance, normalMatrix));
    instanceColumns(kColor, 1, 4, offsetof(MeshInstance, color));
    instanceColumns(kEmission, 1, 3, offsetof(MeshInstance, emission));
}

} // namespace engine
