// Poses of the figure: a joint sampled at given times, layers and blends of clips, the skin's
// palette, and a node picked out of the file.

#include "platform/model/ModelPose.h"
#include "tests/platform/model/ModelFixture.h"

#include <algorithm>

namespace {

using engine::ClipPlay;
using engine::ModelPose;
using engine::Vec3;
using engine::Vec4;
using namespace modeltest;

class PoseTest : public ModelTest {
protected:
    // The figure posed by one layer of plays.
    ModelPose posed(std::vector<ClipPlay> plays, int root = -1) {
        ModelPose pose(figureModel(), root);
        pose.applyLayer(plays, missing);
        pose.finish();
        return pose;
    }

    static Vec3 point(const ModelPose& pose, int node, Vec3 local = Vec3(0.0f)) {
        return Vec3(pose.matrix(node) * Vec4(local, 1.0f));
    }
    static Vec3 axis(const ModelPose& pose, int node, Vec3 local) {
        return Vec3(pose.matrix(node) * Vec4(local, 0.0f));
    }

    std::vector<std::string_view> missing;
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << "z";
}

struct Sample {
    double time;
    bool loop;
    Vec3 handAt;    // where the hand is
    Vec3 handXAxis; // where the hand's own x axis points
};

TEST_F(PoseTest, AJointIsPosedAsItsClipSaysAtEachTime) {
    const float h = 0.70710678f;
    // Hand.L turns 90° about z over a second (mirrored: clockwise seen from +z in the game's axes);
    // the hips step up a metre at 0.5 s and hold it; past the end a clip holds, or loops.
    const std::vector<Sample> samples = {
        {0.0, false, {-0.5f, 1, 0}, {1, 0, 0}},  {0.25, false, {-0.5f, 1, 0}, {0.9238795f, -0.3826834f, 0}},
        {0.5, false, {-0.5f, 2, 0}, {h, -h, 0}}, {1.0, false, {-0.5f, 2, 0}, {0, -1, 0}},
        {3.0, false, {-0.5f, 2, 0}, {0, -1, 0}}, {1.25, true, {-0.5f, 1, 0}, {0.9238795f, -0.3826834f, 0}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE("at " + std::to_string(s.time) + (s.loop ? " s, looping" : " s"));
        const ModelPose pose = posed({{"Wave", s.time, false, s.loop, 1.0f}});
        expectNear(point(pose, kHand), s.handAt);
        expectNear(axis(pose, kHand, {1, 0, 0}), s.handXAxis);
    }
}

TEST_F(PoseTest, TheSkinFollowsItsJoints) {
    const ModelPose rest = posed({});
    // At rest every joint matrix is the identity: the mesh is drawn as modelled.
    for (const glm::mat4& joint : rest.joints(0)) {
        EXPECT_EQ(joint, glm::mat4(1.0f));
    }
    // The body's top corner, bound to the hand half a metre beyond it, turns with the hand.
    const ModelPose waved = posed({{"Wave", 1.0, false, false, 1.0f}});
    const glm::mat4 hand = waved.joints(0)[1];
    expectNear(Vec3(hand * Vec4(-1, 1, 0, 1)), {-0.5f, 2.5f, 0});
}

TEST_F(PoseTest, ClipsOfALayerBlendByWeightAndShowThroughWhereTheyFallShort) {
    // Walk moves the hips 2 m over 2 s (to the game's −x); Wave lifts them 1 m from 0.5 s.
    const ModelPose both = posed({{"Walk", 1.0, false, true, 0.5f}, {"Wave", 0.75, false, true, 0.5f}});
    expectNear(point(both, kHips), {-0.5f, 0.5f, 0});

    ModelPose layered(figureModel(), -1);
    const std::vector<ClipPlay> walk = {{"Walk", 1.0, false, true, 1.0f}};
    const std::vector<ClipPlay> halfWave = {{"Wave", 0.75, false, true, 0.5f}};
    layered.applyLayer(walk, missing);
    layered.applyLayer(halfWave, missing);
    layered.finish();
    expectNear(point(layered, kHips), {-0.5f, 0.5f, 0});
    // No clip moves the hat: it stays where it rests.
    expectNear(point(layered, kHat), {0, 2, 0});
}

TEST_F(PoseTest, AClipTheModelLacksIsReportedOnlyWhenAControllerNamedIt) {
    posed({{"Walk In Place", 0.0, false, true, 1.0f, false}, {"Run", 0.0, false, true, 1.0f, true}});
    EXPECT_EQ(missing, std::vector<std::string_view>{"Run"});
}

TEST_F(PoseTest, APickedNodeStandsAtTheOriginWithWhatHangsBelowIt) {
    const ModelPose hat = posed({}, kHat);
    EXPECT_EQ(hat.meshNodes(), std::vector<int>{kHat});
    expectNear(point(hat, kHat), {0, 0, 0});

    const ModelPose hips = posed({{"Wave", 1.0, false, false, 1.0f}}, kHips);
    EXPECT_TRUE(hips.meshNodes().empty());
    // The clip's lift of the picked node still shows.
    expectNear(point(hips, kHips), {0, 1, 0});
    expectNear(point(hips, kHand), {-0.5f, 2, 0});
}

TEST_F(PoseTest, EachDetailLevelDrawsEveryNodesSimplestVersionUpToIt) {
    figureWithSimplerVersions().write(dir.path() / "assets" / "simpler.glb");
    const auto model = engine::ModelLibrary::of(engine).load("simpler.glb");
    struct Case {
        int root;
        std::vector<std::vector<int>> nodesByLevel;
    };
    // The body has no second simpler version: its first stands in. "Sign.lod1" is drawn at every
    // level, as any node.
    const std::vector<Case> cases = {
        {-1, {{kBody, kHat, kSignLod1}, {kHatLod1, kBodyLod1, kSignLod1}, {kHatLod2, kBodyLod1, kSignLod1}}},
        {kHat, {{kHat}, {kHatLod1}, {kHatLod2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("root " + std::to_string(c.root));
        const ModelPose pose(model, c.root);
        EXPECT_EQ(pose.detailLevels(), 3);
        for (int level = 0; level < ModelPose::kDetailLevels; ++level) {
            std::vector<int> nodes = pose.meshNodes(level);
            std::vector<int> expected = c.nodesByLevel[static_cast<std::size_t>(level)];
            std::sort(nodes.begin(), nodes.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(nodes, expected) << "level " << level;
        }
        // A simpler version stands where its node does, wherever the file put it.
        for (int hat : {int(kHat), int(kHatLod1), int(kHatLod2)}) {
            expectNear(point(pose, hat), point(pose, kHat));
        }
    }
    EXPECT_EQ(ModelPose(figureModel(), -1).detailLevels(), 1);
}

} // namespace
