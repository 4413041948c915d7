#pragma once
// A model read from a glTF binary file, in the game's axes (left-handed: x right, y up, z forward):
// its node tree, meshes, materials, textures, skins and clips. Immutable after loading and shared by
// every renderer that names the file (see ModelLibrary). Images stay encoded (PNG or JPEG) until
// the window's renderer uploads them, so headless runs do not hold decoded pictures.

#include "platform/engine/Math.h"
#include "platform/model/ModelClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Model {
public:
    // Triangles wind so that (b − a) × (c − a) points outward, as the built-in shapes do.
    struct Vertex {
        Vec3 position{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
        Vec2 texCoord{0.0f};
        Vec4 joints{0.0f}; // indices into the skin's joints, as floats
        Vec4 weights{0.0f};
    };

    struct Primitive {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        int material = -1; // -1: the default material (white, opaque)
        bool skinned = false;
    };

    struct Mesh {
        std::string name;
        std::vector<Primitive> primitives;
    };

    enum class AlphaMode { Opaque, Mask, Blend };

    // Colours are in the display's space, as the scenes' colours are (glTF stores factors in
    // linear light; the reader converts them).
    struct Material {
        std::string name;
        Vec4 baseColor{1.0f};
        int baseColorTexture = -1;
        Vec3 emissive{0.0f};
        int emissiveTexture = -1;
        AlphaMode alphaMode = AlphaMode::Opaque;
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
    };

    enum class Wrap { Repeat, ClampToEdge, MirroredRepeat };

    struct Texture {
        int image = -1;
        Wrap wrapS = Wrap::Repeat;
        Wrap wrapT = Wrap::Repeat;
        bool smooth = true;  // linear filtering when magnified
        bool mipmaps = true; // minified through mipmaps
    };

    struct Image {
        std::string name;
        std::vector<std::uint8_t> encoded; // the PNG or JPEG file as stored
        int width = 0;
        int height = 0;
    };

    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        Vec3 translation{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        int mesh = -1;
        int skin = -1;
    };

    struct Skin {
        std::string name;
        std::vector<int> joints; // node indices
        std::vector<glm::mat4> inverseBindMatrices;
    };

    std::string source; // the file as the scene named it
    std::vector<Node> nodes;
    std::vector<int> roots; // nodes without a parent, in file order
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Texture> textures;
    std::vector<Image> images;
    std::vector<Skin> skins;
    std::vector<ModelClip> clips;

    // -1 when there is none by that name.
    int findNode(std::string_view name) const;
    const ModelClip* findClip(std::string_view name) const;
    // The node's rest transform relative to its parent.
    glm::mat4 restMatrix(int node) const;
};

} // namespace engine
