// Reading glTF binary files: what the figure fixture holds, in the game's axes, and what a broken
// file says.

#include "platform/engine/Errors.h"
#include "platform/model/ModelFileReader.h"
#include "tests/platform/model/ModelFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using engine::Model;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using ::testing::HasSubstr;
using namespace modeltest;

class ModelFileTest : public ModelTest {};

// Follows the figure through the reader, part by part. The size checks are ASSERTs because the
// lines after them index into those lists.
TEST_F(ModelFileTest, ReadsNodesMeshesMaterialsTexturesSkinsAndClipsInTheGamesAxes) {
    const auto model = figureModel();
    ASSERT_EQ(model->nodes.size(), 5u);
    EXPECT_EQ(model->roots, std::vector<int>{kFigure});
    EXPECT_EQ(model->findNode("Hand.L"), kHand);
    EXPECT_EQ(model->nodes[kHand].parent, kHips);
    // glTF's +x is a model's left (it faces +z): mirrored onto the game's −x, its left too.
    EXPECT_EQ(model->nodes[kHand].translation, Vec3(-0.5f, 1.0f, 0.0f));

    ASSERT_EQ(model->meshes.size(), 2u);
    ASSERT_EQ(model->meshes[0].primitives.size(), 2u);
    const Model::Primitive& body = model->meshes[0].primitives[0];
    EXPECT_TRUE(body.skinned);
    EXPECT_FALSE(model->meshes[1].primitives[0].skinned);
    ASSERT_EQ(body.vertices.size(), 4u);
    // The file has this corner at x = 1; only x changes sign.
    EXPECT_EQ(body.vertices[1].position, Vec3(-1, 0, 0));
    EXPECT_EQ(body.vertices[2].texCoord, Vec2(1, 1));
    // The 1 counts within the skin's own joint list, where it means Hand.L; it is not a node
    // index.
    EXPECT_EQ(body.vertices[2].joints, Vec4(1, 0, 0, 0));
    EXPECT_EQ(body.vertices[2].weights, Vec4(1, 0, 0, 0));
    // Every triangle still faces out along its normal after the mirroring.
    ASSERT_EQ(body.indices.size(), 6u);
    // Mirroring one axis turns the winding round. In the file's order the first triangle would
    // become (0, 0, 0), (−1, 0, 0), (−1, 1, 0), whose cross product points to −z, against its
    // normal of +z. The reader must therefore swap two corners of each triangle as well, which
    // makes this product positive.
    for (std::size_t t = 0; t < body.indices.size(); t += 3) {
        const Vec3 a = body.vertices[body.indices[t]].position;
        const Vec3 b = body.vertices[body.indices[t + 1]].position;
        const Vec3 c = body.vertices[body.indices[t + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), body.vertices[body.indices[t]].normal), 0.0f);
    }

    ASSERT_EQ(model->materials.size(), 2u);
    const Model::Material& suit = model->materials[0];
    EXPECT_EQ(suit.name, "Suit");
    // Linear factors become display values: 0.5 → 0.735, 0.25 → 0.537, 0.2 → 0.485.
    EXPECT_NEAR(suit.baseColor.r, 0.7354f, 1e-3f);
    EXPECT_NEAR(suit.baseColor.g, 0.5371f, 1e-3f);
    EXPECT_NEAR(suit.baseColor.b, 1.0f, 1e-6f);
    EXPECT_NEAR(suit.emissive.r, 0.4845f, 1e-3f);
    EXPECT_EQ(suit.baseColorTexture, 0);
    // The fixture sets no alpha mode for this material, so this is the default.
    EXPECT_EQ(suit.alphaMode, Model::AlphaMode::Opaque);
    const Model::Material& glass = model->materials[1];
    EXPECT_EQ(glass.alphaMode, Model::AlphaMode::Blend);
    EXPECT_TRUE(glass.doubleSided);
    // Alpha is a share and not a colour, so it stays 0.5 where a colour channel of 0.5 became
    // 0.735.
    EXPECT_FLOAT_EQ(glass.baseColor.a, 0.5f);

    ASSERT_EQ(model->images.size(), 1u);
    EXPECT_EQ(model->images[0].width, 2);
    EXPECT_EQ(model->images[0].height, 2);
    // Kept as the PNG file it was stored as, for the renderer to decode.
    ASSERT_GT(model->images[0].encoded.size(), 8u);
    // A PNG file starts with eight signature bytes, of which the second to fourth spell "PNG".
    EXPECT_EQ(model->images[0].encoded[1], 'P');
    // The fixture's texture names no sampler, so mipmaps are what a texture gets by default.
    EXPECT_TRUE(model->textures[0].mipmaps);

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{kHips, kHand}));
    // The matrices must be mirrored along with the nodes. The file's matrix moves by (−0.5, −1,
    // 0); mirrored it moves by (0.5, −1, 0), which brings the hand's resting place to the origin.
    // Left as it was, it would miss by 1 along x.
    const Vec4 handAtRest = model->skins[0].inverseBindMatrices[1] * Vec4(-0.5f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::length(Vec3(handAtRest)), 0.0f, 1e-6f);

    ASSERT_EQ(model->clips.size(), 2u);
    ASSERT_NE(model->findClip("Walk"), nullptr);
    EXPECT_FLOAT_EQ(model->findClip("Walk")->duration(), 2.0f);
    // The clip's two tracks end at 1 s and 0.5 s; the longer one sets the duration.
    EXPECT_FLOAT_EQ(model->findClip("Wave")->duration(), 1.0f);
    EXPECT_EQ(model->findClip("Run"), nullptr);
}

TEST_F(ModelFileTest, AFileIsReadOnceAndShared) {
    // Compares what the two calls return, not the contents, so a second reading of the same file
    // would fail.
    EXPECT_EQ(figureModel(), figureModel());
}

// One way for a file to be wrong: `what` names the case, `write` puts the file at the path it is
// given, or leaves it out, and `problem` is text the error message must contain.
struct BrokenFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> write;
    const char* problem;
};

class BrokenModelFileTest : public ModelTest, public ::testing::WithParamInterface<BrokenFile> {};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string fileText(const std::filesystem::path& file) {
    // Binary mode and the stream buffer iterator keep every byte, spaces and line ends included,
    // so the text's size is the file's size.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(BrokenModelFileTest, SaysWhichFileAndWhatIsWrong) {
    // The library looks names up in the "assets" folder, so load() below gets only the file's
    // name.
    const std::filesystem::path file = dir.path() / "assets" / "broken.glb";
    GetParam().write(file);
    try {
        engine::ModelLibrary::of(engine).load("broken.glb");
        // Reached only if load() returns. An exception of another type is not caught here, and
        // GoogleTest fails the test for it.
        FAIL() << "read a broken file";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModelFileTest,
    ::testing::Values(
        BrokenFile{"missing", [](const auto&) {}, "no such model file"},
        BrokenFile{"not glTF", [](const auto& f) { writeBytes(f, "a text file, not a model"); }, "glTF"},
        BrokenFile{"cut short",
                   [](const auto& f) {
                       // A whole file is written beside the broken one first, then half its bytes
                       // are copied. The GLB header still gives the full length, which the data no
                       // longer reaches.
                       const auto whole = figure().write(f.parent_path() / "whole.glb");
                       const std::string bytes = fileText(whole);
                       writeBytes(f, bytes.substr(0, bytes.size() / 2));
                   },
                   "glTF"},
        BrokenFile{"index past the vertices",
                   [](const auto& f) {
                       GlbBuilder b = figure();
                       // Mesh 1 is the hat with four vertices, so 3 is the last valid index and 9
                       // lies past the end. The rest of the figure stays sound, so that the
                       // message can only be about this.
                       b.model.meshes[1].primitives[0].indices =
                           b.accessor(std::vector<std::uint16_t>{0, 1, 9}, TINYGLTF_TYPE_SCALAR,
                                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
                       b.write(f);
                   },
                   "mesh 1 \"HatMesh\", primitive 0 indices: an index (9) names a vertex past the last (4 "
                   "vertices)"},
        BrokenFile{"lines",
                   [](const auto& f) {
                       GlbBuilder b = figure();
                       b.model.meshes[1].primitives[0].mode = TINYGLTF_MODE_LINE;
                       b.write(f);
                   },
                   "only triangles are drawn"},
        BrokenFile{"too many joints",
                   [](const auto& f) {
                       GlbBuilder b = figure();
                       // The 65 new joints join the figure's two, which makes the 67 in the
                       // message. Each one needs a real node, whose index node() returns.
                       for (int i = 0; i < 65; ++i) {
                           b.model.skins[0].joints.push_back(b.node("Bone" + std::to_string(i)));
                       }
                       // Means no matrices at all, which glTF allows. The figure's accessor holds
                       // two, too few for 67 joints, and could bring up a different complaint
                       // first.
                       b.model.skins[0].inverseBindMatrices = -1;
                       b.write(f);
                   },
                   "skin 0 \"FigureSkin\": has 67 joints; a skin needs 1 to 64"},
        BrokenFile{"damaged picture",
                   [](const auto& f) {
                       GlbBuilder b = figure();
                       // The bytes spell "not a png", yet encodedImage() labels them image/png, so
                       // the fault shows only when the picture itself is looked at.
                       b.encodedImage("Scribble", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
                       // Points the texture at the new image; image 0 is still good, and the
                       // message must name number 1.
                       b.model.textures[0].source = 1;
                       b.write(f);
                   },
                   "image 1 \"Scribble\" is not a PNG or JPEG picture that can be read"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in these names, so "cut short"
        // becomes "cutshort".
        std::erase(name, ' ');
        return name;
    });

} // namespace
