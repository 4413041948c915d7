#pragma once
// Removes its scene object the ad controller's delay_in_ADs seconds after it is switched on, in step
// with the wait before the ad shows. The loading notice carries it. Without a controller it waits
// the controller's default delay. A later change of the delay does not touch a wait already running.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class Loadingadsoff : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Loadingadsoff>& type);

protected:
    void onEnable() override;

private:
    engine::Routine adsoff();
};
