#pragma once
// How the still casters' shadow picture follows its square from one place to the next. When the
// square has moved across the sun's rays by whole texels, with the sun and the depth range as they
// were, the texels both places share are copied over by the move and only the strips the square
// newly covers are drawn; otherwise (or when the strips would cover more than half the picture,
// where drawing it whole costs about as much) the picture is drawn again whole.

#include "internal/ShadowRestore.h"
#include "internal/ShadowSquare.h"

#include <array>

namespace engine {

struct ShadowShift {
    bool whole = true;
    // Texel t of the picture after the move shows what texel t + offset showed before it.
    glm::ivec2 offset{0};
    TexelArea kept;                   // the texels copied, as placed after the move
    std::array<TexelArea, 2> exposed; // the strips to draw (either may be empty), apart from each other

    static ShadowShift between(const ShadowSquare& from, const ShadowSquare& to);
    // The sun's view and projection narrowed to the texels `area` covers, for choosing the casters
    // that can reach them.
    static glm::mat4 narrowedTo(const glm::mat4& sunViewProjection, const TexelArea& area);
};

} // namespace engine
