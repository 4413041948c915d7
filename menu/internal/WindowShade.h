#pragma once
// Dims the menu behind an open window and takes the taps meant for it, so that only the window reads
// and answers while it is open: the shade is shown exactly while one of its windows is. Sits on an
// object that stays active while those windows may open (their container), since a hidden object
// runs nothing of its own; the shade is drawn just before the windows, so it lies between them and
// the rest.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

class WindowShade : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WindowShade>& type);

    engine::Ref<engine::SceneObject> shade;
    std::vector<engine::Ref<engine::SceneObject>> windows;

protected:
    void onLateFrame() override;
};
