#pragma once
// A handle to a shared audio clip, or to none. In a scene file a clip field holds the clip's name
// ("coin") or null; an unknown name stops the load, naming the place and the clips there are.

#include "platform/audio/SharedClip.h"
#include "platform/engine/FieldTraits.h"

#include <memory>
#include <string>

namespace engine {

class ClipRef {
public:
    ClipRef() = default;
    ClipRef(std::nullptr_t) {}
    explicit ClipRef(std::shared_ptr<const SharedClip> clip) : clip_(std::move(clip)) {}
    // A clip made in code, shared by whoever holds a copy of this.
    explicit ClipRef(AudioClip ready);

    explicit operator bool() const { return clip_ != nullptr; }
    // The clip's name, or an empty text for none.
    std::string name() const { return clip_ ? clip_->name() : std::string(); }
    // Seconds at a pitch of 1 (0 for none), known without making the samples.
    double length() const { return clip_ ? clip_->length() : 0.0; }

    // The samples, made on first use. Throws MissingReferenceError when there is no clip.
    const AudioClip& operator*() const;
    const AudioClip* operator->() const { return &**this; }

    friend bool operator==(const ClipRef& a, const ClipRef& b) { return a.clip_ == b.clip_; }

private:
    std::shared_ptr<const SharedClip> clip_;
};

template <> struct FieldTraits<ClipRef> {
    static void read(const Json& value, ClipRef& out, FieldReader& reader);
    static Json write(const ClipRef& value);
};

} // namespace engine
