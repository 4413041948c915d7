/*
 * Runs scripted sequences of placing and giving back rectangles against the packer and compares
 * the exact place each request gets. A step that gives back names an earlier step by its index, so
 * the results are kept in step order while a case runs. The expected places pin down shelf
 * heights, the joining of free runs and the reuse of emptied shelves.
 */
#include "internal/ShelfPacker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ShelfPacker;
using Place = ShelfPacker::Place;

// A step places a picture (and checks where it went, or that it did not fit) or gives back the
// place an earlier step got.
struct Step {
    int width = 0;
    int height = 0;
    // Empty means the picture must be refused.
    std::optional<Place> expected;
    // Negative marks a step that places a picture.
    int giveBack = -1; // the index of the step whose place is given back
};

// Leaves giveBack at -1, which is how the loop tells the two kinds of step apart.
Step put(int width, int height, std::optional<Place> expected) {
    return {width, height, expected};
}
Step giveBack(int step) {
    return {0, 0, std::nullopt, step};
}

struct Case {
    std::string name;
    int width;
    int height;
    std::vector<Step> steps;
};

TEST(ShelfPackerTest, PicturesArePlacedInShelvesAndTheirPlacesUsedAgainOnceGivenBack) {
    // In the first case the shelf opened for a height of 10 is 16 tall: the next shelf starts at y
    // 16, and a picture 16 high still fits at x 40, where 64 - 40 = 24 is exactly its width. The
    // place handed out keeps the picture's own height, not the shelf's. Where a run joins the one
    // after it, 20..40, 40..60 and the unused 60..64 make the 44 asked for.
    const std::vector<Case> cases{
        {"nearly one height shares a shelf; what is too wide for it opens the next",
         64,
         64,
         {put(20, 10, Place{0, 0, 20, 10}), put(20, 12, Place{20, 0, 20, 12}),
          put(30, 5, Place{0, 16, 30, 5}), put(24, 16, Place{40, 0, 24, 16})}},
        {"a much shorter picture opens a shelf of its own while there is room",
         64,
         64,
         {put(10, 32, Place{0, 0, 10, 32}), put(10, 4, Place{0, 32, 10, 4})}},
        {"with no room for a shelf it goes into a taller one",
         64,
         40,
         {put(10, 32, Place{0, 0, 10, 32}), put(64, 8, Place{0, 32, 64, 8}),
          put(10, 4, Place{10, 0, 10, 4})}},
        {"runs given back join their neighbours",
         64,
         64,
         {put(20, 10, Place{0, 0, 20, 10}), put(20, 10, Place{20, 0, 20, 10}),
          put(20, 10, Place{40, 0, 20, 10}), giveBack(1), giveBack(0), put(40, 10, Place{0, 0, 40, 10})}},
        {"a run given back joins the one after it too",
         64,
         64,
         {put(20, 10, Place{0, 0, 20, 10}), put(20, 10, Place{20, 0, 20, 10}),
          put(20, 10, Place{40, 0, 20, 10}), giveBack(1), giveBack(2), put(44, 10, Place{20, 0, 44, 10})}},
        {"an emptied shelf at the bottom is given back for any height",
         64,
         32,
         {put(64, 16, Place{0, 0, 64, 16}), put(30, 5, Place{0, 16, 30, 5}), giveBack(1),
          put(64, 16, Place{0, 16, 64, 16})}},
        {"nothing for what is larger than the whole, or empty",
         64,
         64,
         {put(65, 1, std::nullopt), put(1, 65, std::nullopt), put(0, 5, std::nullopt)}},
        {"nothing once full, and room again once given back",
         64,
         64,
         {put(64, 64, Place{0, 0, 64, 64}), put(1, 1, std::nullopt), giveBack(0),
          put(1, 1, Place{0, 0, 1, 1})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no shelf carries over.
        ShelfPacker packer(c.width, c.height);
        std::vector<std::optional<Place>> got;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.giveBack >= 0) {
                // The step named must have got a place, since the optional is dereferenced
                // unchecked.
                packer.release(*got[static_cast<std::size_t>(step.giveBack)]);
                // An empty entry keeps the indices of got equal to those of the steps; without it
                // a later giveBack would reach the wrong place.
                got.emplace_back();
                continue;
            }
            got.push_back(packer.place(step.width, step.height));
            EXPECT_EQ(got.back(), step.expected) << "step " << i;
        }
    }
}

} // namespace
