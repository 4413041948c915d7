/*
 * Reads the delay once, before the wait begins, and then destroys the whole scene object that
 * carries the component, not just the component.
 */
#include "internal/Loadingadsoff.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"

void Loadingadsoff::describe(engine::TypeBuilder<Loadingadsoff>&) {}

void Loadingadsoff::onEnable() {
    startRoutine(adsoff());
}

engine::Routine Loadingadsoff::adsoff() {
    const AdController* controller = scenes().findFirst<AdController>();
    const float delay = controller ? controller->delay_in_ADs : AdController::kDefaultDelay;
    co_await engine::wait::seconds(delay);
    object().destroy();
}
