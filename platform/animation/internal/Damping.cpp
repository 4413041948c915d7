#include "internal/Damping.h"

#include <cmath>

namespace engine {

float dampTowards(float current, float target, float& velocity, float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) {
        velocity = 0.0f;
        return target;
    }
    if (deltaTime <= 0.0f) {
        return current;
    }
    // Around the target, x'' = -omega^2 x - 2 omega x', whose exact solution over t is
    // x(t) = (x0 + (v0 + omega x0) t) e^(-omega t). With omega = 2 / dampTime a step from rest is 60%
    // done after dampTime and 98% after three times that.
    const double omega = 2.0 / dampTime;
    const double t = deltaTime;
    const double offset = double(current) - double(target);
    const double slope = double(velocity) + omega * offset;
    const double decay = std::exp(-omega * t);
    velocity = static_cast<float>((double(velocity) - omega * slope * t) * decay);
    return static_cast<float>(double(target) + (offset + slope * t) * decay);
}

} // namespace engine
