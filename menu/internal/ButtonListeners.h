#pragma once
// Click handlers a component adds to buttons of its scene, remembered so that it can take them off
// again when it goes: a handler must never outlive the component it calls.

#include "platform/engine/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Button;
}

class ButtonListeners {
public:
    ButtonListeners() = default;
    ButtonListeners(const ButtonListeners&) = delete;
    ButtonListeners& operator=(const ButtonListeners&) = delete;
    ~ButtonListeners() { removeAll(); }

    // Does nothing when there is no button.
    void add(const engine::Ref<engine::Button>& button, std::function<void()> handler);
    void removeAll();

private:
    std::vector<std::pair<engine::Ref<engine::Button>, int>> added_;
};
