/*
 * Raises alpha until it reaches 1, then lowers it to 0, where the object switches off.
 */
#include "gameplay/fadeInOut.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

void fadeInOut::onEnable() {
    fadeImage = getComponent<engine::Image>();
    alpha = 1.0f;
}

void fadeInOut::onFrame() {
    // At the default TimeToChange of 1, a full sweep takes 0.5 seconds.
    const float change = 2.0f / TimeToChange * time().deltaTime();
    alpha += fadeBack ? -change : change;
    fadeImage->color = {0.0f, 0.0f, 0.0f, alpha};
    if (alpha >= 1.0f) {
        fadeBack = true;
    }
    if (alpha <= 0.0f) {
        object().setActive(false);
    }
}
