#pragma once
// A one-dimensional blend of clips along a float parameter (idle at 0, walk at 0.5, run at 1 over
// "Forward"): the parameter, held within the first and last point, is shared between the two points
// around it by distance, so at most two clips play and their weights add up to 1.

#include <string>
#include <vector>

namespace engine {

struct BlendTree {
    struct Point {
        std::string clip;
        float at = 0.0f;
    };

    int parameter = -1;        // a float parameter of the controller
    std::vector<Point> points; // at least two, by rising `at`

    // One weight per point.
    std::vector<float> weights(float value) const;
};

} // namespace engine
