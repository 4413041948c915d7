#pragma once
// What one frame cost the driver: how many draw calls it made and how many triangles they drew
// (instances counted one by one), for --stats.

#include <cstdint>

namespace engine {

struct DrawCounts {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    void add(std::int64_t trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
};

} // namespace engine
