/*
 * Builds scenes from JSON documents, and places single templates into scenes that already exist. A
 * load first gathers the templates and named materials of the file and its includes into one
 * library, then makes the objects depth first, parents before children, and last runs the work
 * that field readers deferred, because a reference may name an object further down the file. Build
 * carries the state shared by these steps: the place and object being read, which error messages
 * and relative paths depend on. Bad input ends the build with an exception; a failed load drops
 * the whole scene, while a failed template is taken out again.
 */
#include "platform/engine/SceneLoader.h"

#include "internal/JsonReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

#include <limits>
#include <set>

namespace engine {

namespace {

// Far beyond the game's scenes (about 1,300 objects, 8 deep), and small enough that a template that
// places itself over and over, or a file nested without end, stops with a message instead of
// exhausting memory or the stack.
constexpr int kMostObjects = 50'000;
constexpr int kDeepestHierarchy = 100;

// Counts the object itself and its ancestors: 0 for null, 1 for a root.
int hierarchyDepth(const SceneObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) {
        ++depth;
    }
    return depth;
}

// Keys outside this list and the registered transform kinds are refused, so a misspelled key is an
// error instead of being silently ignored. "comment" is accepted and not read.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "transform", "components", "children", "set", "template", "comment"};
const std::set<std::string, std::less<>> kSceneKeys = {"scene",     "buildIndex", "includes", "materials",
                                                       "templates", "objects",    "comment"};

} // namespace

// Reading state of one build: the file and place being read, for messages, and the work that waits
// until every object exists.
class SceneLoader::Build : public FieldReader {
public:
    Build(Engine& engine, Scene& scene, std::shared_ptr<const TemplateLibrary> library)
        : engine_(engine), scene_(scene), library_(std::move(library)) {}

    // Makes the object described by def, with all below it, and returns it once it is linked to
    // its parent or, with a null parent, to the scene's roots. templateDepth counts the templates
    // being expanded around def.
    SceneObject& object(const Json& def, const std::string& file, const std::string& pointer,
                        SceneObject* parent, int templateDepth = 0);
    void finish();
    // The first object made; the root of a template being built.
    SceneObject* firstMade() const { return firstMade_; }

    SceneObject* resolvePath(std::string_view path) override;
    void defer(std::function<void()> work) override;
    // Looks in the library of this build, not in scene_.templates(), so a template placed into
    // another scene still finds the templates it was defined alongside.
    Template findTemplate(std::string_view name) override {
        if (!library_ || !library_->find(name)) {
            return Template();
        }
        return Template(std::string(name), library_);
    }
    // The pointer belongs to the library; null means no material of that name.
    const Material* findMaterial(std::string_view name) override {
        return library_ ? library_->findMaterial(name) : nullptr;
    }
    std::string place() const override { return place_; }

    // Gives messages one form, such as "town.json: /objects/3/name: expected a text, got ...". An
    // empty pointer, the document itself, is shown as "/". It does not return, so callers use the
    // checked value straight after.
    [[noreturn]] void failAt(const std::string& file, const std::string& pointer,
                             const std::string& problem) {
        throw SceneFileError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }

private:
    void applyKeys(SceneObject& object, const Json& def, const std::string& file, const std::string& pointer,
                   int templateDepth);
    void readTransform(SceneObject& object, const Json& value, const std::string& file,
                       const std::string& pointer);
    void addComponent(SceneObject& object, const Json& def, const std::string& file,
                      const std::string& pointer);
    void readField(Component& component, const FieldInfo& field, const Json& value, const std::string& file,
                   const std::string& pointer);
    void applyOverrides(SceneObject& root, const Json& set, const std::string& file,
                        const std::string& pointer);

    Engine& engine_;
    Scene& scene_;
    // May be null, so lookups test it first. Sharing it keeps the definitions alive while objects
    // are built from them.
    std::shared_ptr<const TemplateLibrary> library_;
    std::vector<std::function<void()>> deferred_;
    // place_ and self_ describe the read in progress. They are set before control passes to a
    // field or transform reader, which sees them only through place() and resolvePath(), so a new
    // kind of read must set both.
    std::string place_;
    SceneObject* self_ = nullptr;
    SceneObject* firstMade_ = nullptr;
    int made_ = 0;
};

// Resolves a path written in a field. "." and "..", alone or before a slash, start at the object
// being read; other paths start at the roots, so ".Door" is an ordinary name. The scene under
// construction is asked first, because during a load fromDocument still holds it and has not
// returned it to its caller.
SceneObject* SceneLoader::Build::resolvePath(std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    if (path == "." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..") {
        return self_ ? self_->findDescendant(path) : nullptr;
    }
    if (SceneObject* found = scene_.find(path)) {
        return found;
    }
    return engine_.scenes().findObject(path);
}

// Saves place_ and self_ with the work and restores them before running it. By then other objects
// have been read, and without this a relative path would start at the wrong object and a message
// would name the wrong field.
void SceneLoader::Build::defer(std::function<void()> work) {
    deferred_.push_back([this, place = place_, self = self_, work = std::move(work)] {
        place_ = place;
        self_ = self;
        work();
    });
}

void SceneLoader::Build::finish() {
    // Deferred work may defer more (an element list of references); run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Copied, and the list walked by index, because the work may push to deferred_; that can
        // move its elements and would leave a reference or iterator dangling.
        auto work = deferred_[i];
        work();
    }
    deferred_.clear();
}

SceneObject& SceneLoader::Build::object(const Json& def, const std::string& file, const std::string& pointer,
                                        SceneObject* parent, int templateDepth) {
    if (!def.is_object()) {
        failAt(file, pointer, "expected an object, got " + describeJsonType(def));
    }
    for (const auto& [key, value] : def.items()) {
        if (!kObjectKeys.count(key) && !TypeRegistry::global().findTransformKind(key)) {
            failAt(file, pointer,
                   "unknown key \"" + key + "\" (an object has name, tag, active, transform, " +
                       "components, children, template and set)");
        }
    }
    if (def.contains("template")) {
        const Json& name = def["template"];
        if (!name.is_string()) {
            failAt(file, pointer + "/template", "expected a template name, got " + describeJsonType(name));
        }
        const TemplateLibrary::Entry* entry = library_ ? library_->find(name.get<std::string>()) : nullptr;
        if (!entry) {
            failAt(file, pointer + "/template", "no template named " + name.dump());
        }
        // Depths 0 to 32 may each place a template, so a chain of 33 is accepted and the next one
        // fails. A template that contains itself ends here, since children are built depth first.
        if (templateDepth > 32) {
            failAt(file, pointer + "/template",
                   "templates nest too deep (does " + name.dump() + " use itself?)");
        }
        // The template's own definition is built first, with the file and pointer it was written
        // at, so mistakes inside it are reported there and not at the object that uses it.
        SceneObject& made = object(entry->definition, entry->file, entry->pointer, parent, templateDepth + 1);
        // The placing object's keys are then laid over the result: name, tag, active and transform
        // values replace, components and children are added, and "set" changes fields. They are
        // written outside the template, hence the unraised templateDepth.
        applyKeys(made, def, file, pointer, templateDepth);
        return made;
    }
    // Counts real objects only, as the template branch has returned by now. The nesting limit
    // alone would not do: T1 holding two T2, each holding two T3 and so on to T16, makes 65,535
    // objects while nesting just 16 deep.
    if (++made_ > kMostObjects) {
        failAt(file, pointer,
               "more than " + std::to_string(kMostObjects) +
                   " objects once templates are placed (does a template place itself over and over?)");
    }
    // The depth includes ancestors that were there before this build. A parent at level 100 is
    // refused a child, so level 100 is the deepest an object can be.
    if (hierarchyDepth(parent) >= kDeepestHierarchy) {
        failAt(file, pointer, "objects nest more than " + std::to_string(kDeepestHierarchy) + " deep");
    }
    std::string name = "Object";
    if (def.contains("name")) {
        if (!def["name"].is_string()) {
            failAt(file, pointer + "/name", "expected a text, got " + describeJsonType(def["name"]));
        }
        name = def["name"].get<std::string>();
    }
    auto owned = std::make_unique<SceneObject>(engine_, scene_, name);
    SceneObject& made = *owned;
    // Parents are made before their children, so the first object is the root of whatever is being
    // built.
    if (!firstMade_) {
        firstMade_ = &made;
    }
    // Ownership passes to the parent or scene before any key is applied. A failure further on then
    // leaves no object without an owner, and path() in messages can already follow the parents.
    // The made reference stays good, since only the owning pointer moves. A child takes its
    // parent's scene, even if that is not scene_.
    if (parent) {
        made.parent_ = parent;
        made.setSceneRecursive(parent->scene());
        parent->children_.push_back(std::move(owned));
    } else {
        scene_.adoptRoot(std::move(owned));
    }
    made.refreshActivity();
    applyKeys(made, def, file, pointer, templateDepth);
    return made;
}

// Applies the keys def holds and leaves the rest as they are, which lets it run a second time over
// a finished template. The order matters: the name comes first because later messages print the
// path, the transform's kind precedes its values, and "set" comes last so that it can reach
// components and children added here.
void SceneLoader::Build::applyKeys(SceneObject& made, const Json& def, const std::string& file,
                                   const std::string& pointer, int templateDepth) {
    if (def.contains("name")) {
        if (!def["name"].is_string()) {
            failAt(file, pointer + "/name", "expected a text, got " + describeJsonType(def["name"]));
        }
        made.setName(def["name"].get<std::string>());
    }
    if (def.contains("tag")) {
        if (!def["tag"].is_string()) {
            failAt(file, pointer + "/tag", "expected a text, got " + describeJsonType(def["tag"]));
        }
        made.setTag(def["tag"].get<std::string>());
    }
    if (def.contains("active")) {
        if (!def["active"].is_boolean()) {
            failAt(file, pointer + "/active",
                   "expected true or false, got " + describeJsonType(def["active"]));
        }
        made.setActive(def["active"].get<bool>());
    }
    for (const auto& kind : TypeRegistry::global().transformKinds()) {
        if (def.contains(kind.key)) {
            // A transform already of this kind, for instance from a template, is kept and only
            // read into, so values not written again survive. Otherwise it is replaced now, before
            // the "transform" block, so position, rotation and scale are set on the transform the
            // object ends up with.
            if (!kind.matches || !kind.matches(made.transform())) {
                made.replaceTransform(kind.create(made));
            }
            place_ = file + ": " + pointer + "/" + kind.key + " (on \"" + made.path() + "\")";
            self_ = &made;
            kind.read(made.transform(), def[kind.key], *this);
        }
    }
    if (def.contains("transform")) {
        readTransform(made, def["transform"], file, pointer + "/transform");
    }
    if (def.contains("components")) {
        const Json& list = def["components"];
        if (!list.is_array()) {
            failAt(file, pointer + "/components", "expected a list, got " + describeJsonType(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            addComponent(made, list[i], file, pointer + "/components/" + std::to_string(i));
        }
    }
    if (def.contains("children")) {
        const Json& list = def["children"];
        if (!list.is_array()) {
            failAt(file, pointer + "/children", "expected a list, got " + describeJsonType(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Children keep templateDepth, so those written inside a template still count as
            // nested in it.
            object(list[i], file, pointer + "/children/" + std::to_string(i), &made, templateDepth);
        }
    }
    if (def.contains("set")) {
        applyOverrides(made, def["set"], file, pointer + "/set");
    }
}

void SceneLoader::Build::readTransform(SceneObject& made, const Json& value, const std::string& file,
                                       const std::string& pointer) {
    if (!value.is_object()) {
        failAt(file, pointer, "expected an object with position, rotation and scale");
    }
    place_ = file + ": " + pointer + " (on \"" + made.path() + "\")";
    self_ = &made;
    Transform& t = made.transform();
    for (const auto& [key, v] : value.items()) {
        // Renewed for each key, because readVector gets only this reader to report through; a bad
        // number is then placed at ".../transform/position" and not at the whole block.
        place_ = file + ": " + pointer + "/" + key + " (on \"" + made.path() + "\")";
        if (key == "position") {
            t.setLocalPosition(detail::readVector<3>(v, *this));
        } else if (key == "rotation") {
            t.setLocalRotation(math::euler(detail::readVector<3>(v, *this)));
        } else if (key == "scale") {
            t.setLocalScale(detail::readVector<3>(v, *this));
        } else {
            fail("a transform has position, rotation (degrees) and scale, not \"" + key + "\"");
        }
    }
}

// Creates a component, attaches it and reads its remaining keys as fields. An unknown type and a
// known type that create() gives no instance of are reported apart, since the cures differ.
void SceneLoader::Build::addComponent(SceneObject& made, const Json& def, const std::string& file,
                                      const std::string& pointer) {
    if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
        failAt(file, pointer, "a component needs \"type\": the name of its component type");
    }
    std::string type = def["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::global().find(type);
    if (!info) {
        failAt(file, pointer + "/type", "no component type named \"" + type + "\"");
    }
    std::unique_ptr<Component> component = TypeRegistry::global().create(type);
    if (!component) {
        failAt(file, pointer + "/type", type + " cannot be placed from a scene file");
    }
    Component& ref = *component;
    // Attached before its fields are read, because readField asks the component for its object to
    // fill in place_ and self_. ref is taken beforehand, as the owning pointer is given away here.
    made.attach(std::move(component));
    for (const auto& [key, value] : def.items()) {
        if (key == "type") {
            continue;
        }
        // "type" and "enabled" are dealt with ahead of the field lookup, so neither key reaches a
        // component field from this list.
        if (key == "enabled") {
            if (!value.is_boolean()) {
                failAt(file, pointer + "/enabled", "expected true or false, got " + describeJsonType(value));
            }
            ref.setEnabled(value.get<bool>()); // not live yet: no hooks run
            continue;
        }
        const FieldInfo* field = info->findField(key);
        if (!field) {
            // Lists the names the type does accept, so that a misspelled key can be corrected from
            // the message alone.
            std::string known;
            for (const auto& f : info->fields) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            failAt(file, pointer + "/" + key,
                   type + " has no field \"" + key + "\"" +
                       (known.empty() ? "" : " (its fields: " + known + ")"));
        }
        readField(ref, *field, value, file, pointer + "/" + key);
    }
}

// The one way into a component field, used for component definitions and for overrides alike. The
// field's reader may call back into this Build to look up templates and materials or to defer
// work, so place_ and self_ must be set first.
void SceneLoader::Build::readField(Component& component, const FieldInfo& field, const Json& value,
                                   const std::string& file, const std::string& pointer) {
    place_ = file + ": " + pointer + " (" + component.typeName() + " on \"" + component.object().path() +
             "\", field \"" + field.name + "\")";
    self_ = &component.object();
    field.read(component, value, *this);
}

// Changes single fields on root or on objects below it. "Door/Handle:MeshRenderer.mesh" has its
// colon at 11 and its dot at 24, which gives the path "Door/Handle", the type "MeshRenderer" and
// the field "mesh". ":MeshRenderer.mesh" has an empty path and means root itself.
void SceneLoader::Build::applyOverrides(SceneObject& root, const Json& set, const std::string& file,
                                        const std::string& pointer) {
    if (!set.is_object()) {
        failAt(file, pointer, "expected {\"Child/Path:Type.field\": value, ...}");
    }
    for (const auto& [key, value] : set.items()) {
        std::string where = pointer + "/" + key;
        auto colon = key.find(':');
        // Searched from the colon on, so dots in object names on the path are not taken for the
        // one before the field.
        auto dot = key.find('.', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || dot == std::string::npos) {
            failAt(file, where, "an override is written \"Child/Path:Type.field\" (the path may be empty)");
        }
        std::string path = key.substr(0, colon);
        std::string typeName = key.substr(colon + 1, dot - colon - 1);
        std::string fieldName = key.substr(dot + 1);
        SceneObject* target = path.empty() ? &root : root.findDescendant(path);
        if (!target) {
            failAt(file, where, "no object \"" + path + "\" below \"" + root.path() + "\"");
        }
        const TypeInfo* info = TypeRegistry::global().find(typeName);
        Component* component = nullptr;
        for (auto& c : target->components()) {
            // The first match is the one changed when an object has several. An unregistered type
            // matches nothing and ends in the same message as a missing component, so info is not
            // null below the loop.
            if (info && info->isInstance(*c)) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            failAt(file, where, "\"" + target->path() + "\" has no " + typeName + " component");
        }
        const FieldInfo* field = info->findField(fieldName);
        if (!field) {
            failAt(file, where, typeName + " has no field \"" + fieldName + "\"");
        }
        // Relative paths in the value start at the component's own object, not at root.
        readField(*component, *field, value, file, where);
    }
}

namespace {

// Gathers the templates and named materials of a scene file and of the files it includes, and of
// theirs, into one library. A file included twice (two levels that both use the town's pieces) is
// read once.
class LibraryLoad {
public:
    // The scene file counts as being read from the start, so an include that leads back to it is
    // caught as a cycle.
    LibraryLoad(TemplateLibrary& library, const std::filesystem::path& scene) : library_(library) {
        visiting_.insert(std::filesystem::weakly_canonical(scene));
    }

    void read(const std::filesystem::path& file, const Json& doc) {
        // Includes go first, so when a name is defined twice the error is placed in the including
        // file and points to the included one.
        readIncludes(file, doc);
        readMaterials(file, doc);
        readTemplates(file, doc);
    }

private:
    void readIncludes(const std::filesystem::path& file, const Json& doc);
    void readIncluded(const std::filesystem::path& file, const std::string& pointer,
                      const std::filesystem::path& included);
    void readMaterials(const std::filesystem::path& file, const Json& doc);
    void readTemplates(const std::filesystem::path& file, const Json& doc);

    TemplateLibrary& library_;
    std::set<std::filesystem::path> visiting_; // the chain of includes being read
    std::set<std::filesystem::path> read_;     // every included file read so far
};

void LibraryLoad::readIncludes(const std::filesystem::path& file, const Json& doc) {
    if (!doc.contains("includes")) {
        return;
    }
    const Json& includes = doc["includes"];
    if (!includes.is_array()) {
        throw SceneFileError(file.string() + ": /includes: expected a list of file names");
    }
    for (std::size_t i = 0; i < includes.size(); ++i) {
        const std::string pointer = "/includes/" + std::to_string(i);
        if (!includes[i].is_string()) {
            throw SceneFileError(file.string() + ": " + pointer + ": expected a file name");
        }
        // Names are relative to the file that contains them: "parts/doors.json" in
        // "levels/town.json" means "levels/parts/doors.json".
        readIncluded(file, pointer, file.parent_path() / includes[i].get<std::string>());
    }
}

void LibraryLoad::readIncluded(const std::filesystem::path& file, const std::string& pointer,
                               const std::filesystem::path& included) {
    // The canonical form makes different spellings of one path, such as "a/../b.json" and
    // "b.json", count as the same file.
    const std::filesystem::path key = std::filesystem::weakly_canonical(included);
    if (visiting_.count(key)) {
        throw SceneFileError(file.string() + ": " + pointer + ": \"" + included.string() +
                             "\" includes itself");
    }
    // Needed for more than speed: if two files both include a third, reading it again would fail
    // on its own names as already defined.
    if (read_.count(key)) {
        return;
    }
    if (!std::filesystem::exists(included)) {
        throw SceneFileError(file.string() + ": " + pointer + ": no file \"" + included.string() + "\"");
    }
    Json part;
    try {
        part = JsonReader::readFile(included);
    } catch (const SceneFileError& e) {
        // Adds the place of the include, so that the message shows which file asked for the
        // unreadable one.
        throw SceneFileError(file.string() + ": " + pointer + ": " + e.what());
    }
    if (!part.is_object()) {
        throw SceneFileError(included.string() + ": expected an object with \"templates\" or \"materials\"");
    }
    // Refuses "objects" and the other scene keys, so an include adds definitions but cannot place
    // anything.
    for (const auto& [k, v] : part.items()) {
        if (k != "includes" && k != "templates" && k != "materials" && k != "comment") {
            throw SceneFileError(
                included.string() + ": /" + k +
                ": an included file holds only \"includes\", \"materials\" and \"templates\"");
        }
    }
    // In visiting_ only while its own includes and definitions are read, then moved to read_. Left
    // in visiting_, a second, harmless include of the file would be reported as a cycle.
    visiting_.insert(key);
    read(included, part);
    visiting_.erase(key);
    read_.insert(key);
}

void LibraryLoad::readMaterials(const std::filesystem::path& file, const Json& doc) {
    if (!doc.contains("materials")) {
        return;
    }
    const Json& materials = doc["materials"];
    if (!materials.is_object()) {
        throw SceneFileError(file.string() +
                             ": /materials: expected {\"name\": {\"color\": [r, g, b, a]}, ...}");
    }
    for (const auto& [name, definition] : materials.items()) {
        const std::string pointer = "/materials/" + name;
        if (const auto it = library_.materials.find(name); it != library_.materials.end()) {
            throw SceneFileError(file.string() + ": " + pointer + ": a material \"" + name +
                                 "\" is already named in " + it->second.file);
        }
        if (!definition.is_object()) {
            throw SceneFileError(file.string() + ": " + pointer +
                                 ": a named material is written {\"color\": [r, g, b, a]}, with \"name\" "
                                 "when the renderer knows it by another name");
        }
        auto material = std::make_shared<Material>();
        // Set before the definition is read, so a material without a "name" of its own goes by its
        // key.
        material->name = name;
        PlaceReader reader(file.string() + ": " + pointer);
        FieldTraits<Material>::readWrittenOut(definition, *material, reader);
        library_.materials.emplace(name, TemplateLibrary::NamedMaterial{file.string(), std::move(material)});
    }
}

void LibraryLoad::readTemplates(const std::filesystem::path& file, const Json& doc) {
    if (!doc.contains("templates")) {
        return;
    }
    const Json& templates = doc["templates"];
    if (!templates.is_object()) {
        throw SceneFileError(file.string() + ": /templates: expected {\"Name\": {object}, ...}");
    }
    for (const auto& [name, definition] : templates.items()) {
        if (const auto* existing = library_.find(name)) {
            throw SceneFileError(file.string() + ": /templates/" + name + ": a template \"" + name +
                                 "\" is already defined in " + existing->file);
        }
        // Kept as JSON, with its keys unchecked until an object places it. The file and pointer
        // stored here are what those later messages use.
        library_.entries.emplace(name,
                                 TemplateLibrary::Entry{file.string(), "/templates/" + name, definition});
    }
}

} // namespace

Json readJsonFile(const std::filesystem::path& file) {
    return JsonReader::readFile(file);
}

std::unique_ptr<Scene> SceneLoader::load(const std::filesystem::path& file) {
    return fromDocument(JsonReader::readFile(file), file);
}

// The file need not be the source of the text: it names the document in messages, and its folder
// is where includes are looked for.
std::unique_ptr<Scene> SceneLoader::loadText(std::string_view text, const std::filesystem::path& file) {
    return fromDocument(JsonReader::parse(text, file.string()), file);
}

std::unique_ptr<Scene> SceneLoader::fromDocument(const Json& doc, const std::filesystem::path& file) {
    const std::string name = file.string();
    if (!doc.is_object()) {
        throw SceneFileError(name + ": expected a scene object {\"scene\": ..., \"objects\": [...]}");
    }
    for (const auto& [key, value] : doc.items()) {
        if (!kSceneKeys.count(key)) {
            throw SceneFileError(
                name + ": /" + key +
                ": unknown key (a scene has scene, buildIndex, includes, materials, templates and objects)");
        }
    }
    if (!doc.contains("scene") || !doc["scene"].is_string()) {
        throw SceneFileError(name + ": /scene: the scene's name is missing");
    }
    // Stays -1 for a scene that gives no build index.
    int buildIndex = -1;
    if (doc.contains("buildIndex")) {
        const Json& index = doc["buildIndex"];
        // The type is tested before the value is taken, and the range is checked in 64 bits, so
        // 3000000000 is refused instead of being cut down to an int.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
            index.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            throw SceneFileError(name +
                                 ": /buildIndex: expected a build index (a whole number, 0 or more), got " +
                                 describeJsonType(index));
        }
        buildIndex = index.get<int>();
    }
    auto library = std::make_shared<TemplateLibrary>();
    // The library is complete before the first object is made, so objects can use templates and
    // materials from anywhere in the file or its includes.
    LibraryLoad(*library, file).read(file, doc);

    auto scene = std::make_unique<Scene>(doc["scene"].get<std::string>(), buildIndex);
    scene->setTemplates(library);
    if (doc.contains("objects")) {
        if (!doc["objects"].is_array()) {
            throw SceneFileError(name + ": /objects: expected a list of objects");
        }
        // One Build serves the whole list, so the object limit applies to the file as a whole.
        Build build(engine_, *scene, library);
        const Json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            build.object(objects[i], name, "/objects/" + std::to_string(i), nullptr);
        }
        // Runs after the last root is made, so a reference in /objects/0 can name an object in
        // /objects/5.
        build.finish();
    }
    return scene;
}

// Places a template under parent, or among the scene's roots when parent is null. The library
// comes from the template itself, which may have been defined by a different scene. The returned
// object is owned by its parent or scene.
SceneObject& SceneLoader::build(const Template& from, Scene& scene, SceneObject* parent) {
    const TemplateLibrary::Entry* entry = from.library() ? from.library()->find(from.name()) : nullptr;
    if (!entry) {
        throw SceneFileError("no template named \"" + from.name() + "\"");
    }
    Build build(engine_, scene, from.library());
    try {
        SceneObject& made = build.object(entry->definition, entry->file, entry->pointer, parent);
        build.finish();
        return made;
    } catch (...) {
        // The unfinished object is already linked into a scene that outlives this failure, unlike
        // in a load, so it must be taken out before the error goes on. Null means the build failed
        // before making anything.
        if (SceneObject* partial = build.firstMade()) {
            partial->detach(); // never live: goes without hooks
        }
        throw;
    }
}

} // namespace engine
