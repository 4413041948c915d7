/*
 * Finds nodes and clips by exact name in a linear scan, so the first of several equal names wins,
 * and builds a node's local matrix.
 */
#include "platform/model/Model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int Model::findNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const ModelClip* Model::findClip(std::string_view name) const {
    for (const ModelClip& clip : clips) {
        if (clip.name() == name) {
            return &clip;
        }
    }
    return nullptr;
}

glm::mat4 Model::restMatrix(int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    // Points are scaled first, then turned, then moved; another order would scale or turn the
    // translation too.
    return glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
           glm::scale(glm::mat4(1.0f), n.scale);
}

} // namespace engine
