#pragma once
// The one way the renderer makes a 2D texture: pixels in (rows packed tight), wrapped and filtered
// as asked, with mipmaps made when asked: for 8-bit RGBA pixels on the processor (PictureMips), for
// others by the driver. (The software renderer compiles a program of its own the first time it makes
// mipmaps, which held the first frame that showed a picture or a textured model for some 50-70 ms.)
// Needs a current OpenGL context.

#include "platform/model/Model.h"

namespace engine {

struct TexturePixels {
    int width = 0;
    int height = 0;
    unsigned internalFormat = 0; // as glTexImage2D takes them
    unsigned format = 0;
    unsigned type = 0;
    const void* data = nullptr; // nothing: left undefined, to be drawn into
};

struct TextureSampling {
    Model::Wrap wrapS = Model::Wrap::ClampToEdge;
    Model::Wrap wrapT = Model::Wrap::ClampToEdge;
    bool smooth = true;   // linear filtering, else nearest
    bool mipmaps = false; // minified through mipmaps
};

class GlTexture {
public:
    // Returns the new texture's name; no texture is left bound.
    static unsigned make(const TexturePixels& pixels, const TextureSampling& sampling);
};

} // namespace engine
