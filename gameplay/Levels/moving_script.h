#pragma once
// The level's child: switched on when Santa brings the sack, it walks straight to its spot (facing
// as placed), idles there and gives the controls back, and cheers when the level is won.

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class moving_script : public engine::Component {
public:
    static void describe(engine::TypeBuilder<moving_script>& type);

    engine::Ref<engine::Animator> banim;
    float speed = 1.0f;
    engine::Ref<engine::Transform> target1;
    bool reachedTarget = false;

    void PlayWinAnimation();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void arrive();
};
