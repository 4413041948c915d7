#pragma once
// The pairs of colliders that overlap a trigger, step to step. Each step's findings replace the last
// ones, and the difference says which pairs began and which ended; a collider that leaves the world
// ends its pairs at once. Pairs are kept in the order of the colliders' creation, so the events of
// a step come in the same order on every run.

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

struct TriggerPair {
    std::uint64_t low = 0; // creation numbers of the two colliders, lower first
    std::uint64_t high = 0;
    Collider* first = nullptr; // the collider numbered `low`
    Collider* second = nullptr;

    static TriggerPair of(Collider& a, Collider& b);
    bool involves(const Collider& c) const { return first == &c || second == &c; }
    friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
        return a.low != b.low ? a.low < b.low : a.high < b.high;
    }
    friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
        return a.low == b.low && a.high == b.high;
    }
};

class TriggerPairs {
public:
    struct Changes {
        std::vector<TriggerPair> ended;
        std::vector<TriggerPair> began;
    };

    // `found` may hold a pair more than once and in any order.
    Changes replace(std::vector<TriggerPair> found);
    std::vector<TriggerPair> removeAllWith(const Collider& collider);
    bool contains(const TriggerPair& pair) const;
    bool empty() const { return current_.empty(); }

private:
    std::vector<TriggerPair> current_; // sorted, unique
};

} // namespace engine
