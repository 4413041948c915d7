#pragma once
// The textures of models on the graphics card, decoded (ModelPictures) and uploaded the first time a
// material draws with them, with the sampler's wrap and filter modes. Their sRGB values are display
// values, the space the scenes' colours and the shading are in, so they are sampled as they are
// (filtering and mipmaps average display values: on our flat palette pictures only the cells'
// borders differ, and the software renderer is spared a conversion per pixel). A picture that cannot be
// decoded is drawn white and reported once. Needs a current OpenGL context.

#include "internal/ModelPictures.h"
#include "platform/model/Model.h"

#include <map>
#include <utility>

namespace engine {

class Log;

class ModelTextures {
public:
    ModelTextures(Log& log, ModelPictures& pictures) : log_(log), pictures_(pictures) {}
    ~ModelTextures();
    ModelTextures(const ModelTextures&) = delete;
    ModelTextures& operator=(const ModelTextures&) = delete;

    // The texture's name on the card; 0 when it cannot be drawn.
    unsigned texture(const Model& model, int index);

private:
    unsigned upload(const Model& model, int index);

    Log& log_;
    ModelPictures& pictures_;
    std::map<std::pair<const Model*, int>, unsigned> textures_;
};

} // namespace engine
