/*
 * Reads a material either by name from the reader's table or from an object written in place.
 * Writing produces the full object, not a table name, so the result can be read without the table.
 */
#include "platform/engine/Material.h"

namespace engine {

void FieldTraits<Material>::read(const Json& value, Material& out, FieldReader& reader) {
    if (!value.is_string()) {
        readWrittenOut(value, out, reader);
        return;
    }
    const std::string name = value.get<std::string>();
    // The lookup happens immediately, so the table must be filled before fields that use it are
    // read.
    const Material* named = reader.findMaterial(name);
    if (!named) {
        reader.fail("no material named \"" + name +
                    "\" (name it in the \"materials\" table of this scene or of a file it includes)");
    }
    // A copy, so later changes to this field leave the table's entry alone.
    out = *named;
}

void FieldTraits<Material>::readWrittenOut(const Json& value, Material& out, FieldReader& reader) {
    if (!value.is_object()) {
        reader.fail("expected a material's name or {\"name\": ..., \"color\": [r, g, b, a]}, got " +
                    describeJsonType(value));
    }
    // Parts that are absent keep what `out` already held, so a caller can preset a name or rely on
    // the defaults.
    for (const auto& [key, v] : value.items()) {
        if (key == "name") {
            FieldTraits<std::string>::read(v, out.name, reader);
        } else if (key == "color") {
            out.color = detail::readVector<4>(v, reader);
        } else if (key == "emission") {
            out.emission = detail::readVector<3>(v, reader);
        } else {
            reader.fail("a material has a name, a color and an emission, not \"" + key + "\"");
        }
    }
}

Json FieldTraits<Material>::write(const Material& value) {
    return Json{{"name", value.name},
                {"color", detail::writeVector<4>(value.color)},
                {"emission", detail::writeVector<3>(value.emission)}};
}

} // namespace engine
