#pragma once
// Santa. On foot he moves with the shared movement model (CharacterLocomotion); his action animator
// centaAnim can freeze it ("saanta attack", "sitting", "nice present talk") and shows walking or
// running in place.
//
// His actions with the gift sack, the cart and the children are operations bound to the HUD's
// buttons; trigger volumes by tag ("Interactable" the sack, "cart", "children", "centa_box" the
// delivery area) decide which buttons show. Every move of the sack is timed by the fade screen: the
// operation starts the fade and a step by name does the swap half a fade later, as the screen clears.
//
// The level chosen in the menu is class-wide: it outlives the scene load that takes the player from
// the menu to the level, where Santa reads it to find his start.

#include "characters/CharacterLocomotion.h"
#include "gameplay/Levels/LevelPlayer.h"
#include "platform/engine/Material.h"
#include "shared/SharedValues.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class MeshRenderer;
} // namespace engine
class fadeInOut;
class level1;

class ThirdPersonCharacter : public CharacterLocomotion,
                             public LevelPlayer,
                             public ThirdPersonCharacterShared {
public:
    static void describe(engine::TypeBuilder<ThirdPersonCharacter>& type);

    static constexpr float kTakeOffGroundCheck = 0.1f;
    static constexpr float kRisingGroundCheck = 0.01f;
    static constexpr float kRunSpeedFactor = 0.8f;
    static constexpr float kWalkSpeedFactor = 0.5f;
    static constexpr float kGiftTalkSeconds = 3.5f;
    static constexpr float kDropSettleSeconds = 0.5f;

    ThirdPersonCharacter() : CharacterLocomotion({kTakeOffGroundCheck, kRisingGroundCheck}) {}

    std::vector<engine::Ref<engine::SceneObject>> SentaPositions;         // per level: where to go
    std::vector<engine::Ref<engine::SceneObject>> SentaPositionParticals; // per level: delivery marker
    engine::Ref<engine::AudioSource> PickUpSound;
    engine::Ref<engine::AudioSource> SetDownSound;
    std::vector<engine::Material> PlayerSelection; // one per costume
    engine::Ref<engine::MeshRenderer> Player;
    engine::Ref<engine::Animator> centaAnim;
    engine::Ref<engine::SceneObject> pick;
    engine::Ref<engine::SceneObject> gifting;
    engine::Ref<engine::SceneObject> Drive;
    engine::Ref<engine::SceneObject> ItemToCartButton;
    engine::Ref<engine::SceneObject> Get_Off;
    engine::Ref<engine::SceneObject> cart;
    engine::Ref<engine::SceneObject> sackinhand;
    engine::Ref<engine::SceneObject> ItemToHandButton;
    engine::Ref<engine::SceneObject> SentaHand;
    engine::Ref<engine::SceneObject> gift;
    engine::Ref<fadeInOut> fadeScreen;
    engine::Ref<engine::Transform> SittingPosition;
    engine::Ref<engine::Transform> getOffPosition;
    engine::Ref<engine::Transform> CartBackPosition;
    engine::Ref<engine::Transform> dropPosition;
    std::vector<engine::Ref<engine::Transform>> PlayerPosition; // per level: Santa's and the cart's start

    bool isSitting = false;
    bool giftInHand = false;
    bool giftInCart = false;
    // Set by the first pick-up of a level that hid its gift marker; cleared when a level starts, so
    // every level's marker goes at its own first pick-up.
    static bool Cntrl;
    engine::Ref<engine::SceneObject> ItemInHand;        // the real sack being handled
    engine::Ref<engine::SceneObject> ChildrenNearSenta; // the child met last with the sack in hand
    engine::Ref<level1> Level1;                         // the goal of the level now on

    void run_in_placeOn();
    void run_in_placeOff();

    void picking();
    void PutItemInCart();
    void PutItemInHand();
    void driving();
    void Geting_Off();
    void GiveGiftOn();
    void dropon();
    void saanta_attack_on();
    void saanta_attack_Off();
    void RestoreTree();
    // Looks up the goal of the level now on (its goal calls this when the level starts).
    void Value() override;
    void SetPlayerMaterial();

    // Back to application start (tests); the values shared with the menu reset with resetSharedValues.
    static void resetClassValues();

protected:
    bool locomotionLocked() const override;
    void showMotion(bool moving) override;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // The swaps, each half a fade after its button.
    void PickTemp();
    void PutItemInCartTemp();
    void PutItemInHandTemp();
    void Droping();
    void GiveGiftOff();
    void GiveGiftOffTemp();
    void RemoveRigidBody();

    void setUpScene();
    void placeAtLevelStart();
    void setCartDriving(bool driving);
    void setOnFoot(bool onFoot);
    void fadeThen(std::string_view step);
    void enterCart();
    void enterChild(engine::SceneObject& child);
    void enterDeliveryArea();
    void sackChangedHands();
    void showCartButtons();
    void showCurrentLevelMarker(std::vector<engine::Ref<engine::SceneObject>>& markers, bool shown);
    void playUnlessPlaying(engine::Ref<engine::AudioSource>& sound);
    void holdSackInHand();
    bool action(std::string_view parameter) const;
    void setAction(std::string_view parameter, bool value);

    // The cart, children and delivery area whose triggers Santa is inside now.
    std::vector<engine::Ref<engine::SceneObject>> triggersInside_;
};
