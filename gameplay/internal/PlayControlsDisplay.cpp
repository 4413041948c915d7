/*
 * Compares the manager's current screen with the in-game one each frame and sets the canvas to
 * match; without a canvas or manager it changes nothing.
 */
#include "internal/PlayControlsDisplay.h"

#include "gameplay/Game_Manager.h"
#include "platform/ui/Canvas.h"

void PlayControlsDisplay::describe(engine::TypeBuilder<PlayControlsDisplay>&) {}

void PlayControlsDisplay::onFrame() {
    const Game_Manager* manager = Game_Manager::instance.get();
    if (auto* canvas = getComponent<engine::Canvas>(); canvas && manager) {
        canvas->setEnabled(manager->currentScreen == Game_Manager::kInGameScreen);
    }
}
