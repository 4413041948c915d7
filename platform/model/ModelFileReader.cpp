/*
 * Loads a binary glTF file and rebuilds it as the game's Model, with x mirrored throughout. load
 * lets tinygltf parse the file, with an image hook that keeps pictures encoded, and gives the
 * result to a Converter. Its steps fill one Model in a fixed order, because later steps check
 * their indices against lists that earlier ones filled. Vertex, skin and key data pass through
 * readFloats, which checks the bounds before it reads. Problems are thrown as SceneFileError with
 * the file and the place in it, so the caller gets a whole model or none.
 */
#include "platform/model/ModelFileReader.h"

#include "platform/engine/Errors.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::string inQuotes(const std::string& name) {
    return "\"" + name + "\"";
}

// glTF's factors are linear light; the game's colours are display values.
float toDisplay(double linear) {
    // The clamp keeps the power away from negative input and the result within 0 to 1. This is the
    // sRGB curve, straight near black and a power above it: 0.001 gives about 0.013 and 0.5 gives
    // about 0.735.
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Mirroring x turns glTF's right-handed axes into the game's left-handed ones.
Vec3 mirrored(Vec3 v) {
    // Meant for positions, directions and translations. A scale must not go through it, as a
    // negated x would turn the node inside out.
    return {-v.x, v.y, v.z};
}
Quat mirrored(Quat q) {
    // A mirror in x keeps the sense of turns about x and reverses those about y and z. A quarter
    // turn about y, with w and y both 0.707, becomes w 0.707 and y -0.707.
    return Quat(q.w, q.x, -q.y, -q.z);
}
glm::mat4 mirrored(const glm::mat4& m) {
    const glm::mat4 flip = glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                     glm::vec4(0, 0, 0, 1));
    // flip is its own inverse, so this goes from the game's axes to the file's, applies m and
    // comes back. A translation of (1, 2, 3) becomes (-1, 2, 3). The product of two mirrored
    // matrices equals the mirrored product, so parent chains and bind matrices stay consistent
    // when each is converted alone.
    return flip * m * flip;
}

// Keeps the image as stored and only reads its size: headless runs never decode pictures.
bool keepEncoded(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads just the picture's header, which is enough to refuse an unreadable format and to
    // learn the size that convertTextures limits.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        *err = "image " + std::to_string(index) + " " + inQuotes(image->name) +
               " is not a PNG or JPEG picture that can be read (" + stbi_failure_reason() + ")";
        // Returning false makes tinygltf give up the whole load, and the text in err ends up in
        // the exception thrown by load.
        return false;
    }
    image->width = width;
    image->height = height;
    image->component = channels;
    // Marks the bytes as the stored file rather than decoded pixels, so width times height times
    // component says nothing about their number.
    image->as_is = true;
    image->image.assign(bytes, bytes + size);
    return true;
}

// Converts one parsed file into a Model. It keeps only a reference to the tinygltf model, which
// must outlive it; the methods write to the Model passed to them, so the converter itself holds no
// progress between steps.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, std::string file) : gltf_(gltf), file_(std::move(file)) {}

    Model convert(std::string source);

private:
    // Callers rely on this not returning: the code after a failed check uses the index or size as
    // if it were good.
    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw SceneFileError(file_ + ": " + place + ": " + problem);
    }

    void checkIndex(int index, std::size_t size, const std::string& place, const char* what) const;
    const unsigned char* elementAt(const tinygltf::Accessor& accessor, std::size_t element,
                                   std::size_t stride) const;
    // Every element of an accessor as `components` floats (normalised integers scaled to 0..1 or
    // −1..1), checked against the buffer it lies in.
    std::vector<float> readFloats(int accessor, int components, const std::string& place,
                                  bool integersAsIs = false) const;
    std::vector<std::uint32_t> readIndices(int accessor, std::size_t vertexCount,
                                           const std::string& place) const;

    void convertNodes(Model& model) const;
    void convertMeshes(Model& model) const;
    Model::Primitive convertPrimitive(const tinygltf::Primitive& primitive, const std::string& place) const;
    void convertMaterials(Model& model) const;
    void convertTextures(Model& model) const;
    void convertSkins(Model& model) const;
    void convertClips(Model& model) const;
    void checkSkinnedMeshes(const Model& model) const;

    const tinygltf::Model& gltf_;
    std::string file_;
};

// The negative test comes first because a cast of -1 to size_t would be a huge number. Callers for
// whom -1 means none must test for that before they call, since it is refused here.
void Converter::checkIndex(int index, std::size_t size, const std::string& place, const char* what) const {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        fail(place, std::string("names ") + what + " " + std::to_string(index) + ", but the file has " +
                        std::to_string(size));
    }
}

Model Converter::convert(std::string source) {
    for (std::size_t i = 0; i < gltf_.buffers.size(); ++i) {
        const std::string& uri = gltf_.buffers[i].uri;
        // A buffer without a URI is the binary part of the .glb, and a data: URI carries its bytes
        // in the text, so both count as being inside the file.
        if (!uri.empty() && !uri.starts_with("data:")) {
            fail("buffer " + std::to_string(i),
                 "lies in another file (" + uri + "); export a binary .glb with everything inside");
        }
    }
    Model model;
    model.source = std::move(source);
    // Textures check against images, materials against textures, meshes against materials and
    // nodes against meshes, so these four must run in this order. Skins and clips name nodes and
    // come after them. The check of skinned meshes needs meshes, nodes and skins together.
    convertTextures(model);
    convertMaterials(model);
    convertMeshes(model);
    convertNodes(model);
    convertSkins(model);
    checkSkinnedMeshes(model);
    convertClips(model);
    return model;
}

// Does no checks of its own, so the accessor must have passed through readFloats first. With a
// view at byte 100, an accessor offset of 12 and a stride of 32, element 2 starts at 100 + 12 + 64
// = 176.
const unsigned char* Converter::elementAt(const tinygltf::Accessor& accessor, std::size_t element,
                                          std::size_t stride) const {
    const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = gltf_.buffers[static_cast<std::size_t>(view.buffer)];
    return buffer.data.data() + view.byteOffset + accessor.byteOffset + element * stride;
}

std::vector<float> Converter::readFloats(int index, int components, const std::string& place,
                                         bool integersAsIs) const {
    checkIndex(index, gltf_.accessors.size(), place, "accessor");
    const tinygltf::Accessor& accessor = gltf_.accessors[static_cast<std::size_t>(index)];
    const std::string where = place + " (accessor " + std::to_string(index) + ")";
    // A sparse accessor keeps replacement values in a separate list; reading only its base would
    // give wrong data without a word.
    if (accessor.sparse.isSparse) {
        fail(where, "sparse accessors are not read; export without them");
    }
    const int actual = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    // The caller states the shape it will index by, so a two-component accessor in place of a
    // three-component one stops here instead of shifting each value after the first.
    if (actual != components) {
        fail(where, "has " + std::to_string(actual) + " components a value, " + std::to_string(components) +
                        " expected");
    }
    std::vector<float> out(accessor.count * static_cast<std::size_t>(components), 0.0f);
    if (accessor.count == 0) {
        return out;
    }
    if (accessor.bufferView < 0) {
        return out; // all zeros, as glTF says
    }
    checkIndex(accessor.bufferView, gltf_.bufferViews.size(), where, "buffer view");
    const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    checkIndex(view.buffer, gltf_.buffers.size(), where, "buffer");
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) {
        fail(where, "has an unknown component type " + std::to_string(accessor.componentType));
    }
    // For a view without a stride of its own this is the packed element size; for interleaved data
    // it is the distance from one element to the next. tinygltf returns a negative number when the
    // stride is invalid.
    const int strideValue = accessor.ByteStride(view);
    if (strideValue <= 0) {
        fail(where, "has a byte stride that does not fit its values");
    }
    const std::size_t stride = static_cast<std::size_t>(strideValue);
    const std::size_t elementSize = static_cast<std::size_t>(componentSize * components);
    // The last element needs only its own bytes and not a full stride. Three elements of 12 bytes
    // at stride 32 end at 2 * 32 + 12 = 76, so a view of 76 bytes is accepted although three
    // strides make 96. The subtraction relies on the return for a count of zero above.
    const std::size_t end = accessor.byteOffset + (accessor.count - 1) * stride + elementSize;
    const std::size_t bufferSize = gltf_.buffers[static_cast<std::size_t>(view.buffer)].data.size();
    // Two steps are needed: the elements must lie within their view, and the view within the bytes
    // that were really loaded.
    if (end > view.byteLength || view.byteOffset + view.byteLength > bufferSize) {
        fail(where, "reaches past the end of its buffer (the file is cut short or damaged)");
    }
    // Joint numbers and indices ask for integers as they are, so joint 3 stays 3 even when the
    // accessor is marked as normalised, instead of becoming 3 / 255.
    const bool normalise = accessor.normalized && !integersAsIs;
    for (std::size_t e = 0; e < accessor.count; ++e) {
        const unsigned char* at = elementAt(accessor, e, stride);
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = at + c * componentSize;
            float value = 0.0f;
            switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // The bytes may lie at any address, so wider types are copied out rather than read
                // through a cast pointer, which could be misaligned.
                std::memcpy(&value, p, sizeof value);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                value = normalise ? *p / 255.0f : *p;
                break;
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                // A signed byte reaches down to -128, and -128 / 127 is a little below -1, hence
                // the limit. The signed short case has the same one.
                value = normalise ? std::max(static_cast<std::int8_t>(*p) / 127.0f, -1.0f)
                                  : static_cast<std::int8_t>(*p);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, sizeof v);
                value = normalise ? v / 65535.0f : v;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, sizeof v);
                value = normalise ? std::max(v / 32767.0f, -1.0f) : v;
                break;
            }
            default:
                fail(where, "has components of a type that vertex data cannot use (" +
                                std::to_string(accessor.componentType) + ")");
            }
            // Only the float case can fail this. A NaN let through would make later comparisons
            // false, such as the test of the weight sum, and would spread through each calculation
            // it enters.
            if (!std::isfinite(value)) {
                fail(where, "holds a value that is not a finite number");
            }
            // Values lie one after another without gaps, whatever the stride was: with three
            // components, component 1 of element 2 is at index 7.
            out[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return out;
}

std::vector<std::uint32_t> Converter::readIndices(int index, std::size_t vertexCount,
                                                  const std::string& place) const {
    checkIndex(index, gltf_.accessors.size(), place, "accessor");
    const int type = gltf_.accessors[static_cast<std::size_t>(index)].componentType;
    // Signed and float types are refused before any conversion, because casting a negative float
    // to an unsigned integer is undefined.
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        fail(place, "indices must be unsigned integers");
    }
    std::vector<std::uint32_t> out;
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        // Read directly: 32-bit indices do not fit a float exactly.
        const tinygltf::Accessor& accessor = gltf_.accessors[static_cast<std::size_t>(index)];
        readFloats(index, 1, place, true); // checks the bounds
        const auto& view = gltf_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const std::size_t stride = static_cast<std::size_t>(accessor.ByteStride(view));
        for (std::size_t e = 0; e < accessor.count; ++e) {
            std::uint32_t v;
            std::memcpy(&v, elementAt(accessor, e, stride), sizeof v);
            out.push_back(v);
        }
    } else {
        // A float holds whole numbers exactly up to 16777216, so 8-bit and 16-bit indices, at most
        // 65535, come through unchanged.
        for (float v : readFloats(index, 1, place, true)) {
            out.push_back(static_cast<std::uint32_t>(v));
        }
    }
    // Later code uses these indices on the vertex list without a further check, as computeNormals
    // does, so each one must be below the vertex count. With 24 vertices, 23 passes and 24 stops
    // the load.
    for (std::uint32_t i : out) {
        if (i >= vertexCount) {
            fail(place, "an index (" + std::to_string(i) + ") names a vertex past the last (" +
                            std::to_string(vertexCount) + " vertices)");
        }
    }
    return out;
}

void Converter::convertTextures(Model& model) const {
    for (std::size_t i = 0; i < gltf_.images.size(); ++i) {
        const tinygltf::Image& image = gltf_.images[i];
        const std::string place = "image " + std::to_string(i) + " " + inQuotes(image.name);
        if (!image.uri.empty() && !image.uri.starts_with("data:")) {
            fail(place, "lies in another file (" + image.uri + "); embed the pictures in the .glb");
        }
        // The size was read from the picture's header by keepEncoded. Either side alone can fail
        // the test; exactly 4096 still passes.
        if (image.width > 4096 || image.height > 4096) {
            fail(place, "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " pixels; keep pictures to 1024 x 1024");
        }
        // Each image is kept, in file order, so that an image number in the file is also its index
        // in the model. Leaving one out would shift the pictures of the textures that follow.
        model.images.push_back(Model::Image{image.name, image.image, image.width, image.height});
    }
    const auto wrap = [](int mode) {
        switch (mode) {
        case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE:
            return Model::Wrap::ClampToEdge;
        case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT:
            return Model::Wrap::MirroredRepeat;
        default:
            return Model::Wrap::Repeat;
        }
    };
    for (std::size_t i = 0; i < gltf_.textures.size(); ++i) {
        const tinygltf::Texture& texture = gltf_.textures[i];
        const std::string place = "texture " + std::to_string(i);
        // A texture that names no image has -1 here and is refused, so a texture in the model has
        // a valid image index.
        checkIndex(texture.source, model.images.size(), place, "image");
        Model::Texture out;
        out.image = texture.source;
        // Without a sampler the defaults of Model::Texture stand: repeat both ways, smooth, with
        // mipmaps.
        if (texture.sampler >= 0) {
            checkIndex(texture.sampler, gltf_.samplers.size(), place, "sampler");
            const tinygltf::Sampler& sampler = gltf_.samplers[static_cast<std::size_t>(texture.sampler)];
            out.wrapS = wrap(sampler.wrapS);
            out.wrapT = wrap(sampler.wrapT);
            // A filter the file leaves unset is -1 and matches none of these constants, so it
            // counts as smooth and mipmapped. Minifying goes without mipmaps only for plain
            // nearest or plain linear.
            out.smooth = sampler.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
            out.mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                          sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
        }
        model.textures.push_back(out);
    }
}

void Converter::convertMaterials(Model& model) const {
    for (std::size_t i = 0; i < gltf_.materials.size(); ++i) {
        const tinygltf::Material& material = gltf_.materials[i];
        const std::string place = "material " + std::to_string(i) + " " + inQuotes(material.name);
        Model::Material out;
        out.name = material.name;
        const auto& factor = material.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) {
            // Alpha is a share of coverage and not light, so it is only clamped and does not go
            // through the display curve.
            out.baseColor = Vec4(toDisplay(factor[0]), toDisplay(factor[1]), toDisplay(factor[2]),
                                 static_cast<float>(std::clamp(factor[3], 0.0, 1.0)));
        }
        out.baseColorTexture = material.pbrMetallicRoughness.baseColorTexture.index;
        // -1 means no texture and is kept as it is; any other number must name a texture that
        // convertTextures has already added.
        if (out.baseColorTexture >= 0) {
            checkIndex(out.baseColorTexture, model.textures.size(), place + " base colour", "texture");
        }
        if (material.emissiveFactor.size() == 3) {
            out.emissive = Vec3(toDisplay(material.emissiveFactor[0]), toDisplay(material.emissiveFactor[1]),
                                toDisplay(material.emissiveFactor[2]));
        }
        out.emissiveTexture = material.emissiveTexture.index;
        if (out.emissiveTexture >= 0) {
            checkIndex(out.emissiveTexture, model.textures.size(), place + " emissive", "texture");
        }
        // An empty mode leaves the material opaque, as OPAQUE does. An unknown word stops the load
        // rather than being drawn in a mode nobody asked for.
        if (material.alphaMode == "MASK") {
            out.alphaMode = Model::AlphaMode::Mask;
        } else if (material.alphaMode == "BLEND") {
            out.alphaMode = Model::AlphaMode::Blend;
        } else if (material.alphaMode != "OPAQUE" && !material.alphaMode.empty()) {
            fail(place, "alpha mode " + inQuotes(material.alphaMode) + " is not OPAQUE, MASK or BLEND");
        }
        out.alphaCutoff = static_cast<float>(material.alphaCutoff);
        out.doubleSided = material.doubleSided;
        model.materials.push_back(out);
    }
}

void Converter::convertMeshes(Model& model) const {
    for (std::size_t m = 0; m < gltf_.meshes.size(); ++m) {
        const tinygltf::Mesh& mesh = gltf_.meshes[m];
        Model::Mesh out;
        out.name = mesh.name;
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const std::string place =
                "mesh " + std::to_string(m) + " " + inQuotes(mesh.name) + ", primitive " + std::to_string(p);
            out.primitives.push_back(convertPrimitive(mesh.primitives[p], place));
            const int material = out.primitives.back().material;
            // A primitive without a material keeps -1, which Model::Primitive defines as the
            // default material.
            if (material >= 0) {
                checkIndex(material, model.materials.size(), place, "material");
            }
        }
        model.meshes.push_back(std::move(out));
    }
}

// Normals for a mesh exported without them: each vertex gets the mean of its triangles' faces.
void computeNormals(Model::Primitive& primitive) {
    // Expects indices that are in range and already swapped to the game's winding; with the file's
    // winding the normals would point inward.
    std::vector<Vec3> sums(primitive.vertices.size(), Vec3(0.0f));
    for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
        const std::uint32_t a = primitive.indices[t];
        const std::uint32_t b = primitive.indices[t + 1];
        const std::uint32_t c = primitive.indices[t + 2];
        // The cross product is left at its full length, twice the triangle's area, so large faces
        // count for more: legs of 2 and 3 at a right angle weigh 6, legs of 1 and 1 weigh 1.
        const Vec3 face = glm::cross(primitive.vertices[b].position - primitive.vertices[a].position,
                                     primitive.vertices[c].position - primitive.vertices[a].position);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // The sum is zero for a vertex in no triangle or between faces that cancel out, where a
        // plain normalise would divide by zero.
        primitive.vertices[i].normal = math::normalizeOrZero(sums[i]);
    }
}

// Builds one drawable piece: positions first, as they set the vertex count, then the optional
// attributes, the indices, and normals last, since computed ones depend on the final winding.
Model::Primitive Converter::convertPrimitive(const tinygltf::Primitive& primitive,
                                             const std::string& place) const {
    // tinygltf leaves the mode at -1 when it is not set, and glTF takes that to mean triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        fail(place, "is drawn as points or lines (mode " + std::to_string(primitive.mode) +
                        "); only triangles are drawn");
    }
    const auto attribute = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) {
        fail(place, "has no POSITION attribute");
    }
    Model::Primitive out;
    out.material = primitive.material;
    const std::vector<float> positions = readFloats(position, 3, place + " POSITION");
    const std::size_t count = positions.size() / 3;
    out.vertices.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        out.vertices[v].position =
            mirrored(Vec3(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]));
    }
    const auto perVertex = [&](const char* name, int components, bool integers) {
        std::vector<float> values = readFloats(attribute(name), components, place + " " + name, integers);
        // Each attribute must have exactly one value per position, because the loops below index
        // it by vertex number up to count.
        if (values.size() != count * static_cast<std::size_t>(components)) {
            fail(place + " " + name, "has " + std::to_string(values.size() / std::size_t(components)) +
                                         " values for " + std::to_string(count) + " vertices");
        }
        return values;
    };
    if (attribute("TEXCOORD_0") >= 0) {
        const std::vector<float> uv = perVertex("TEXCOORD_0", 2, false);
        for (std::size_t v = 0; v < count; ++v) {
            out.vertices[v].texCoord = Vec2(uv[v * 2], uv[v * 2 + 1]);
        }
    }
    // Joints and weights are of use only together; with one of them missing the primitive stays
    // unskinned and needs no skin on its node.
    if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
        const std::vector<float> joints = perVertex("JOINTS_0", 4, true);
        const std::vector<float> weights = perVertex("WEIGHTS_0", 4, false);
        for (std::size_t v = 0; v < count; ++v) {
            out.vertices[v].joints = glm::make_vec4(&joints[v * 4]);
            Vec4 w = glm::make_vec4(&weights[v * 4]);
            const float sum = w.x + w.y + w.z + w.w;
            // Weights are rescaled to add up to 1, so (1, 1, 0, 0) becomes (0.5, 0.5, 0, 0). When
            // they add up to nothing, the vertex follows its first joint fully, which avoids a
            // division by zero.
            out.vertices[v].weights = sum > 0.0f ? w / sum : Vec4(1.0f, 0.0f, 0.0f, 0.0f);
        }
        out.skinned = true;
    }
    if (primitive.indices >= 0) {
        out.indices = readIndices(primitive.indices, count, place + " indices");
    } else {
        // Without indices each three vertices in a row form a triangle, so counting up gives the
        // same triangles and the rest of the code needs just one case.
        for (std::uint32_t i = 0; i < count; ++i) {
            out.indices.push_back(i);
        }
    }
    if (out.indices.size() % 3 != 0) {
        fail(place, std::to_string(out.indices.size()) + " indices do not make whole triangles");
    }
    // Mirroring turned every triangle inside out; swapping two corners turns it back.
    for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
        // Triangle 0, 1, 2 becomes 0, 2, 1. This must come before computeNormals, which takes the
        // outward side from the corner order.
        std::swap(out.indices[t + 1], out.indices[t + 2]);
    }
    if (attribute("NORMAL") >= 0) {
        const std::vector<float> normals = perVertex("NORMAL", 3, false);
        for (std::size_t v = 0; v < count; ++v) {
            // A mirrored normal needs the same sign change as a position. Winding plays no part
            // here, as the file's normals already point to their side.
            out.vertices[v].normal =
                math::normalizeOrZero(mirrored(Vec3(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2])));
        }
    } else {
        computeNormals(out);
    }
    return out;
}

void Converter::convertNodes(Model& model) const {
    // All nodes are created up front because a child may come later in the file than its parent,
    // and its parent field is written while the parent is converted. It also keeps the references
    // into the list valid.
    model.nodes.resize(gltf_.nodes.size());
    for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) {
        const tinygltf::Node& node = gltf_.nodes[i];
        const std::string place = "node " + std::to_string(i) + " " + inQuotes(node.name);
        Model::Node& out = model.nodes[i];
        out.name = node.name;
        if (node.matrix.size() == 16) {
            glm::dmat4 m = glm::make_mat4(node.matrix.data());
            glm::vec3 skew;
            glm::vec4 perspective;
            Quat rotation;
            // The matrix is mirrored before it is taken apart, so scale, rotation and translation
            // come out in the game's axes and must not be mirrored again.
            if (!glm::decompose(mirrored(glm::mat4(m)), out.scale, rotation, out.translation, skew,
                                perspective)) {
                fail(place, "has a matrix that is not a plain move, turn and scale");
            }
            out.rotation = glm::normalize(rotation);
        } else {
            if (node.translation.size() == 3) {
                out.translation =
                    mirrored(Vec3(node.translation[0], node.translation[1], node.translation[2]));
            }
            if (node.rotation.size() == 4) {
                // glTF stores x, y, z, w while Quat takes w first. Normalising removes rounding
                // from the export, as code that builds a matrix from the rotation expects unit
                // length.
                out.rotation = glm::normalize(mirrored(
                    Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                         static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
            }
            if (node.scale.size() == 3) {
                // Scale needs no mirroring: negating x before and after a scale along the axes
                // cancels out.
                out.scale = Vec3(node.scale[0], node.scale[1], node.scale[2]);
            }
        }
        out.mesh = node.mesh;
        if (out.mesh >= 0) {
            checkIndex(out.mesh, model.meshes.size(), place, "mesh");
        }
        out.skin = node.skin;
        if (out.skin >= 0) {
            // Checked against the file's list, because the model's skins are not converted until
            // after the nodes. convertSkins adds one for each in the same order, so the index
            // holds there too.
            checkIndex(out.skin, gltf_.skins.size(), place, "skin");
        }
        for (int child : node.children) {
            checkIndex(child, gltf_.nodes.size(), place, "child node");
            Model::Node& c = model.nodes[static_cast<std::size_t>(child)];
            // A node may hang under one parent only. The second test catches a node that lists
            // itself before its own parent field is set.
            if (c.parent >= 0 || child == static_cast<int>(i)) {
                fail(place,
                     "names node " + std::to_string(child) + " as a child, which already has a parent");
            }
            c.parent = static_cast<int>(i);
            out.children.push_back(child);
        }
    }
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        // A parent chain longer than the node count goes round in a circle.
        int steps = 0;
        // One parent each does not rule out a ring, such as node 0 under 1 and 1 under 0. In a
        // tree of 4 nodes a walk up takes at most 3 steps, so a fifth step proves a ring, and
        // walks along parents are sure to end once this has passed.
        for (int p = model.nodes[i].parent; p >= 0; p = model.nodes[static_cast<std::size_t>(p)].parent) {
            if (++steps > static_cast<int>(model.nodes.size())) {
                fail("node " + std::to_string(i), "is its own ancestor");
            }
        }
        if (model.nodes[i].parent < 0) {
            model.roots.push_back(static_cast<int>(i));
        }
    }
}

void Converter::convertSkins(Model& model) const {
    for (std::size_t s = 0; s < gltf_.skins.size(); ++s) {
        const tinygltf::Skin& skin = gltf_.skins[s];
        const std::string place = "skin " + std::to_string(s) + " " + inQuotes(skin.name);
        // A skin without joints would leave its vertices nothing to follow, and the upper limit is
        // the one that ModelFileReader declares.
        if (skin.joints.empty() || skin.joints.size() > ModelFileReader::kMaxJoints) {
            fail(place, "has " + std::to_string(skin.joints.size()) + " joints; a skin needs 1 to " +
                            std::to_string(ModelFileReader::kMaxJoints));
        }
        Model::Skin out;
        out.name = skin.name;
        for (int joint : skin.joints) {
            checkIndex(joint, model.nodes.size(), place, "joint node");
            // The order must stay as in the file: a vertex's joint numbers are positions in this
            // list, and the inverse bind matrices pair up with it by position.
            out.joints.push_back(joint);
        }
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<float> values =
                readFloats(skin.inverseBindMatrices, 16, place + " inverse bind matrices");
            if (values.size() != out.joints.size() * 16) {
                fail(place, "has " + std::to_string(values.size() / 16) + " inverse bind matrices for " +
                                std::to_string(out.joints.size()) + " joints");
            }
            for (std::size_t j = 0; j < out.joints.size(); ++j) {
                // Each matrix takes 16 floats, column by column as glm stores them, so joint 2
                // starts at float 32.
                out.inverseBindMatrices.push_back(mirrored(glm::make_mat4(&values[j * 16])));
            }
        } else {
            // glTF takes missing matrices as identity. Filling them in keeps both lists the same
            // length, so no reader needs a special case.
            out.inverseBindMatrices.assign(out.joints.size(), glm::mat4(1.0f));
        }
        model.skins.push_back(std::move(out));
    }
}

// Joint numbers belong to the mesh and the joint list to the skin, and only a node brings the two
// together. A mesh drawn by several nodes is therefore checked once for each, as their skins can
// differ in size.
void Converter::checkSkinnedMeshes(const Model& model) const {
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const Model::Node& node = model.nodes[n];
        if (node.mesh < 0) {
            continue;
        }
        for (const Model::Primitive& primitive :
             model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            if (!primitive.skinned) {
                continue;
            }
            if (node.skin < 0) {
                fail("node " + std::to_string(n) + " " + inQuotes(node.name),
                     "draws a mesh with joint weights but has no skin");
            }
            const std::size_t joints = model.skins[static_cast<std::size_t>(node.skin)].joints.size();
            for (const Model::Vertex& vertex : primitive.vertices) {
                // All four numbers are tested, even those with zero weight, so each can be used as
                // an index. With 20 joints, 19 passes and 20 stops the load.
                if (glm::any(glm::greaterThanEqual(vertex.joints, Vec4(static_cast<float>(joints))))) {
                    fail("node " + std::to_string(n) + " " + inQuotes(node.name),
                         "its mesh names a joint past the " + std::to_string(joints) + " of its skin");
                }
            }
        }
    }
}

void Converter::convertClips(Model& model) const {
    for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
        const tinygltf::Animation& animation = gltf_.animations[a];
        const std::string place = "animation " + std::to_string(a) + " " + inQuotes(animation.name);
        std::vector<ModelClip::Channel> channels;
        for (std::size_t c = 0; c < animation.channels.size(); ++c) {
            const tinygltf::AnimationChannel& channel = animation.channels[c];
            const std::string where = place + ", channel " + std::to_string(c);
            ModelClip::Channel out;
            if (channel.target_path == "translation") {
                out.path = ModelClip::Path::Translation;
            } else if (channel.target_path == "rotation") {
                out.path = ModelClip::Path::Rotation;
            } else if (channel.target_path == "scale") {
                out.path = ModelClip::Path::Scale;
            } else {
                // The channel is left out and the clip kept, so a channel's place in the clip can
                // differ from its number in the file.
                continue; // morph target weights are not played
            }
            checkIndex(channel.target_node, model.nodes.size(), where, "node");
            out.node = channel.target_node;
            checkIndex(channel.sampler, animation.samplers.size(), where, "sampler");
            const tinygltf::AnimationSampler& sampler =
                animation.samplers[static_cast<std::size_t>(channel.sampler)];
            // Any other word, an empty one included, keeps the channel's default, which is linear.
            if (sampler.interpolation == "STEP") {
                out.interpolation = ModelClip::Interpolation::Step;
            } else if (sampler.interpolation == "CUBICSPLINE") {
                out.interpolation = ModelClip::Interpolation::CubicSpline;
            }
            out.times = readFloats(sampler.input, 1, where + " times");
            // ModelClip::sample reads the first and last key and searches between them, which
            // needs at least one key and sorted times. Equal neighbours pass this test.
            if (out.times.empty() || !std::is_sorted(out.times.begin(), out.times.end())) {
                fail(where, "needs key times that rise");
            }
            const int components = out.path == ModelClip::Path::Rotation ? 4 : 3;
            const std::vector<float> values = readFloats(sampler.output, components, where + " values");
            const std::size_t perKey = out.interpolation == ModelClip::Interpolation::CubicSpline ? 3 : 1;
            // A cubic channel has three values per key, so a rotation with 4 keys needs 4 * 3 * 4
            // = 48 floats. A short list would make sample read past its end.
            if (values.size() != out.times.size() * perKey * static_cast<std::size_t>(components)) {
                fail(where, "has " + std::to_string(values.size() / std::size_t(components)) +
                                " values for " + std::to_string(out.times.size()) + " keys");
            }
            // For cubic channels this also runs over the tangents. Mirroring only changes signs,
            // so it is right for them as well; normalising here would spoil them.
            for (std::size_t v = 0; v * std::size_t(components) < values.size(); ++v) {
                const float* p = &values[v * std::size_t(components)];
                if (out.path == ModelClip::Path::Rotation) {
                    const Quat q = mirrored(Quat(p[3], p[0], p[1], p[2]));
                    // Stored as x, y, z, w, the order in which ModelClip reads rotations back.
                    out.values.emplace_back(q.x, q.y, q.z, q.w);
                } else if (out.path == ModelClip::Path::Translation) {
                    out.values.emplace_back(mirrored(Vec3(p[0], p[1], p[2])), 0.0f);
                } else {
                    // Scale is unchanged by the mirror, as in convertNodes; the fourth number is
                    // only filler to make a Vec4.
                    out.values.emplace_back(p[0], p[1], p[2], 0.0f);
                }
            }
            channels.push_back(std::move(out));
        }
        // A clip whose channels were all left out is still added, with a duration of 0, so its
        // name can be found and clip numbers match the file.
        model.clips.emplace_back(animation.name, std::move(channels));
    }
}

} // namespace

Model ModelFileReader::load(const std::filesystem::path& file, std::string source) {
    std::error_code error;
    // With the error code passed in, a path that cannot be examined gives false instead of a
    // filesystem exception, so it too is reported as a SceneFileError.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw SceneFileError(file.string() + ": no such model file");
    }
    tinygltf::TinyGLTF loader;
    // Must be set before loading, as tinygltf calls it for each picture while it parses.
    loader.SetImageLoader(keepEncoded, nullptr);
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    if (!loader.LoadBinaryFromFile(&gltf, &err, &warn, file.string())) {
        // The parser's text often ends in a line break or full stop, which would look broken
        // inside the brackets of the message below.
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ' || err.back() == '.')) {
            err.pop_back();
        }
        throw SceneFileError(file.string() + ": cannot be read as a glTF binary file" +
                             (err.empty() ? "" : " (" + err + ")") + "; export it again as .glb");
    }
    // The converter refers to gltf, which lives until this function returns; the finished Model
    // holds copies and needs nothing from it afterwards.
    return Converter(gltf, file.string()).convert(std::move(source));
}

} // namespace engine
