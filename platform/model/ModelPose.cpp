/*
 * Turns a model's rest pose plus layers of weighted clips into node matrices and skin palettes.
 * The constructor settles once which mesh nodes each detail level draws and which correction
 * matrix each node uses. After that a pose goes through setRest, then applyLayer once per layer,
 * then finish. The first two touch only the local transforms, so matrices and palettes keep their
 * old values until finish runs.
 */
#include "platform/model/ModelPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Gives the place in the clip to sample, in the clip's own time. With inCycles, play.time counts
// whole passes: 2.25 looped over a clip of length 4 gives 0.25 * 4 = 1. Otherwise it is plain
// time: 9 looped over length 4 also gives 1. Without loop, both forms hold at the clip's end.
float clipTime(const ClipPlay& play, float duration) {
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (play.inCycles) {
        const double cycle = play.loop ? play.time - std::floor(play.time) : std::min(play.time, 1.0);
        return static_cast<float>(cycle) * duration;
    }
    return play.loop ? static_cast<float>(std::fmod(play.time, double(duration)))
                     : std::min(static_cast<float>(play.time), duration);
}

// Channels store a rotation as x, y, z, w, while Quat's constructor takes w first.
Quat toQuat(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}

} // namespace

ModelPose::ModelPose(std::shared_ptr<const Model> model, int root) : model_(std::move(model)), root_(root) {
    const std::size_t count = model_->nodes.size();
    locals_.resize(count);
    blends_.resize(count);
    world_.resize(count);
    matrices_.resize(count);
    placedBy_.assign(count, 0);
    meshNodes_.resize(kDetailLevels);
    for (const Model::Skin& skin : model_->skins) {
        palettes_.emplace_back(skin.joints.size(), glm::mat4(1.0f));
    }
    // Entry 0 serves every node that has no correction of its own. It must be set before the loop
    // below, because version() builds further entries from it.
    if (root_ >= 0) {
        unplaces_[0] = glm::inverse(restWorldMatrix(root_));
    }
    for (int level = 0; level < kDetailLevels; ++level) {
        if (root_ >= 0) {
            collectMeshNodes(version(root_, level), level);
            continue;
        }
        // Simpler versions among the roots are skipped here, since version() reaches them through
        // the finer node they stand in for.
        for (int r : model_->roots) {
            if (!isSimplerVersion(r)) {
                collectMeshNodes(version(r, level), level);
            }
        }
    }
    setRest();
    finish();
}

// Uses the file's rest transforms, not locals_, so the result doesn't depend on any clip that is
// playing.
glm::mat4 ModelPose::restWorldMatrix(int node) const {
    glm::mat4 rest = model_->restMatrix(node);
    for (int p = model_->nodes[static_cast<std::size_t>(node)].parent; p >= 0;
         p = model_->nodes[static_cast<std::size_t>(p)].parent) {
        rest = model_->restMatrix(p) * rest;
    }
    return rest;
}

// Expects a node already swapped for its version at this level. The walk goes down that node's own
// children, so when a simpler version stands in, what hangs below the finer node is left out at
// this level.
void ModelPose::collectMeshNodes(int node, int level) {
    const Model::Node& n = model_->nodes[static_cast<std::size_t>(node)];
    if (n.mesh >= 0) {
        meshNodes_[static_cast<std::size_t>(level)].push_back(node);
    }
    for (int child : n.children) {
        if (!isSimplerVersion(child)) {
            collectMeshNodes(version(child, level), level);
        }
    }
}

// -1 when the node has no sibling of that name.
int ModelPose::sibling(int node, const std::string& name) const {
    const int found = model_->findNode(name);
    const int parent = model_->nodes[static_cast<std::size_t>(node)].parent;
    return found >= 0 && found != node && model_->nodes[static_cast<std::size_t>(found)].parent == parent
               ? found
               : -1;
}

// The suffix alone is not enough: "sled.lod1" counts only if a sibling "sled" exists, otherwise it
// is drawn as an ordinary node.
bool ModelPose::isSimplerVersion(int node) const {
    const std::string& name = model_->nodes[static_cast<std::size_t>(node)].name;
    for (int level = 1; level < kDetailLevels; ++level) {
        const std::string suffix = ".lod" + std::to_string(level);
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            sibling(node, name.substr(0, name.size() - suffix.size())) >= 0) {
            return true;
        }
    }
    return false;
}

// Tries the asked level first and then finer ones. For a node with only a .lod1, level 2 finds
// nothing at k = 2, returns the sibling at k = 1 and raises detailLevels_ to at least 2.
int ModelPose::version(int node, int level) {
    const std::string& name = model_->nodes[static_cast<std::size_t>(node)].name;
    for (int k = level; k > 0; --k) {
        const int simpler = sibling(node, name + ".lod" + std::to_string(k));
        if (simpler < 0) {
            continue;
        }
        // Index 0 means no correction has been given yet, so a version returned for several levels
        // adds its matrix once.
        if (placedBy_[static_cast<std::size_t>(simpler)] == 0) {
            const glm::mat4& unplace =
                unplaces_[static_cast<std::size_t>(placedBy_[static_cast<std::size_t>(node)])];
            // The inverse removes the simpler node's rest place and the finer node's rest place is
            // put in its stead. With N at x = 2 and its simpler version at x = 10, the correction
            // shifts by -8 and the mesh lands at 2. The reference unplace points into this vector,
            // so it must not be read after the push, which may reallocate.
            unplaces_.push_back(unplace * restWorldMatrix(node) * glm::inverse(restWorldMatrix(simpler)));
            markPlacedBy(simpler, static_cast<int>(unplaces_.size()) - 1);
        }
        detailLevels_ = std::max(detailLevels_, k + 1);
        return simpler;
    }
    return node;
}

// The whole subtree takes the same index, so children of a simpler version move along with it.
void ModelPose::markPlacedBy(int node, int unplace) {
    placedBy_[static_cast<std::size_t>(node)] = unplace;
    for (int child : model_->nodes[static_cast<std::size_t>(node)].children) {
        markPlacedBy(child, unplace);
    }
}

void ModelPose::setRest() {
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const Model::Node& node = model_->nodes[i];
        locals_[i] = {node.translation, node.rotation, node.scale};
    }
}

void ModelPose::applyLayer(std::span<const ClipPlay> plays, std::vector<std::string_view>& missing) {
    // Weights are summed per layer. Left over from the layer before, they would be blended in a
    // second time.
    std::fill(blends_.begin(), blends_.end(), Blend{});
    bool any = false;
    for (const ClipPlay& play : plays) {
        if (play.weight <= 0.0f) {
            continue;
        }
        const ModelClip* clip = model_->findClip(play.clip);
        if (!clip) {
            if (play.named) {
                missing.push_back(play.clip);
            }
            continue;
        }
        addClip(*clip, play);
        any = true;
    }
    if (!any) {
        return;
    }
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const Blend& blend = blends_[i];
        NodeTransform& local = locals_[i];
        if (blend.translationWeight > 0.0f) {
            // Dividing by the total gives the average of the clips, and the total then sets how
            // far it covers the pose beneath. Clips at x = 1 with weight 0.3 and x = 5 with weight
            // 0.1 average to 0.8 / 0.4 = 2, laid over at 0.4. The cap at 1 keeps larger totals
            // from overshooting.
            const Vec3 value = blend.translation / blend.translationWeight;
            local.translation = glm::mix(local.translation, value, std::min(blend.translationWeight, 1.0f));
        }
        if (blend.rotationWeight > 0.0f) {
            // Normalizing makes division by the weight needless, as only the direction of the sum
            // matters.
            const Quat value = glm::normalize(toQuat(blend.rotation));
            local.rotation = glm::slerp(local.rotation, value, std::min(blend.rotationWeight, 1.0f));
        }
        if (blend.scaleWeight > 0.0f) {
            const Vec3 value = blend.scale / blend.scaleWeight;
            local.scale = glm::mix(local.scale, value, std::min(blend.scaleWeight, 1.0f));
        }
    }
}

void ModelPose::addClip(const ModelClip& clip, const ClipPlay& play) {
    const float time = clipTime(play, clip.duration());
    for (const ModelClip::Channel& channel : clip.channels()) {
        Blend& blend = blends_[static_cast<std::size_t>(channel.node)];
        const Vec4 value = ModelClip::sample(channel, time);
        switch (channel.path) {
        case ModelClip::Path::Translation:
            blend.translation += Vec3(value) * play.weight;
            blend.translationWeight += play.weight;
            break;
        // The sum starts at zero, so the first rotation goes in unflipped and sets the hemisphere
        // for those that follow.
        case ModelClip::Path::Rotation:
            // q and −q are the same turn: add along the same hemisphere.
            blend.rotation += (glm::dot(blend.rotation, value) < 0.0f ? -value : value) * play.weight;
            blend.rotationWeight += play.weight;
            break;
        case ModelClip::Path::Scale:
            blend.scale += Vec3(value) * play.weight;
            blend.scaleWeight += play.weight;
            break;
        }
    }
}

// Parents may come later in the node list than their children, so the parent is worked out on
// demand. The done flags keep shared ancestors from being computed again.
glm::mat4 ModelPose::worldMatrix(int node, std::vector<bool>& done) {
    const std::size_t i = static_cast<std::size_t>(node);
    if (!done[i]) {
        const NodeTransform& local = locals_[i];
        const glm::mat4 own = glm::translate(glm::mat4(1.0f), local.translation) *
                              glm::mat4_cast(local.rotation) * glm::scale(glm::mat4(1.0f), local.scale);
        const int parent = model_->nodes[i].parent;
        world_[i] = parent >= 0 ? worldMatrix(parent, done) * own : own;
        done[i] = true;
    }
    return world_[i];
}

// Covers all nodes, not just those under the root, so a skin whose joints lie outside the posed
// part still gets its palette.
void ModelPose::finish() {
    std::vector<bool> done(locals_.size(), false);
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        matrices_[i] =
            unplaces_[static_cast<std::size_t>(placedBy_[i])] * worldMatrix(static_cast<int>(i), done);
    }
    for (std::size_t s = 0; s < palettes_.size(); ++s) {
        const Model::Skin& skin = model_->skins[s];
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            // Read from the right: the inverse bind matrix takes a vertex from bind space into the
            // joint's space, and the joint's matrix carries it to its posed place. This needs
            // matrices_ complete, hence the separate loop.
            palettes_[s][j] =
                matrices_[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBindMatrices[j];
        }
    }
}

} // namespace engine
