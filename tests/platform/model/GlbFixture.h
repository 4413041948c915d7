#pragma once
// A tiny glTF binary file written by the tests themselves, with tinygltf's writer: a figure of two
// bones (Hips, and Hand.L a metre up and half a metre to glTF's +x, the figure's left) with a skinned body, a
// hat that is a still mesh of its own, two materials (a textured, emissive "Suit"; a see-through,
// double-sided "Glass"), a 2 x 2 picture, and two clips:
//   "Wave"  Hand.L turns from no turn to 90° about z over 1 s (linear), Hips rises 1 m (step keys);
//   "Walk"  Hips moves 2 m along glTF's +x over 2 s (linear).
// Everything is given in glTF's right-handed axes; the reader mirrors x.

#include "tests/platform/engine/TempDir.h"

#include <stb_image_write.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace modeltest {

class GlbBuilder {
public:
    tinygltf::Model model;

    GlbBuilder() {
        model.asset.version = "2.0";
        model.buffers.emplace_back();
    }

    // Appends `values` to the buffer as an accessor of `type` (TINYGLTF_TYPE_*) and returns its index.
    template <class T> int accessor(const std::vector<T>& values, int type, int componentType) {
        std::vector<unsigned char>& data = model.buffers[0].data;
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        model.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        a.byteOffset = 0;
        a.componentType = componentType;
        a.type = type;
        a.count = values.size() / static_cast<std::size_t>(
                                      tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type)));
        if (type == TINYGLTF_TYPE_VEC3 && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            // glTF asks for bounds on positions; tinygltf's writer needs none, but be well-formed.
            a.minValues = {-10, -10, -10};
            a.maxValues = {10, 10, 10};
        }
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size()) - 1;
    }

    int floats(const std::vector<float>& values, int type) {
        return accessor(values, type, TINYGLTF_COMPONENT_TYPE_FLOAT);
    }

    int node(const std::string& name, std::vector<double> translation = {}) {
        tinygltf::Node n;
        n.name = name;
        n.translation = std::move(translation);
        model.nodes.push_back(n);
        return static_cast<int>(model.nodes.size()) - 1;
    }

    // A PNG picture of `width` x `height` RGBA pixels, stored in the buffer.
    int image(const std::string& name, int width, int height, const std::vector<unsigned char>& rgba) {
        std::vector<unsigned char> png;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* out = static_cast<std::vector<unsigned char>*>(context);
                out->insert(out->end(), static_cast<unsigned char*>(data),
                            static_cast<unsigned char*>(data) + size);
            },
            &png, width, height, 4, rgba.data(), width * 4);
        return encodedImage(name, png);
    }

    int encodedImage(const std::string& name, const std::vector<unsigned char>& bytes) {
        const int view = accessorlessView(bytes);
        tinygltf::Image i;
        i.name = name;
        i.bufferView = view;
        i.mimeType = "image/png";
        model.images.push_back(i);
        return static_cast<int>(model.images.size()) - 1;
    }

    std::filesystem::path write(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        tinygltf::TinyGLTF writer;
        writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, true);
        return file;
    }

private:
    int accessorlessView(const std::vector<unsigned char>& bytes) {
        std::vector<unsigned char>& data = model.buffers[0].data;
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        data.insert(data.end(), bytes.begin(), bytes.end());
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size()) - 1;
    }
};

// Node indices of the figure.
enum FigureNode { kFigure = 0, kHips = 1, kHand = 2, kBody = 3, kHat = 4 };

inline GlbBuilder figure() {
    GlbBuilder b;
    b.node("Figure");
    b.node("Hips");
    b.node("Hand.L", {0.5, 1.0, 0.0});
    b.node("Body");
    b.node("Hat", {0.0, 2.0, 0.0});
    b.model.nodes[kFigure].children = {kHips, kBody, kHat};
    b.model.nodes[kHips].children = {kHand};
    b.model.scenes.push_back({});
    b.model.scenes[0].nodes = {kFigure};

    // Two triangles in the z = 0 plane facing glTF's +z, the upper pair of corners on the hand.
    const int positions = b.floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    const int normals = b.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    const int uvs = b.floats({0, 0, 1, 0, 1, 1, 0, 1}, TINYGLTF_TYPE_VEC2);
    const int joints = b.accessor(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                  TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    const int weights = b.floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    const int indices = b.accessor(std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}, TINYGLTF_TYPE_SCALAR,
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);

    tinygltf::Primitive skinned;
    skinned.attributes = {{"POSITION", positions},
                          {"NORMAL", normals},
                          {"TEXCOORD_0", uvs},
                          {"JOINTS_0", joints},
                          {"WEIGHTS_0", weights}};
    skinned.indices = indices;
    skinned.material = 0;
    skinned.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Primitive glass = skinned;
    glass.material = 1;
    tinygltf::Mesh body;
    body.name = "BodyMesh";
    body.primitives = {skinned, glass};
    b.model.meshes.push_back(body);

    tinygltf::Primitive still;
    still.attributes = {{"POSITION", positions}, {"NORMAL", normals}};
    still.indices = indices;
    still.material = 0;
    tinygltf::Mesh hat;
    hat.name = "HatMesh";
    hat.primitives = {still};
    b.model.meshes.push_back(hat);
    b.model.nodes[kBody].mesh = 0;
    b.model.nodes[kBody].skin = 0;
    b.model.nodes[kHat].mesh = 1;

    tinygltf::Material suit;
    suit.name = "Suit";
    suit.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 1.0};
    suit.pbrMetallicRoughness.baseColorTexture.index = 0;
    suit.emissiveFactor = {0.2, 0.0, 0.0};
    tinygltf::Material see;
    see.name = "Glass";
    see.alphaMode = "BLEND";
    see.doubleSided = true;
    see.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, 0.5};
    b.model.materials = {suit, see};
    b.image("Check", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    tinygltf::Texture texture;
    texture.source = 0;
    b.model.textures.push_back(texture);

    tinygltf::Skin skin;
    skin.name = "FigureSkin";
    skin.joints = {kHips, kHand};
    // Hand.L rests at (0.5, 1, 0): its inverse bind moves it back.
    skin.inverseBindMatrices = b.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,    0,  0, 1,  //
                                         1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5, -1, 0, 1}, //
                                        TINYGLTF_TYPE_MAT4);
    b.model.skins.push_back(skin);

    const auto clip = [&](const std::string& name, std::vector<tinygltf::AnimationSampler> samplers,
                          std::vector<std::pair<int, std::string>> targets) {
        tinygltf::Animation animation;
        animation.name = name;
        animation.samplers = std::move(samplers);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            tinygltf::AnimationChannel channel;
            channel.sampler = static_cast<int>(i);
            channel.target_node = targets[i].first;
            channel.target_path = targets[i].second;
            animation.channels.push_back(channel);
        }
        b.model.animations.push_back(animation);
    };
    const auto sampler = [&](std::vector<float> times, std::vector<float> values, int type, const char* how) {
        tinygltf::AnimationSampler s;
        s.input = b.floats(times, TINYGLTF_TYPE_SCALAR);
        s.output = b.floats(values, type);
        s.interpolation = how;
        return s;
    };
    const float half = 0.70710678f;
    clip("Wave",
         {sampler({0, 1}, {0, 0, 0, 1, 0, 0, half, half}, TINYGLTF_TYPE_VEC4, "LINEAR"),
          sampler({0, 0.5f}, {0, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3, "STEP")},
         {{kHand, "rotation"}, {kHips, "translation"}});
    clip("Walk", {sampler({0, 2}, {0, 0, 0, 2, 0, 0}, TINYGLTF_TYPE_VEC3, "LINEAR")},
         {{kHips, "translation"}});
    return b;
}

// Node indices of the simpler versions figureWithSimplerVersions() adds.
enum SimplerNode { kHatLod1 = 5, kHatLod2 = 6, kBodyLod1 = 7, kSignLod1 = 8 };

// The figure with simpler versions of its hat (two, each a mesh of one triangle, the first put 3 m
// aside in the file) and of its body (one, a skinned triangle on the same skin), and a "Sign.lod1"
// that is no simpler version of anything, for there is no "Sign".
inline GlbBuilder figureWithSimplerVersions() {
    GlbBuilder b = figure();
    b.node("Hat.lod1", {3.0, 2.0, 0.0});
    b.node("Hat.lod2", {0.0, 2.0, 0.0});
    b.node("Body.lod1");
    b.node("Sign.lod1", {0.0, 3.0, 0.0});
    b.model.nodes[kFigure].children.insert(b.model.nodes[kFigure].children.end(),
                                           {kHatLod1, kHatLod2, kBodyLod1, kSignLod1});
    const int triangle = b.accessor(std::vector<std::uint16_t>{0, 1, 2}, TINYGLTF_TYPE_SCALAR,
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    const auto oneTriangle = [&](const tinygltf::Mesh& of, const std::string& name) {
        tinygltf::Mesh mesh = of;
        mesh.name = name;
        mesh.primitives.resize(1);
        mesh.primitives[0].indices = triangle;
        b.model.meshes.push_back(mesh);
        return static_cast<int>(b.model.meshes.size()) - 1;
    };
    const tinygltf::Mesh body = b.model.meshes[0];
    const tinygltf::Mesh hat = b.model.meshes[1];
    b.model.nodes[kHatLod1].mesh = oneTriangle(hat, "HatLod1Mesh");
    b.model.nodes[kHatLod2].mesh = oneTriangle(hat, "HatLod2Mesh");
    b.model.nodes[kBodyLod1].mesh = oneTriangle(body, "BodyLod1Mesh");
    b.model.nodes[kBodyLod1].skin = 0;
    b.model.nodes[kSignLod1].mesh = oneTriangle(hat, "SignMesh");
    return b;
}

} // namespace modeltest
