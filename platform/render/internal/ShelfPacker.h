#pragma once
// Places pictures side by side in rows ("shelves") of one larger picture, and takes them back, so that
// many small pictures share one texture. A shelf is as tall as the first picture that opened it,
// rounded up to kRowStep so that pictures of nearly one height share it; a picture goes into the
// lowest shelf tall enough (and not much taller) with a free run as wide, else into a new shelf below
// the last, else into any shelf tall enough. Runs given back join their neighbours, and emptied shelves
// at the bottom are given back too. Nothing when the picture does not fit anywhere.

#include <optional>
#include <vector>

namespace engine {

class ShelfPacker {
public:
    static constexpr int kRowStep = 8;

    struct Place {
        int x = 0;
        int y = 0; // from the top
        int width = 0;
        int height = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    ShelfPacker(int width, int height);

    std::optional<Place> place(int width, int height);
    // `place` must be one that place() returned and not yet given back.
    void release(const Place& place);

private:
    struct Run {
        int x = 0;
        int width = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        std::vector<Run> free; // by x, never touching
    };

    std::optional<Place> placeIn(Shelf& shelf, int width, int height) const;
    std::optional<Place> placeInShelves(int width, int height, int tallest);
    std::optional<Place> placeInNewShelf(int width, int height);
    void dropEmptyShelvesAtTheBottom();

    int width_;
    int height_;
    std::vector<Shelf> shelves_; // from the top down
};

} // namespace engine
