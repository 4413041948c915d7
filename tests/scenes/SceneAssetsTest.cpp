// The art the game's scenes name: every model file loads (a scene naming a missing or broken file
// does not load at all), every state of an animator that poses a model finds its clips in that model
// (and in each costume's model), every lower detail `N.lodK` of a node can stand in for it, and the
// costume shown in the shop is the model the level's Santa wears in it.

#include "tests/gameplay/GameplayFixture.h"

#include "characters/ThirdPersonCharacter.h"
#include "menu/SettingMenu.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/model/ModelRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "shared/SharedValues.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::AnimatorController;
using engine::ModelRenderer;

constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;

class SceneAssetsTest : public gameplaytest::GameplayFixture {
protected:
    SceneAssetsTest() { engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json"); }

    std::vector<ModelRenderer*> load(int buildIndex) {
        engine.scenes().loadNow(buildIndex);
        EXPECT_EQ(engine.scenes().lastLoadError(), "") << "scene " << buildIndex;
        return engine.scenes().findAll<ModelRenderer>(true);
    }
};

// The clips a state shows: those of its blend, or its own (named after the state unless it names
// one); none for a state that leaves the pose to the animators beneath.
std::vector<std::string> clipsOf(const AnimatorController::State& state) {
    if (state.blend) {
        std::vector<std::string> names;
        for (const auto& point : state.blend->points) {
            names.push_back(point.clip);
        }
        return names;
    }
    if (!state.showsClip) {
        return {};
    }
    return {state.clip.empty() ? state.name : state.clip};
}

std::vector<const engine::Model*> modelsShownBy(const ModelRenderer& renderer) {
    std::vector<const engine::Model*> models{renderer.model.model.get()};
    for (const auto& costume : renderer.costumes) {
        models.push_back(costume.model.model.get());
    }
    return models;
}

TEST_F(SceneAssetsTest, EverySceneLoadsTheModelsItNames) {
    for (int index : {kMenuScene, kGameplayScene}) {
        for (ModelRenderer* renderer : load(index)) {
            for (const engine::Model* model : modelsShownBy(*renderer)) {
                EXPECT_NE(model, nullptr) << renderer->object().path();
                if (model) {
                    EXPECT_FALSE(model->meshes.empty()) << model->source;
                }
            }
        }
    }
    EXPECT_FALSE(load(kGameplayScene).empty());
}

TEST_F(SceneAssetsTest, EveryAnimatorStateFindsItsClipsInTheModelsItPoses) {
    int checked = 0;
    for (int index : {kMenuScene, kGameplayScene}) {
        for (ModelRenderer* renderer : load(index)) {
            for (const auto& animator : renderer->animators) {
                ASSERT_TRUE(animator) << renderer->object().path() << " names an animator that is not there";
                const AnimatorController* controller = animator->controller();
                ASSERT_NE(controller, nullptr) << animator->object().path();
                for (const auto& layer : controller->layers()) {
                    for (const auto& state : layer.states) {
                        for (const std::string& clip : clipsOf(state)) {
                            for (const engine::Model* model : modelsShownBy(*renderer)) {
                                ++checked;
                                EXPECT_NE(model->findClip(clip), nullptr)
                                    << model->source << " has no clip \"" << clip << "\" for state \""
                                    << state.name << "\" of " << controller->source() << " (on "
                                    << renderer->object().path() << ")";
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
}

// Triangles of a node's mesh and of every node below it.
std::size_t trianglesBelow(const engine::Model& model, int node) {
    const engine::Model::Node& own = model.nodes[static_cast<std::size_t>(node)];
    std::size_t count = 0;
    if (own.mesh >= 0) {
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(own.mesh)].primitives) {
            count += primitive.indices.size() / 3;
        }
    }
    for (int child : own.children) {
        count += trianglesBelow(model, child);
    }
    return count;
}

std::set<int> materialsBelow(const engine::Model& model, int node) {
    const engine::Model::Node& own = model.nodes[static_cast<std::size_t>(node)];
    std::set<int> materials;
    if (own.mesh >= 0) {
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(own.mesh)].primitives) {
            materials.insert(primitive.material);
        }
    }
    for (int child : own.children) {
        materials.merge(materialsBelow(model, child));
    }
    return materials;
}

// "Name.lod2" -> {"Name", 2}; a name without such an ending gives level 0.
struct LodName {
    std::string base;
    int level = 0;
};

LodName lodName(std::string_view name) {
    constexpr std::string_view kMark = ".lod";
    const auto mark = name.rfind(kMark);
    if (mark == std::string_view::npos) {
        return {std::string(name), 0};
    }
    const std::string_view digits = name.substr(mark + kMark.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc{} || end != digits.data() + digits.size() || level < 1) {
        return {std::string(name), 0};
    }
    return {std::string(name.substr(0, mark)), level};
}

// A lower detail stands where its node stands (same parent, origin, turn and scale), wears the
// same materials and skin, and has fewer triangles than the node and no more than the level
// before it: the renderer swaps one for the other by size on screen alone.
TEST_F(SceneAssetsTest, EveryLowerDetailCanStandInForItsNode) {
    std::set<const engine::Model*> models;
    for (int index : {kMenuScene, kGameplayScene}) {
        for (ModelRenderer* renderer : load(index)) {
            for (const engine::Model* model : modelsShownBy(*renderer)) {
                if (model) {
                    models.insert(model);
                }
            }
        }
    }
    int lods = 0;
    for (const engine::Model* model : models) {
        for (int node = 0; node < static_cast<int>(model->nodes.size()); ++node) {
            const engine::Model::Node& lod = model->nodes[static_cast<std::size_t>(node)];
            const LodName parsed = lodName(lod.name);
            if (parsed.level == 0) {
                continue;
            }
            ++lods;
            const std::string where = model->source + ": " + lod.name;
            const int base = model->findNode(parsed.base);
            ASSERT_GE(base, 0) << where << " has no node " << parsed.base;
            const int finer = parsed.level == 1
                                  ? base
                                  : model->findNode(parsed.base + ".lod" + std::to_string(parsed.level - 1));
            ASSERT_GE(finer, 0) << where << " has no finer level";
            const engine::Model::Node& full = model->nodes[static_cast<std::size_t>(base)];
            EXPECT_LT(trianglesBelow(*model, node), trianglesBelow(*model, base)) << where;
            EXPECT_LE(trianglesBelow(*model, node), trianglesBelow(*model, finer)) << where;
            EXPECT_EQ(materialsBelow(*model, node), materialsBelow(*model, base)) << where;
            EXPECT_EQ(lod.skin, full.skin) << where;
            EXPECT_EQ(lod.parent, full.parent) << where;
            EXPECT_EQ(lod.translation, full.translation) << where;
            EXPECT_EQ(lod.rotation, full.rotation) << where;
            EXPECT_EQ(lod.scale, full.scale) << where;
        }
    }
    EXPECT_GT(lods, 0) << "no model a scene names has lower details";
}

TEST_F(SceneAssetsTest, TheShopShowsEachCostumeAsTheLevelsSantaWearsIt) {
    load(kMenuScene);
    auto* menu = engine.scenes().findFirst<SettingMenu>(true);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> shown;
    for (const auto& costume : menu->Player) {
        ASSERT_TRUE(costume);
        // Santa in the shop and Santa at home behind the main menu: one outfit, one model.
        const auto santas = costume->getComponentsInChildren<ModelRenderer>(true);
        std::set<std::string> models;
        int posed = 0;
        for (const ModelRenderer* renderer : santas) {
            if (renderer->object().getComponent<engine::Animator>()) {
                models.insert(renderer->shownModel().path);
                ++posed;
            }
        }
        EXPECT_EQ(posed, 2) << costume->path() << ": Santa in the shop and by his house";
        ASSERT_EQ(models.size(), 1u) << costume->path()
                                     << ": the shop's and the home's Santa wear different outfits";
        shown.push_back(*models.begin());
    }
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size())
        << "five different outfits";

    load(kGameplayScene);
    auto* santa = engine.scenes().findFirst<ThirdPersonCharacter>(true);
    ASSERT_NE(santa, nullptr);
    auto* body = dynamic_cast<ModelRenderer*>(santa->Player.get());
    ASSERT_NE(body, nullptr) << "Santa's body is a model";
    for (int costume = 0; costume < static_cast<int>(shown.size()); ++costume) {
        SettingMenu::PlayerCounter = costume;
        santa->SetPlayerMaterial();
        EXPECT_EQ(body->shownModel().path, shown[static_cast<std::size_t>(costume)]) << "costume " << costume;
    }
}

} // namespace
