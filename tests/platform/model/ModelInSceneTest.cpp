// Models named by scene files: the renderer and bone attachment fields, broken references, and an
// object hung on a bone following it as the animator plays.

#include "platform/engine/Errors.h"
#include "platform/engine/SceneLoader.h"
#include "platform/model/BoneAttachment.h"
#include "platform/model/ModelRenderer.h"
#include "tests/platform/model/ModelFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::Vec3;
using ::testing::HasSubstr;
using namespace modeltest;

// Idle, then Wave (played once) while "Wave" is set.
constexpr const char* kWaver = R"({
  "parameters": [{"name": "Wave", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 1.0},
    {"name": "Wave", "length": 1.0, "loop": false}],
   "transitions": [{"from": "Idle", "to": "Wave", "when": [{"parameter": "Wave", "equals": true}]}]}]
})";

// Builds each scene from two JSON fragments, so a test states just the renderer and attachment
// fields it is about.
class ModelInSceneTest : public ModelTest {
protected:
    // The fragments land right after each component's "type", so they must be bare `"key": value`
    // pairs without braces. The order of objects and components is relied on by the broken cases
    // below: the renderer is /objects/0/components/1 and the attachment /objects/1/components/0.
    std::unique_ptr<engine::Scene> load(const std::string& rendererFields,
                                        const std::string& attachmentFields) {
        // The controller has to be on disk before the load, since the scene names it by a path
        // relative to the scenes folder.
        dir.write("scenes/animators/waver.json", kWaver);
        sceneFile = dir.write("scenes/test.scene.json", R"({"scene": "S", "objects": [
            {"name": "Figure", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0]},
             "components": [{"type": "Animator", "controller": "animators/waver.json"},
                            {"type": "ModelRenderer", )" + rendererFields +
                                                            R"(}]},
            {"name": "Sack", "transform": {"scale": [2, 2, 2]},
             "components": [{"type": "BoneAttachment", )" + attachmentFields +
                                                            "}]}]}");
        return engine::SceneLoader(engine).load(sceneFile);
    }

    // Set before the loader runs, so it still names the file when load() throws and the error text
    // is compared with it.
    std::filesystem::path sceneFile;
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Nothing here runs engine frames: the test calls update() and follow() itself, so each check sees
// exactly one change. The figure's quarter turn about y sends its x axis to -z, so the hand's
// place in the model, (-0.5, 1, 0), becomes (0, 1, 0.5), and adding the figure's position gives
// (10, 1, 0.5).
TEST_F(ModelInSceneTest, AnObjectHungOnABoneFollowsItAsTheModelIsPosedAndMoved) {
    auto scene = load(R"("model": "figure.glb", "animators": ["."], "tinted": ["Suit"])",
                      R"("model": "Figure", "bone": "Hand.L")");
    auto* renderer = scene->find("Figure")->getComponent<engine::ModelRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->model.model, figureModel()); // shared with every other user of the file
    auto& animator = *scene->find("Figure")->getComponent<engine::Animator>();
    auto& attachment = *scene->find("Sack")->getComponent<engine::BoneAttachment>();
    engine::Transform& sack = attachment.transform();

    // At rest the left hand is half a metre to the figure's left and a metre up; the figure faces +x.
    attachment.follow();
    expectNear(sack.position(), {10, 1, 0.5f});
    expectNear(sack.right(), {0, 0, -1});

    animator.setBool("Wave", true);
    // A step of zero seconds takes the transition without using up clip time, so the next update
    // of 1.0 lands exactly on the end of Wave. As the state does not loop, it holds that last
    // pose.
    animator.update(0.0f); // into Wave
    animator.update(1.0f); // to its end: the hips a metre higher, the hand turned down
    attachment.follow();
    expectNear(sack.position(), {10, 2, 0.5f});
    // The hand's x axis now points straight down, which the figure's turn about y leaves
    // unchanged.
    expectNear(sack.right(), {0, -1, 0});
    EXPECT_EQ(sack.localScale(), Vec3(2.0f)); // its own scale stays

    // Only the position changes; the figure keeps its turn and its pose, so the hand's offset of
    // (0, 2, 0.5) is now measured from the origin.
    scene->find("Figure")->transform().setPosition({0, 0, 0});
    attachment.follow();
    expectNear(sack.position(), {0, 2, 0.5f});
}

TEST_F(ModelInSceneTest, ACostumesMaterialNameShowsItsOwnModelAndAnyOtherNameTheModel) {
    // The costume has the same content as the main model, so the checks can tell the two apart
    // only by path and by pointer.
    figure().write(dir.path() / "assets" / "figure_frost.glb");
    auto scene =
        load(R"("model": "figure.glb", "animators": ["."], "costumes": {"frost": "figure_frost.glb"})",
             R"("model": "Figure", "bone": "Hand.L")");
    auto& renderer = *scene->find("Figure")->getComponent<engine::ModelRenderer>();
    const auto frost = engine::ModelLibrary::of(engine).load("figure_frost.glb");
    // Guards the checks below: if the library shared one model between equal files, comparing
    // pointers would prove nothing.
    ASSERT_NE(frost, figureModel());

    EXPECT_EQ(renderer.shownModel().model, figureModel());
    renderer.material.name = "frost";
    EXPECT_EQ(renderer.shownModel().path, "figure_frost.glb");
    ASSERT_NE(renderer.pose(), nullptr);
    EXPECT_EQ(&renderer.pose()->model(), frost.get()); // drawn and posed as the costume
    // No costume has this name, so the renderer falls back to its main model, and the pose has to
    // change back with it.
    renderer.material.name = "midnight";
    EXPECT_EQ(&renderer.pose()->model(), figureModel().get());
}

// One scene that must not load. `what` becomes the test's name, `place` is the text expected right
// after the scene file's path in the message, and `problem` may stand anywhere in it.
struct BrokenScene {
    const char* what;
    const char* rendererFields;
    const char* attachmentFields;
    const char* place;
    const char* problem;
};

class BrokenModelInSceneTest : public ModelInSceneTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenModelInSceneTest, StopsTheLoadNamingTheScenesPlaceTheFileAndTheProblem) {
    try {
        load(GetParam().rendererFields, GetParam().attachmentFields);
        // Reached only if the load succeeds. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "loaded a scene with a broken model";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(sceneFile.string() + ": " + GetParam().place));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
    }
}

// Places are JSON pointers into the scene built by load(). The "outside the assets" case names the
// scene file itself, which does exist, so the refusal comes from where the file lies and not from
// its absence. The unknown bone is reported at the attachment, /objects/1, although the list of
// bones belongs to the model on the other object.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModelInSceneTest,
    ::testing::Values(
        BrokenScene{"missing file", R"("model": "santa.glb")", R"("model": "Figure", "bone": "Hand.L")",
                    "/objects/0/components/1/model (ModelRenderer on \"Figure\", field \"model\")",
                    "assets/santa.glb: no such model file"},
        BrokenScene{"outside the assets", R"("model": "../scenes/test.scene.json")",
                    R"("model": "Figure", "bone": "Hand.L")", "/objects/0/components/1/model",
                    "name a file inside the assets folder"},
        BrokenScene{"unknown node", R"("model": "figure.glb", "node": "Tail")",
                    R"("model": "Figure", "bone": "Hand.L")", "/objects/0/components/1/node",
                    "figure.glb has no node named \"Tail\" (its nodes: \"Figure\", \"Hips\""},
        BrokenScene{"missing costume", R"("model": "figure.glb", "costumes": {"frost": "frost.glb"})",
                    R"("model": "Figure", "bone": "Hand.L")", "/objects/0/components/1/costumes",
                    "assets/frost.glb: no such model file"},
        BrokenScene{"costumes not by name", R"("model": "figure.glb", "costumes": ["frost.glb"])",
                    R"("model": "Figure", "bone": "Hand.L")", "/objects/0/components/1/costumes",
                    "expected {\"material name\": \"model file\", ...}"},
        BrokenScene{"unknown bone", R"("model": "figure.glb")", R"("model": "Figure", "bone": "Hand.R")",
                    "/objects/1/components/0/bone", "figure.glb has no bone or node named \"Hand.R\""}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest does not accept spaces in test names, so "missing file" becomes
        // "missingfile". The names must stay unique, and free of other punctuation, once the
        // spaces are gone.
        std::erase(name, ' ');
        return name;
    });

} // namespace
