#pragma once
// What the consent form looks like and how the player answers it: a night-blue window over a shaded
// screen, above every canvas of the game and kept across scene loads, with a short text and three
// buttons. "Consent" agrees to every purpose, "Do not consent" to none; "Manage options" turns the
// window to one switch per purpose (all off at first) with "Confirm choices" and "Back".
//
// Objects, from the root "ConsentForm": Panel/Main/{Message, Consent, DoNotConsent, ManageOptions},
// Panel/Options/{<purpose id>/Switch, Confirm, Back}.

#include "platform/ads/ConsentAnswer.h"

#include <functional>

namespace engine {

class Engine;
class SceneObject;

class ConsentFormView {
public:
    using Answered = std::function<void(const ConsentAnswer&)>;

    // `answered` runs once, at the player's first answer; the caller removes the form then.
    static SceneObject& open(Engine& engine, Answered answered);
};

} // namespace engine
