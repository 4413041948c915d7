/*
 * Packs rectangles into a fixed area by cutting it into full-width shelves stacked from row 0,
 * each with a list of its free runs. A request first tries shelves close to its height, then opens
 * a new shelf, and last accepts any shelf tall enough. Releasing a place puts its run back, and
 * empty shelves at the end of the stack are removed so their rows can be divided anew. The runs of
 * a shelf stay sorted by x and never touch, which the merging in release depends on.
 */
#include "internal/ShelfPacker.h"

#include <algorithm>

namespace engine {

namespace {
// A shelf this much taller than a picture wastes too much of itself on it while there is room for
// a shelf of the picture's own height.
constexpr int kTallestFirst = 2 * ShelfPacker::kRowStep;

// For example, 13 with a step of 8 gives 20 / 8 * 8 = 16, while 16 stays 16.
int roundedUp(int value, int step) {
    return (value + step - 1) / step * step;
}
} // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

std::optional<ShelfPacker::Place> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) {
        return std::nullopt;
    }
    if (auto placed = placeInShelves(width, height, height + kTallestFirst)) {
        return placed;
    }
    if (auto placed = placeInNewShelf(width, height)) {
        return placed;
    }
    return placeInShelves(width, height, height_);
}

std::optional<ShelfPacker::Place> ShelfPacker::placeIn(Shelf& shelf, int width, int height) const {
    const auto run = std::find_if(shelf.free.begin(), shelf.free.end(),
                                  [width](const Run& free) { return free.width >= width; });
    if (run == shelf.free.end()) {
        return std::nullopt;
    }
    const Place placed{run->x, shelf.y, width, height};
    run->x += width;
    run->width -= width;
    // A run used up is removed, so a full shelf has an empty list.
    if (run->width == 0) {
        shelf.free.erase(run);
    }
    return placed;
}

// The first shelf from the top that is tall enough, no taller than `tallest`, and has room.
std::optional<ShelfPacker::Place> ShelfPacker::placeInShelves(int width, int height, int tallest) {
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.height <= tallest) {
            if (auto placed = placeIn(shelf, width, height)) {
                return placed;
            }
        }
    }
    return std::nullopt;
}

std::optional<ShelfPacker::Place> ShelfPacker::placeInNewShelf(int width, int height) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    // The last shelf may get less than the rounded height: with 10 rows left, a height of 9 and a
    // step of 8, it gets 10 rather than 16.
    const int shelfHeight = std::min(roundedUp(height, kRowStep), height_ - top);
    if (shelfHeight < height) {
        return std::nullopt;
    }
    shelves_.push_back(Shelf{top, shelfHeight, {Run{0, width_}}});
    return placeIn(shelves_.back(), width, height);
}

// Expects a place exactly as it was handed out and not yet given back, since only its row is
// looked up.
void ShelfPacker::release(const Place& place) {
    const auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                                    [&place](const Shelf& each) { return each.y == place.y; });
    if (shelf == shelves_.end()) {
        return;
    }
    std::vector<Run>& free = shelf->free;
    auto after = std::find_if(free.begin(), free.end(), [&place](const Run& run) { return run.x > place.x; });
    after = free.insert(after, Run{place.x, place.width});
    // Merging right and then left joins both neighbours: with 0 to 10 and 30 to 50 free, releasing
    // 10 to 30 gives 10 to 50, then 0 to 50.
    if (after + 1 != free.end() && after->x + after->width == (after + 1)->x) {
        after->width += (after + 1)->width;
        free.erase(after + 1);
    }
    if (after != free.begin() && (after - 1)->x + (after - 1)->width == after->x) {
        (after - 1)->width += after->width;
        free.erase(after);
    }
    dropEmptyShelvesAtTheBottom();
}

void ShelfPacker::dropEmptyShelvesAtTheBottom() {
    // One free run of full width means the shelf is empty. Empty shelves higher in the stack keep
    // their height until those after them are gone.
    while (!shelves_.empty() && shelves_.back().free.size() == 1 && shelves_.back().free[0].width == width_) {
        shelves_.pop_back();
    }
}

} // namespace engine
