#pragma once
// Builds scenes and templates from scene files (JSON):
//
//   {"scene": "Gameplay", "buildIndex": 1,
//    "includes": ["parts/houses.json"],            files of templates and materials, relative to
//                                                  this file; each is read once however often named
//    "materials": {"snow": {"color": [r,g,b,a]}},  named materials (see Material.h)
//    "templates": {"House": {object}},
//    "objects": [{object}, ...]}
//
//   object: {"name": "Door", "tag": "Untagged", "active": true,
//            "transform": {"position": [x,y,z], "rotation": [x,y,z] (degrees), "scale": [x,y,z]},
//            "components": [{"type": "Game_Manager", "enabled": true, "Timer": 120, ...}],
//            "children": [{object}, ...],
//            "template": "House",                  start from a template, then apply the keys here
//            "set": {"Child/Path:Type.field": value}}  override fields inside the template's objects
//
// References are object paths (see FieldReader). Anything wrong (bad JSON, unknown type, unknown
// field, template or material, wrong value type, dangling path) stops the load with SceneFileError
// naming the file, the place in it (a JSON pointer) and the problem; nothing of a broken file ever
// runs. scenes/README.md says how to write a scene.

#include "platform/engine/Json.h"
#include "platform/engine/Template.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Scene;
class SceneObject;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // A new scene whose objects are built and wired but not yet live.
    std::unique_ptr<Scene> load(const std::filesystem::path& file);
    // The same from a file's text; `file` names it in messages, and its includes are found beside it.
    std::unique_ptr<Scene> loadText(std::string_view text, const std::filesystem::path& file);
    // Builds a template's objects into `scene` (under `parent` when given); not yet live.
    SceneObject& build(const Template& from, Scene& scene, SceneObject* parent);

private:
    class Build;
    std::unique_ptr<Scene> fromDocument(const Json& doc, const std::filesystem::path& file);
    Engine& engine_;
};

// Reads a JSON file, reporting a syntax error with its line and column, refusing a file that is too
// large, nested too deep or holds a key twice in one object. Throws SceneFileError.
Json readJsonFile(const std::filesystem::path& file);

} // namespace engine
