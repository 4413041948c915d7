#pragma once
// The full-screen black overlay: switched on, it is black at once and clears in half of
// TimeToChange, then switches its own object off.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {
class Image;
}

class fadeInOut : public engine::Component {
public:
    static void describe(engine::TypeBuilder<fadeInOut>& type) { describeFade(type); }

    engine::Ref<engine::Image> fadeImage;
    float TimeToChange = 1.0f;
    float alpha = 0.0f;
    bool fadeBack = false;

protected:
    template <class T> static void describeFade(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, TimeToChange);
        SE_FIELD(type, alpha);
        SE_FIELD(type, fadeBack);
    }

    void onEnable() override;
    void onFrame() override;
};
