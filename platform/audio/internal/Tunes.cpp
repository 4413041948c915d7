/*
 * Builds two tunes as plain data, one chord table and one melody table each, and returns them by
 * value for Tune::draw to mix. Chords carry no position of their own: entry 2 * bar covers beats 0
 * and 1 of that bar and the next entry beats 2 and 3, so eight bars need exactly sixteen entries.
 */
#include "internal/Tunes.h"

namespace engine::tunes {

namespace {
// Bass roots.
constexpr Chord kC{48};
constexpr Chord kD{50};
// F, G, E and A lie below the C at 48, which keeps all the roots within 40 to 50.
constexpr Chord kF{41};
constexpr Chord kG{43};
constexpr Chord kEm{40, true};
constexpr Chord kAm{45, true};
} // namespace

Tune menu() {
    Tune tune;
    tune.beatsPerMinute = 120.0f;
    tune.bars = 8;
    // Repeating a chord makes the bass play its fifth on the second half. Bar 6 alone changes in
    // mid-bar, from kAm to kD.
    tune.chords = {kG, kG, kEm, kEm, kC, kC, kD, kD, kG, kG, kC, kC, kAm, kD, kG, kG};
    // Each bar's lengths add up to four beats, as in bar 0: 1 + 0.5 + 0.5 + 1 + 1.
    tune.melody = {
        {0, 0, 1, 71},       {0, 1, 0.5f, 74},    {0, 1.5f, 0.5f, 79}, {0, 2, 1, 78}, {0, 3, 1, 74},
        {1, 0, 1.5f, 76},    {1, 1.5f, 0.5f, 79}, {1, 2, 1, 83},       {1, 3, 1, 81}, {2, 0, 1, 79},
        {2, 1, 0.5f, 76},    {2, 1.5f, 0.5f, 72}, {2, 2, 1, 76},       {2, 3, 1, 79}, {3, 0, 2, 78},
        {3, 2, 0.5f, 76},    {3, 2.5f, 0.5f, 78}, {3, 3, 1, 81},       {4, 0, 1, 83}, {4, 1, 0.5f, 81},
        {4, 1.5f, 0.5f, 79}, {4, 2, 1, 74},       {4, 3, 1, 79},       {5, 0, 1, 76}, {5, 1, 0.5f, 79},
        {5, 1.5f, 0.5f, 84}, {5, 2, 1.5f, 83},    {5, 3.5f, 0.5f, 81}, {6, 0, 1, 81}, {6, 1, 1, 76},
        {6, 2, 1, 78},       {6, 3, 1, 81},       {7, 0, 3, 79},       {7, 3, 1, 74},
    };
    return tune;
}

Tune level() {
    Tune tune;
    tune.beatsPerMinute = 128.0f;
    tune.bars = 8;
    // Thirty-two beats at 128 a minute make a loop of 15 seconds.
    tune.chords = {kC, kC, kF, kF, kG, kG, kC, kC, kAm, kAm, kF, kF, kG, kG, kC, kC};
    tune.melody = {
        {0, 0, 0.5f, 76},    {0, 0.5f, 0.5f, 79}, {0, 1, 0.5f, 84},    {0, 1.5f, 0.5f, 79},
        {0, 2, 1, 76},       {0, 3, 1, 79},       {1, 0, 0.5f, 77},    {1, 0.5f, 0.5f, 81},
        {1, 1, 1, 84},       {1, 2, 0.5f, 81},    {1, 2.5f, 0.5f, 77}, {1, 3, 1, 81},
        {2, 0, 1, 79},       {2, 1, 0.5f, 83},    {2, 1.5f, 0.5f, 86}, {2, 2, 1, 83},
        {2, 3, 0.5f, 81},    {2, 3.5f, 0.5f, 79}, {3, 0, 1.5f, 76},    {3, 1.5f, 0.5f, 74},
        {3, 2, 2, 72},       {4, 0, 0.5f, 81},    {4, 0.5f, 0.5f, 84}, {4, 1, 1, 88},
        {4, 2, 0.5f, 84},    {4, 2.5f, 0.5f, 81}, {4, 3, 1, 76},       {5, 0, 0.5f, 77},
        {5, 0.5f, 0.5f, 81}, {5, 1, 1, 84},       {5, 2, 1, 81},       {5, 3, 1, 77},
        {6, 0, 1, 74},       {6, 1, 0.5f, 79},    {6, 1.5f, 0.5f, 83}, {6, 2, 1, 86},
        {6, 3, 1, 83},       {7, 0, 3, 84},       {7, 3, 1, 79},
    };
    return tune;
}

} // namespace engine::tunes
