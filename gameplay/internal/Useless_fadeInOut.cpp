/*
 * Restarts the inherited fade from almost clear, rising first.
 */
#include "internal/Useless_fadeInOut.h"

#include "platform/ui/Image.h"

void Useless_fadeInOut::onEnable() {
    fadeImage = getComponent<engine::Image>();
    alpha = 0.01f;
    // A finished run leaves this true, which would make the next one fall straight to 0.
    fadeBack = false;
}
