#pragma once
// What a field needs while it reads its value from a scene file or a QA script: where it is (for
// messages), how to turn an object path into an object or a name into a template or a material,
// and a way to finish work once every object of the file exists (references may point forward).

#include "platform/engine/Json.h"
#include "platform/engine/Template.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class SceneObject;
struct Material;

class FieldReader {
public:
    virtual ~FieldReader() = default;

    // Object paths: "A/B/C" from the scene root, "." for the object carrying the field, "./X" below
    // it, "../X" beside it. Returns null when nothing is there.
    virtual SceneObject* resolvePath(std::string_view path) = 0;
    // Runs `work` once all objects of the file exist (at once when they already do).
    virtual void defer(std::function<void()> work) = 0;
    // An invalid Template when there is none by that name.
    virtual Template findTemplate(std::string_view name) = 0;
    // A material the file names in its "materials" table; null when there is none by that name.
    virtual const Material* findMaterial(std::string_view name) = 0;

    // Where the value being read stands, for messages: file, place in it, and field.
    virtual std::string place() const = 0;
    [[noreturn]] void fail(const std::string& problem) const;
};

// A reader for values that stand outside any scene (an animator's controller file, an entry of a
// materials table): it knows only its place for messages; paths, templates and materials find none.
class PlaceReader : public FieldReader {
public:
    explicit PlaceReader(std::string place) : place_(std::move(place)) {}
    SceneObject* resolvePath(std::string_view) override { return nullptr; }
    void defer(std::function<void()> work) override { work(); }
    Template findTemplate(std::string_view) override { return Template(); }
    const Material* findMaterial(std::string_view) override { return nullptr; }
    std::string place() const override { return place_; }

private:
    std::string place_;
};

std::string describeJsonType(const Json& value);

} // namespace engine
