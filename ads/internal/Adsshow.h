#pragma once
// Sits on a screen and asks for an interstitial each time the screen opens (unless Interstitial is
// off), and optionally for the rectangle banner while it is open (hidden at once when the screen
// closes). No count or cool-down of its own: the controller's rules are the only limits.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class Adsshow : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Adsshow>& type);

    bool RecBanner = false;
    bool Secondarypiror = false;
    // Off for a screen that only carries the rectangle banner (the pause screen: an interstitial at
    // every pause would be more than a player expects).
    bool Interstitial = true;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine delayenable();
};
