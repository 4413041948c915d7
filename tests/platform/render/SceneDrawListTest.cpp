#include "internal/SceneDrawList.h"
#include "internal/DrawCamera.h"
#include "internal/MeshMerge.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFileReader.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"
#include "platform/ui/ModelPreview.h"
#include "tests/platform/model/GlbFixture.h"
#include "tests/platform/ui/UiFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

using engine::MeshBatch;
using engine::MeshRenderer;
using engine::Vec3;
using engine::Vec4;

class SceneDrawListTest : public uitest::UiTest {
protected:
    MeshRenderer& shape(const std::string& name, const std::string& mesh, Vec4 color = Vec4(1.0f)) {
        auto& renderer = engine.scenes().createObject(name).addComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material.color = color;
        return renderer;
    }

    const std::vector<MeshBatch>& build() { return list.build(engine.scenes(), engine.log()); }

    // The fixture model written into the test's assets as `file` and read back as the game reads it.
    std::shared_ptr<const engine::Model> load(modeltest::GlbBuilder glb, const std::string& file) {
        glb.write(assets.path() / file);
        return library.load(file);
    }

    // A renderer of `model` on `object`: its node `node`, or all of it.
    static engine::ModelRenderer& modelOn(engine::SceneObject& object, const std::string& file,
                                          std::shared_ptr<const engine::Model> model,
                                          const std::string& node = "") {
        auto& renderer = object.addComponent<engine::ModelRenderer>();
        renderer.model = {file, std::move(model)};
        renderer.node.name = node;
        return renderer;
    }
    engine::ModelRenderer& modelOn(const std::string& objectName, const std::string& file,
                                   std::shared_ptr<const engine::Model> model, const std::string& node = "") {
        return modelOn(engine.scenes().createObject(objectName), file, std::move(model), node);
    }

    // An animator that stands idle (the figure has no such clip: its rest pose) until "Wave" is
    // set, then plays the figure's Wave once and holds its end.
    static engine::Animator& waver(engine::SceneObject& object) {
        auto& animator = object.addComponent<engine::Animator>();
        animator.setController(engine::ControllerAsset{
            "", std::make_shared<const engine::AnimatorController>(
                    engine::ControllerFileReader("waver.json")
                        .read(engine::Json::parse(R"({"parameters": [{"name": "Wave", "type": "bool"}],
                      "layers": [{"name": "Base", "states": [
                        {"name": "Idle", "length": 1.0}, {"name": "Wave", "length": 1.0, "loop": false}],
                       "transitions": [{"from": "Idle", "to": "Wave",
                                        "when": [{"parameter": "Wave", "equals": true}]}]}]})"),
                              "waver.json"))});
        return animator;
    }

    engine::SceneDrawList list;
    enginetest::TempDir assets;
    engine::ModelLibrary library{assets.path()};
};

TEST_F(SceneDrawListTest, GroupsWhatIsOnByShapeOpaqueFirst) {
    shape("Ghost", "sphere", {1, 1, 1, 0.5f});
    shape("Crate", "box").transform().setPosition({1, 2, 3});
    shape("Hidden", "box").object().setActive(false);
    shape("Off", "box").setEnabled(false);
    shape("Blocker", "box", {1, 1, 1, 0});
    shape("Other crate", "box");
    auto& mirror = shape("Mirror", "box");
    mirror.transform().setLocalScale({-1, 1, 1});

    const auto& batches = build();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].mesh, "box");
    EXPECT_FALSE(batches[0].mirrored);
    ASSERT_EQ(batches[0].instances.size(), 2u);
    EXPECT_EQ(batches[0].instances[0].model, glm::translate(glm::mat4(1.0f), Vec3(1, 2, 3)));
    EXPECT_EQ(batches[1].mesh, "box");
    EXPECT_TRUE(batches[1].mirrored);
    EXPECT_EQ(batches[2].mesh, "sphere");
    EXPECT_TRUE(batches[2].transparent);
    EXPECT_EQ(batches[2].instances[0].color, Vec4(1, 1, 1, 0.5f));
}

TEST_F(SceneDrawListTest, StillModelsShareOneDrawPerPrimitiveAndSkinnedOnesDrawAlone) {
    const auto figure = load(modeltest::figure(), "figure.glb");
    auto modelled = [&](const std::string& name, const std::string& node,
                        Vec4 color) -> engine::ModelRenderer& {
        auto& renderer = modelOn(name, "figure.glb", figure, node);
        renderer.tinted = {"Suit"};
        renderer.material.color = color;
        return renderer;
    };
    modelled("Hat", "Hat", {1, 0, 0, 1}).transform().setPosition({0, 0, 5});
    modelled("Other hat", "Hat", {0, 0, 1, 1});
    modelled("Whole figure", "", {0, 1, 0, 1});

    const auto& batches = build();
    // Both hats with the figure's own hat (at its place in the file), the skinned suit; the
    // see-through glass last.
    ASSERT_EQ(batches.size(), 3u);
    const auto batchOf = [&](const engine::Model::Primitive& primitive) -> const MeshBatch& {
        for (const MeshBatch& batch : batches) {
            if (batch.primitive == &primitive) {
                return batch;
            }
        }
        throw std::runtime_error("no batch for the primitive");
    };
    const MeshBatch& hats = batchOf(figure->meshes[1].primitives[0]);
    ASSERT_EQ(hats.instances.size(), 3u);
    // A tinted material shows the renderer's colour in place of its own.
    EXPECT_EQ(hats.baseColor, Vec4(1.0f));
    EXPECT_EQ(hats.instances[0].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(hats.instances[0].model, glm::translate(glm::mat4(1.0f), Vec3(0, 0, 5)));
    EXPECT_EQ(hats.instances[2].model, glm::translate(glm::mat4(1.0f), Vec3(0, 2, 0)));

    const MeshBatch& suit = batchOf(figure->meshes[0].primitives[0]);
    EXPECT_EQ(suit.joints.size(), 2u);
    EXPECT_EQ(suit.instances.size(), 1u);
    EXPECT_FALSE(suit.transparent);

    const MeshBatch& glass = batches[2];
    EXPECT_EQ(glass.primitive, &figure->meshes[0].primitives[1]);
    EXPECT_TRUE(glass.transparent);
    EXPECT_EQ(glass.material()->name, "Glass");
    EXPECT_TRUE(glass.doubleSided);
    EXPECT_FLOAT_EQ(glass.baseColor.a, 0.5f); // not tinted: the material's own colour
    EXPECT_EQ(glass.instances[0].color, Vec4(1.0f));
}

TEST_F(SceneDrawListTest,
       TexturesAreReadAtTheCornersOnlyWhereTheyReadTheSameAllOverEachFaceAndNotAtAllWithoutThem) {
    const auto figure = load(modeltest::figure(), "figure.glb");
    modelOn("Figure", "figure.glb", figure);

    const auto& batches = build();
    struct Case {
        const char* what;
        const engine::Model::Primitive* primitive;
        engine::TexelReads reads;
    };
    // The suit's picture spreads over its faces; the hat wears the same textured suit with all its
    // corners at one texture coordinate (it has none); the glass has no picture.
    const Case cases[] = {
        {"the suit", &figure->meshes[0].primitives[0], engine::TexelReads::PerPixel},
        {"the hat", &figure->meshes[1].primitives[0], engine::TexelReads::PerCorner},
        {"the glass", &figure->meshes[0].primitives[1], engine::TexelReads::None},
    };
    for (const Case& c : cases) {
        const auto batch = std::find_if(batches.begin(), batches.end(),
                                        [&](const MeshBatch& b) { return b.primitive == c.primitive; });
        ASSERT_NE(batch, batches.end()) << c.what;
        EXPECT_EQ(batch->texelReads, c.reads) << c.what;
    }
}

TEST_F(SceneDrawListTest, AModelFarAwayIsDrawnInItsSimplerVersionsAndCastsFromTheNextSimplerOne) {
    const auto simpler = load(modeltest::figureWithSimplerVersions(), "simpler.glb");
    const auto plain = load(modeltest::figure(), "plain.glb");
    engine::ModelRenderer& hat = modelOn("Hat", "Hat", simpler, "Hat");
    // The camera at the origin, 60° high; the hat's sphere (0.71 m) fills a quarter of the screen's
    // height at 4.9 m and 8 % at 15.3 m. Having no animators, it goes simpler at 1.6 times those
    // shares (beyond 3.1 m and 9.6 m) and finer again within 2.7 m and 8.3 m.
    const engine::DetailChoice sizes(Vec3(0.0f),
                                     glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f));
    struct Step {
        float distance;
        int drawnMesh; // of the simpler file: 1 the hat, 2 and 3 its simpler versions
        int castingMesh;
    };
    // Farther and back: at 9 m it keeps the simplest version it had at 40 m.
    const std::vector<Step> steps = {{2.0f, 1, 2}, {6.0f, 2, 3}, {40.0f, 3, 3},
                                     {9.0f, 3, 3}, {8.0f, 2, 3}, {1.0f, 1, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.distance) + " m");
        hat.transform().setPosition({0, 0, step.distance});
        std::vector<int> drawn;
        std::vector<int> casting;
        for (const MeshBatch& batch : list.build(engine.scenes(), engine.log(), sizes)) {
            for (int mesh : {1, 2, 3}) {
                if (batch.primitive == &simpler->meshes[static_cast<std::size_t>(mesh)].primitives[0]) {
                    if (batch.lit) {
                        drawn.push_back(mesh);
                    }
                    if (batch.castShadows) {
                        casting.push_back(mesh);
                    }
                }
            }
        }
        EXPECT_EQ(drawn, std::vector<int>{step.drawnMesh});
        EXPECT_EQ(casting, std::vector<int>{step.castingMesh});
    }
    hat.object().setActive(false);
    // The whole figure far away: its body's one simpler version, skinned on the same joints.
    modelOn("Figure", "Figure", simpler, "").transform().setPosition({0, 0, 60});
    modelOn("Plain hat", "Plain hat", plain, "Hat").transform().setPosition({0, 0, 60});
    const auto& batches = list.build(engine.scenes(), engine.log(), sizes);
    const auto batchOf = [&](const engine::Model::Mesh& mesh) -> const MeshBatch* {
        for (const MeshBatch& batch : batches) {
            if (batch.primitive == &mesh.primitives[0]) {
                return &batch;
            }
        }
        return nullptr;
    };
    const MeshBatch* body = batchOf(simpler->meshes[4]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->joints.size(), 2u);
    EXPECT_EQ(batchOf(simpler->meshes[0]), nullptr);
    EXPECT_NE(batchOf(simpler->meshes[3]), nullptr); // the hat's simplest
    EXPECT_NE(batchOf(simpler->meshes[5]), nullptr); // the sign, which has no simpler version
    // A model without simpler versions is drawn as it is at any distance.
    EXPECT_NE(batchOf(plain->meshes[1]), nullptr);
}

// What the renderer gets ready before the camera turns: each detail level of a model, whatever
// the one drawn now, without disturbing the levels and stillness the frames keep.
TEST_F(SceneDrawListTest, EveryDetailLevelIsBuiltForGettingReadyAndTheFramesChoiceIsKept) {
    const auto simpler = load(modeltest::figureWithSimplerVersions(), "simpler.glb");
    auto& hat = modelOn("Hat", "Hat", simpler, "Hat");
    const engine::DetailChoice sizes(Vec3(0.0f),
                                     glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f));
    const auto litHatMeshes = [&](const std::vector<MeshBatch>& batches) {
        std::vector<int> lit;
        for (const MeshBatch& batch : batches) {
            for (int mesh : {1, 2, 3}) {
                if (batch.lit &&
                    batch.primitive == &simpler->meshes[static_cast<std::size_t>(mesh)].primitives[0]) {
                    lit.push_back(mesh);
                }
            }
        }
        std::sort(lit.begin(), lit.end());
        return lit;
    };
    hat.transform().setPosition({0, 0, 40});
    EXPECT_EQ(litHatMeshes(list.build(engine.scenes(), engine.log(), sizes)), std::vector<int>{3});
    const std::vector<MeshBatch>& everyDetail = list.buildEveryDetail(engine.scenes(), engine.log());
    EXPECT_EQ(litHatMeshes(everyDetail), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(std::none_of(everyDetail.begin(), everyDetail.end(), [](const MeshBatch& batch) {
        return batch.placements.front().still;
    })) << "nothing counts as still";
    // At 9 m the hat keeps the simplest version it had at 40 m, as if nothing had been built between.
    hat.transform().setPosition({0, 0, 9});
    EXPECT_EQ(litHatMeshes(list.build(engine.scenes(), engine.log(), sizes)), std::vector<int>{3});
}

TEST_F(SceneDrawListTest, AFiguresDetailGoesByItsRestHeightWhateverItsPose) {
    // The figure's body alone: a skinned square 1 m high and wide at rest. Waving lifts its hips a
    // metre and turns its hand, so a box around the pose is some 2.5 m high; the body's diagonal
    // is 1.41 m. Seen through 60°, 1 m of height fills a quarter of the screen's height at 3.46 m,
    // the diagonal at 4.90 m: between the two the figure is drawn simpler, waving or not.
    const auto simpler = load(modeltest::figureWithSimplerVersions(), "simpler.glb");
    engine::SceneObject& object = engine.scenes().createObject("Figure");
    engine::Animator& animator = waver(object);
    auto& renderer = modelOn(object, "simpler.glb", simpler, "Body");
    renderer.animators = {engine::Ref<engine::Animator>(animator)};
    const engine::DetailChoice sizes(Vec3(0.0f),
                                     glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f));
    const auto drawnBody = [&](float distance) {
        // The square's middle `distance` ahead of the eye.
        object.transform().setPosition({-0.5f, -0.5f, distance});
        for (const MeshBatch& batch : list.build(engine.scenes(), engine.log(), sizes)) {
            if (batch.lit && batch.primitive == &simpler->meshes[0].primitives[0]) {
                return 0;
            }
            if (batch.lit && batch.primitive == &simpler->meshes[4].primitives[0]) {
                return 1;
            }
        }
        return -1;
    };
    struct Step {
        float distance;
        bool waving;
        int drawn; // 0 the body, 1 its simpler version
    };
    const std::vector<Step> steps = {{2.5f, false, 0}, {4.2f, false, 1}, {2.5f, false, 0},
                                     {2.5f, true, 0},  {4.2f, true, 1},  {30.0f, true, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.distance) + (step.waving ? " m, waving" : " m, at rest"));
        if (step.waving) {
            animator.setBool("Wave", true);
            animator.update(0.0f); // into Wave
            animator.update(1.0f); // to its end
        }
        EXPECT_EQ(drawnBody(step.distance), step.drawn);
    }
}

TEST_F(SceneDrawListTest, AnAnimatedModelWhosePoseHoldsIsStillAndMovesWhenItsPoseDoes) {
    const auto figure = load(modeltest::figure(), "figure.glb");
    engine::SceneObject& object = engine.scenes().createObject("Figure");
    engine::Animator& animator = waver(object);
    auto& renderer = modelOn(object, "figure.glb", figure);
    renderer.animators = {engine::Ref<engine::Animator>(animator)};
    // Whether the figure's hat (placed by its node) and its skinned body (drawn alone, its joints
    // its own, so never among the still casters) count as still.
    const auto still = [&] {
        std::vector<bool> found;
        const std::vector<MeshBatch>& batches = build();
        for (const engine::Model::Mesh* mesh : {&figure->meshes[1], &figure->meshes[0]}) {
            for (const MeshBatch& batch : batches) {
                if (batch.primitive == &mesh->primitives[0]) {
                    found.push_back(batch.placements.at(0).still);
                }
            }
        }
        return found;
    };
    const std::vector<bool> standing{true, false};
    const std::vector<bool> moving{false, false};
    animator.update(1.0f / 60); // idle: the rest pose, as before
    EXPECT_EQ(still(), standing);
    EXPECT_EQ(still(), standing);
    animator.setBool("Wave", true);
    animator.update(0.0f);
    animator.update(0.25f); // a quarter into the wave: the hips rise
    EXPECT_EQ(still(), moving);
    animator.update(1.0f); // its end, held from now on
    for (int build = 1; build < engine::SceneDrawList::kStillFrames; ++build) {
        ASSERT_EQ(still(), moving) << "build " << build;
    }
    EXPECT_EQ(still(), standing);
}

TEST_F(SceneDrawListTest, APlainlyColouredMeshIsOneDrawWithItsColoursInItsVertices) {
    // The figure's hat in two plain colours: red paint (tinted by the scenes below) and gold trim.
    modeltest::GlbBuilder builder = modeltest::figure();
    for (const auto& [name, colour] : {std::pair{"Paint", 1.0}, std::pair{"Trim", 0.5}}) {
        tinygltf::Material plain;
        plain.name = name;
        plain.pbrMetallicRoughness.baseColorFactor = {colour, colour, 0.0, 1.0};
        builder.model.materials.push_back(plain);
    }
    tinygltf::Mesh& hatMesh = builder.model.meshes[1];
    hatMesh.primitives.push_back(hatMesh.primitives[0]);
    hatMesh.primitives[0].material = 2;
    hatMesh.primitives[1].material = 3;
    const auto figure = load(builder, "figure.glb");
    const engine::Model::Mesh& hat = figure->meshes[1];

    const engine::MergedMesh merged = engine::MeshMerge::merge(*figure, hat, "Paint\n");
    ASSERT_EQ(merged.vertices.size(), 8u);
    ASSERT_EQ(merged.indices.size(), 12u);
    EXPECT_EQ(merged.indices[6], merged.indices[0] + 4); // the second primitive's corners follow
    EXPECT_EQ(merged.vertices[0].emissiveTint.a, 1.0f);  // paint: the renderer's colour alone
    EXPECT_EQ(merged.vertices[0].baseColor, Vec4(1.0f));
    EXPECT_EQ(merged.vertices[4].emissiveTint.a, 0.0f); // trim: its own
    EXPECT_NEAR(merged.vertices[4].baseColor.r, 0.7354f, 1e-3f);
    EXPECT_EQ(engine::MeshMerge::tintKey(*figure, hat, {"Glass", "Paint", "Suit"}), "Paint\n");

    auto hatOn = [&](const std::string& name, std::vector<std::string> tinted) -> engine::ModelRenderer& {
        auto& renderer = modelOn(name, "figure.glb", figure, "Hat");
        renderer.tinted = std::move(tinted);
        return renderer;
    };
    hatOn("Red hat", {"Paint"}).material.color = {1, 0, 0, 1};
    hatOn("Blue hat", {"Paint", "Suit"}).material.color = {0, 0, 1, 1};
    hatOn("Untinted hat", {});
    const auto& batches = build();
    ASSERT_EQ(batches.size(), 2u);
    for (const MeshBatch& batch : batches) {
        EXPECT_EQ(batch.mergedMesh, &hat);
        EXPECT_EQ(batch.primitive, nullptr);
    }
    const MeshBatch& tinted = batches[0].tintKey.empty() ? batches[1] : batches[0];
    EXPECT_EQ(tinted.tintKey, "Paint\n");
    ASSERT_EQ(tinted.instances.size(), 2u); // both tinted hats, whatever else they tint
    EXPECT_EQ(tinted.instances[0].color, Vec4(1, 0, 0, 1));
}

TEST_F(SceneDrawListTest, NormalsFollowAStretchedShape) {
    shape("Wall", "box").transform().setLocalScale({4, 1, 1});
    const glm::mat3 normals = build()[0].instances[0].normalMatrix;
    // A face leaning 45° in the mesh leans much less once the shape is four times wider.
    const Vec3 n = glm::normalize(normals * glm::normalize(Vec3(1, 1, 0)));
    EXPECT_NEAR(n.x, 0.2425f, 1e-3f);
    EXPECT_NEAR(n.y, 0.9701f, 1e-3f);
}

TEST_F(SceneDrawListTest, AnUnknownMeshIsDrawnAsABoxAndReportedOnce) {
    shape("Tree", "fir_tree");
    shape("Another tree", "fir_tree");
    build();
    const auto& batches = build();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].mesh, "box");
    EXPECT_EQ(batches[0].instances.size(), 2u);
    int reports = 0;
    for (const auto& line : logged.lines()) {
        reports += line.text.find("\"fir_tree\"") != std::string::npos;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(logged.contains("\"Tree\""));
}

TEST_F(SceneDrawListTest, TheFrameIsSeenThroughTheDeepestCameraThenTheMainOne) {
    auto camera = [&](const std::string& name, float depth, bool tagged) -> engine::Camera& {
        engine::SceneObject& object = engine.scenes().createObject(name);
        if (tagged) {
            object.setTag("MainCamera");
        }
        auto& made = object.addComponent<engine::Camera>();
        made.depth = depth;
        return made;
    };
    EXPECT_EQ(engine::DrawCamera::choose(engine.scenes()), nullptr);
    engine::Camera& intro = camera("Intro", 0, false);
    EXPECT_EQ(engine::DrawCamera::choose(engine.scenes()), &intro);
    engine::Camera& main = camera("Main", 0, true);
    EXPECT_EQ(engine::DrawCamera::choose(engine.scenes()), &main);
    engine::Camera& top = camera("Top", 1, false);
    EXPECT_EQ(engine::DrawCamera::choose(engine.scenes()), &top);
    top.object().setActive(false);
    main.setEnabled(false);
    EXPECT_EQ(engine::DrawCamera::choose(engine.scenes()), &intro);
}

TEST_F(SceneDrawListTest, APreviewsModelIsLeftToItsCanvasShownOrNotForAsLongAsThePreviewLasts) {
    auto& costumes = engine.scenes().createObject("Costumes");
    auto& santa = shape("Santa", "capsule");
    santa.object().setParent(&costumes);
    auto& hat = shape("Hat", "cylinder");
    hat.object().setParent(&santa.object());
    shape("Street", "plane");
    ASSERT_EQ(build().size(), 3u) << "before there is a preview";
    auto& preview = element("Preview", &canvas().object(), {400, 400}).addComponent<engine::ModelPreview>();
    preview.model = &costumes.transform();

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        preview.object().setActive(shown);
        const auto& scene = build();
        ASSERT_EQ(scene.size(), 1u);
        EXPECT_EQ(scene[0].mesh, "plane");
    }
    const auto& under = list.buildUnder(engine.scenes(), costumes.transform(), engine.log());
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0].mesh, "capsule");
    EXPECT_EQ(under[1].mesh, "cylinder");
    preview.destroy();
    EXPECT_EQ(build().size(), 3u) << "after the preview is gone";
}

} // namespace
