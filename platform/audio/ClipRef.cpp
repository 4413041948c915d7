/*
 * Gives clip handles access to their samples and a form in scene data, where a clip is stored as
 * its name and looked up in the shared library on reading.
 */
#include "platform/audio/ClipRef.h"

#include "internal/ClipLibrary.h"

#include <stdexcept>

namespace engine {

ClipRef::ClipRef(AudioClip ready) : clip_(std::make_shared<const SharedClip>(std::move(ready))) {}

const AudioClip& ClipRef::operator*() const {
    if (!clip_) {
        throwMissingReference(typeid(AudioClip));
    }
    return clip_->clip();
}

void FieldTraits<ClipRef>::read(const Json& value, ClipRef& out, FieldReader& reader) {
    if (value.is_null()) {
        out = ClipRef();
        return;
    }
    if (!value.is_string()) {
        reader.fail("expected a clip name or null, got " + describeJsonType(value));
    }
    ClipLibrary& library = ClipLibrary::shared();
    try {
        out = library.find(value.get<std::string>());
    } catch (const std::runtime_error& unreadable) {
        // A clip file that cannot be read is reported as a failure of this field, with the clip's
        // name.
        reader.fail(std::string("audio clip ") + value.dump() + ": " + unreadable.what());
    }
    if (!out) {
        reader.fail("no audio clip named " + value.dump() + " (the clips: " + library.namesText() + ")");
    }
}

Json FieldTraits<ClipRef>::write(const ClipRef& value) {
    // A clip made in code is also written by name, which reads back only if the library knows that
    // name.
    return value ? Json(value.name()) : Json(nullptr);
}

} // namespace engine
