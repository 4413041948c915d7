#pragma once
// What the consent form looks like and how the player answers it: a night-blue window over a shaded
// screen, above every canvas of the game and kept across scene loads, with a short text and three
// buttons. "Consent" agrees to every purpose, "Do not consent" to none; "Manage options" turns the
// window to one switch per purpose (all off at first) with "Confirm choices" and "Back".
//
// One view serves every form of the consent service: a form's load prepares it (hidden), a show
// puts it up until the player answers. Objects, from the root "ConsentForm":
// Panel/Main/{Message, Consent, DoNotConsent, ManageOptions},
// Panel/Options/{<purpose id>/Switch, Confirm, Back}.

#include "platform/ads/ConsentAnswer.h"
#include "platform/engine/Ref.h"

#include <functional>

namespace engine {

class Engine;
class SceneObject;

class ConsentFormView {
public:
    using Answered = std::function<void(const ConsentAnswer&)>;

    explicit ConsentFormView(Engine& engine) : engine_(engine) {}

    // Makes the form's objects, hidden, unless they are there already.
    void prepare();
    // Shows the form, on its first page with every switch off, until the player answers; then hides
    // it and runs `answered` once.
    void show(Answered answered);

private:
    void showOptions(bool options);
    void flip(const ConsentPurpose& purpose);
    void answer(const ConsentAnswer& answer);

    Engine& engine_;
    Ref<SceneObject> root_;
    ConsentAnswer choices_;
    Answered answered_;
};

} // namespace engine
