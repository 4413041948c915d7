#pragma once
// Plays one intro scene: walks Jack and his mother from waypoint to waypoint every frame, runs the
// begging-and-refusal moment as two timed stop sequences, types the captions, and, after the fade,
// hands over to the level manager. The six intro classes differ only in their script.

#include "TimeLines/internal/IntroScript.h"
#include "internal/follow_script.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/TextGraphic.h"

#include <string>
#include <vector>

class IntroDirector : public engine::Component {
public:
    template <class T> static void describeDirector(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, TargetsForBoy);
        SE_FIELD(type, TargetsForWomen);
        SE_FIELD(type, giftshop);
        SE_FIELD(type, Boy);
        SE_FIELD(type, Women);
        SE_FIELD(type, cameraFollowScript);
        SE_FIELD(type, TimeLineDiscription);
        SE_FIELD(type, speed);
        SE_FIELD(type, isPointing);
        SE_FIELD(type, isWomenPointing);
        SE_FIELD(type, BoyPosition);
        SE_FIELD(type, WomenPosition);
        SE_OP(type, DeactivateTimeLine);
    }

    std::vector<engine::Ref<engine::Transform>> TargetsForBoy;
    std::vector<engine::Ref<engine::Transform>> TargetsForWomen;
    engine::Ref<engine::Transform> giftshop;
    engine::Ref<engine::Transform> Boy;
    engine::Ref<engine::Transform> Women;
    engine::Ref<follow_script> cameraFollowScript;
    engine::Ref<engine::TextGraphic> TimeLineDiscription;
    float speed = 1.0f;
    engine::Ref<engine::Animator> BoyAnim;
    engine::Ref<engine::Animator> WomenAnim;
    bool isPointing = false;
    bool isWomenPointing = false;
    int BoyPosition = 0;
    int WomenPosition = 0;

    // The end of the intro: the level manager starts the level. Invoked by name after the fade.
    void DeactivateTimeLine();

    const IntroScript& script() const { return script_; }

protected:
    explicit IntroDirector(const IntroScript& script) : script_(script) {}

    void onStart() override;
    void onFrame() override;

private:
    struct Walker {
        engine::Ref<engine::Transform>& body;
        std::vector<engine::Ref<engine::Transform>>& waypoints;
        engine::Ref<engine::Animator>& animator;
        int& state;
        bool& stopStarted;
        const IntroScript::Route& route;
        bool isBoy;
    };
    Walker boy();
    Walker woman();

    void showCaption(const std::string& text);
    void step(Walker walker);
    void arrive(Walker walker, const IntroScript::RouteState& state);
    void face(engine::Transform& body, const engine::Transform& point);
    void setBool(engine::Ref<engine::Animator>& animator, const std::string& name, bool value);
    engine::Routine boyStopSequence();
    engine::Routine womanStopSequence();
    void runStep(engine::Ref<engine::Animator>& animator, const IntroScript::Step& step);

    static constexpr float kSameSpot = 1e-3f; // metres: closer than this, a point gives no heading

    const IntroScript& script_;
};
