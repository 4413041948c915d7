#include "platform/model/ModelPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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
    for (const Model::Skin& skin : model_->skins) {
        palettes_.emplace_back(skin.joints.size(), glm::mat4(1.0f));
    }
    if (root_ >= 0) {
        glm::mat4 rest = model_->restMatrix(root_);
        for (int p = model_->nodes[static_cast<std::size_t>(root_)].parent; p >= 0;
             p = model_->nodes[static_cast<std::size_t>(p)].parent) {
            rest = model_->restMatrix(p) * rest;
        }
        unplaceRoot_ = glm::inverse(rest);
        collectMeshNodes(root_);
    } else {
        for (int r : model_->roots) {
            collectMeshNodes(r);
        }
    }
    setRest();
    finish();
}

void ModelPose::collectMeshNodes(int node) {
    const Model::Node& n = model_->nodes[static_cast<std::size_t>(node)];
    if (n.mesh >= 0) {
        meshNodes_.push_back(node);
    }
    for (int child : n.children) {
        collectMeshNodes(child);
    }
}

void ModelPose::setRest() {
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const Model::Node& node = model_->nodes[i];
        locals_[i] = {node.translation, node.rotation, node.scale};
    }
}

void ModelPose::applyLayer(std::span<const ClipPlay> plays, std::vector<std::string_view>& missing) {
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
            const Vec3 value = blend.translation / blend.translationWeight;
            local.translation = glm::mix(local.translation, value, std::min(blend.translationWeight, 1.0f));
        }
        if (blend.rotationWeight > 0.0f) {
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

void ModelPose::finish() {
    std::vector<bool> done(locals_.size(), false);
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        matrices_[i] = unplaceRoot_ * worldMatrix(static_cast<int>(i), done);
    }
    for (std::size_t s = 0; s < palettes_.size(); ++s) {
        const Model::Skin& skin = model_->skins[s];
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            palettes_[s][j] =
                matrices_[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBindMatrices[j];
        }
    }
}

} // namespace engine
