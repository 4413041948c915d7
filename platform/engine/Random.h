#pragma once
// Seeded random source. Headless runs are deterministic for a given seed.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

    void reseed(std::uint64_t seed) { generator_.seed(seed); }

    // Uniform in [min, max]: both ends can come up.
    float range(float min, float max);
    // Uniform integer in [min, max).
    int range(int min, int maxExclusive);

private:
    std::mt19937_64 generator_;
};

} // namespace engine
