#pragma once
// Reads a glTF 2.0 binary file (.glb) into a Model in the game's axes: glTF is right-handed, the
// game left-handed, so x is mirrored (positions, normals, translations, rotations, matrices) and
// every triangle's winding is turned back. Anything the game cannot use stops the read with
// SceneFileError naming the file, the place in it and the problem; file conventions are in
// platform/model/README.md.

#include "platform/model/Model.h"

#include <filesystem>
#include <string>

namespace engine {

class ModelFileReader {
public:
    // Most joints one skin may have: the renderer's bone palette.
    static constexpr std::size_t kMaxJoints = 64;

    // `source` is the name scenes give the file; `file` where it is.
    static Model load(const std::filesystem::path& file, std::string source);
};

} // namespace engine
