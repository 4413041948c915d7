/*
 * Compares the trigger overlaps just found with those kept from before, to tell which began and
 * which ended. Both replace and contains rely on the kept list being sorted.
 */
#include "platform/physics/TriggerPairs.h"

#include "platform/physics/Collider.h"

#include <algorithm>
#include <iterator>

namespace engine {

TriggerPair TriggerPair::of(Collider& a, Collider& b) {
    const std::uint64_t idA = a.creationNumber();
    const std::uint64_t idB = b.creationNumber();
    // Either argument order gives the same pair: creation numbers 7 and 3 become low 3, high 7.
    return idA < idB ? TriggerPair{idA, idB, &a, &b} : TriggerPair{idB, idA, &b, &a};
}

TriggerPairs::Changes TriggerPairs::replace(std::vector<TriggerPair> found) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    Changes changes;
    // With pairs A and B kept and B and C found, A has ended and C has begun.
    std::set_difference(current_.begin(), current_.end(), found.begin(), found.end(),
                        std::back_inserter(changes.ended));
    std::set_difference(found.begin(), found.end(), current_.begin(), current_.end(),
                        std::back_inserter(changes.began));
    current_ = std::move(found);
    return changes;
}

std::vector<TriggerPair> TriggerPairs::removeAllWith(const Collider& collider) {
    std::vector<TriggerPair> removed;
    std::copy_if(current_.begin(), current_.end(), std::back_inserter(removed),
                 [&](const TriggerPair& p) { return p.involves(collider); });
    // Erasing keeps the order of the rest, so the list stays sorted.
    std::erase_if(current_, [&](const TriggerPair& p) { return p.involves(collider); });
    return removed;
}

bool TriggerPairs::contains(const TriggerPair& pair) const {
    return std::binary_search(current_.begin(), current_.end(), pair);
}

} // namespace engine
