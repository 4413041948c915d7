/*
 * Turns trigger contacts and button presses into moves of one sack between ground, hand, cart and
 * child. A trigger records what Santa met and shows the matching buttons; the button's operation
 * checks its preconditions, starts the fade and queues a step by name, and that step moves the
 * sack and updates giftInHand and giftInCart. The steps that move the sack to or from the hand
 * then call sackChangedHands, which handles the triggers Santa already stands in as if he had just
 * met them. Driving hands control from this component and its user control to the cart's two
 * components, and getting off hands it back.
 */
#include "characters/ThirdPersonCharacter.h"

#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/children.h"
#include "gameplay/Levels/level1.h"
#include "gameplay/Levels/moving_script.h"
#include "gameplay/fadeInOut.h"
#include "internal/ThirdPersonUserControl.h"
#include "internal/centaCartController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "shared/SharedValues.h"

namespace {

constexpr char kSackTag[] = "Interactable";
constexpr char kCartTag[] = "cart";
// Differs from kCartTag by its capital letter: this is looked up as an object's name, the other is
// compared as a tag.
constexpr char kCartSpot[] = "Cart"; // under a level's start: where its cart waits
constexpr char kChildTag[] = "children";
constexpr char kDeliveryTag[] = "centa_box";

// Action animator parameters.
constexpr char kIdle[] = "idle";
constexpr char kRun[] = "run";
constexpr char kAttack[] = "saanta attack";
constexpr char kSitting[] = "sitting";
constexpr char kPresentTalk[] = "nice present talk";
constexpr char kGift[] = "gift";
constexpr char kWalkInPlace[] = "walk in place";
constexpr char kRunInPlace[] = "run in place";
// These two are float parameters, while the others above are bools. kSack is 1 with the sack in
// hand and 0 without; kCartLoad has the same text as kCartTag but is used on the animator.
constexpr char kSack[] = "sack";
constexpr char kCartLoad[] = "cart";

// Under `parent`, exactly at its origin and turned as it is.
void seat(engine::SceneObject& item, engine::Transform& parent) {
    // Position and rotation are reset to the parent's own; no scale is set here.
    item.setParent(&parent.object(), false);
    item.transform().setLocalPosition(engine::Vec3(0.0f));
    item.transform().setLocalRotation(engine::math::identity());
}

// An object without a Rigidbody is left alone. Kinematic bodies ignore gravity and contacts, which
// is what keeps a sack in place on the cart or at rest on the ground.
void setKinematic(engine::SceneObject& item, bool kinematic) {
    if (auto* body = item.getComponent<engine::Rigidbody>()) {
        body->setKinematic(kinematic);
    }
}

// The level as the manager counts it, used for the markers; placeAtLevelStart goes by Level_Number
// instead. Game_Manager::instance must be set before this is called.
int currentLevel() {
    return Game_Manager::instance->currentLevel;
}

} // namespace

bool ThirdPersonCharacter::Cntrl = false;

void ThirdPersonCharacter::describe(engine::TypeBuilder<ThirdPersonCharacter>& type) {
    describeTuning(type);
    describeRuntime(type);
    SE_FIELD(type, SentaPositions);
    SE_FIELD(type, SentaPositionParticals);
    SE_FIELD(type, PickUpSound);
    SE_FIELD(type, SetDownSound);
    SE_FIELD(type, PlayerSelection);
    SE_FIELD(type, Player);
    SE_FIELD(type, centaAnim);
    SE_FIELD(type, pick);
    SE_FIELD(type, gifting);
    SE_FIELD(type, Drive);
    SE_FIELD(type, ItemToCartButton);
    SE_FIELD(type, Get_Off);
    SE_FIELD(type, cart);
    SE_FIELD(type, sackinhand);
    SE_FIELD(type, ItemToHandButton);
    SE_FIELD(type, SentaHand);
    SE_FIELD(type, gift);
    SE_FIELD(type, fadeScreen);
    SE_FIELD(type, SittingPosition);
    SE_FIELD(type, getOffPosition);
    SE_FIELD(type, CartBackPosition);
    SE_FIELD(type, dropPosition);
    SE_FIELD(type, PlayerPosition);
    SE_FIELD(type, isSitting);
    SE_FIELD(type, giftInHand);
    SE_FIELD(type, giftInCart);
    SE_FIELD(type, ItemInHand);
    SE_FIELD(type, ChildrenNearSenta);
    SE_FIELD(type, Level1);
    SE_OP(type, run_in_placeOn);
    SE_OP(type, run_in_placeOff);
    SE_OP(type, picking);
    SE_OP(type, PutItemInCart);
    SE_OP(type, PutItemInHand);
    SE_OP(type, driving);
    SE_OP(type, Geting_Off);
    SE_OP(type, GiveGiftOn);
    SE_OP(type, dropon);
    SE_OP(type, saanta_attack_on);
    SE_OP(type, saanta_attack_Off);
    SE_OP(type, RestoreTree);
    SE_OP(type, Value);
    SE_OP(type, SetPlayerMaterial);
    // The seven operations from here down are passed by name to fadeThen or invokeLater, so
    // renaming one means changing its string there too.
    SE_OP(type, PickTemp);
    SE_OP(type, PutItemInCartTemp);
    SE_OP(type, PutItemInHandTemp);
    SE_OP(type, Droping);
    SE_OP(type, GiveGiftOff);
    SE_OP(type, GiveGiftOffTemp);
    SE_OP(type, RemoveRigidBody);
}

void ThirdPersonCharacter::resetClassValues() {
    Cntrl = false;
}

bool ThirdPersonCharacter::action(std::string_view parameter) const {
    return centaAnim->getBool(parameter);
}

void ThirdPersonCharacter::setAction(std::string_view parameter, bool value) {
    centaAnim->setBool(parameter, value);
}

// ---- Locomotion ----------------------------------------------------------------------------------

bool ThirdPersonCharacter::locomotionLocked() const {
    // Any one of the three is enough. saanta_attack_Off, Geting_Off and GiveGiftOffTemp lower them
    // again; a path that skips its closing operation would leave Santa frozen.
    return action(kAttack) || action(kSitting) || action(kPresentTalk);
}

void ThirdPersonCharacter::showMotion(bool moving) {
    if (moving) {
        // An attack keeps its own pose: the walk flag goes down and idle stays as it is, so the
        // two animations do not compete.
        if (action(kAttack)) {
            setAction(kWalkInPlace, false);
        } else {
            setAction(kIdle, false);
            setAction(kWalkInPlace, true);
        }
        return;
    }
    // Standing still ends both in-place animations, but idle returns only outside an attack, since
    // picking and GiveGiftOn take idle as the sign that Santa is free to act.
    setAction(kWalkInPlace, false);
    setAction(kRunInPlace, false);
    if (!action(kAttack)) {
        setAction(kIdle, true);
    }
}

void ThirdPersonCharacter::run_in_placeOn() {
    if (action(kSitting) && action(kAttack)) {
        return;
    }
    setAction(kIdle, false);
    setAction(kGift, false);
    setAction(kAttack, false);
    setAction(kRunInPlace, true);
    // 0.8 against the 0.5 that run_in_placeOff sets, a factor 1.6 times as large.
    m_MoveSpeedMultiplier = kRunSpeedFactor;
}

void ThirdPersonCharacter::run_in_placeOff() {
    setAction(kIdle, true);
    setAction(kRunInPlace, false);
    m_MoveSpeedMultiplier = kWalkSpeedFactor;
}

// ---- Level start ---------------------------------------------------------------------------------

void ThirdPersonCharacter::onStart() {
    CharacterLocomotion::onStart();
    setUpScene();
}

// Puts the scene into its on-foot state. The fade screen, the buttons and the cart are used
// without a null test, so the scene must assign them.
void ThirdPersonCharacter::setUpScene() {
    Cntrl = false;
    fadeScreen->object().setActive(false);
    // The list holds addresses so that the member references themselves are used. Among them, gift
    // is the present shown while Santa talks to a child, hidden here until GiveGiftOn.
    for (auto* button : {&pick, &Get_Off, &Drive, &gifting, &gift}) {
        (*button)->setActive(false);
    }
    // The cart's input and movement stay off until driving, or the cart would answer the controls
    // while Santa walks.
    setCartDriving(false);
    placeAtLevelStart();
    SetPlayerMaterial();
}

// A level's start may say where the cart waits (a child named "Cart": a few steps up the street,
// where the play camera's first view shows it clear of the thumbs' buttons, and off the way to the
// sack). Without one the cart keeps the place beside Santa that the scene gives it. Two bodies set
// down on one point would throw each other apart.
void ThirdPersonCharacter::placeAtLevelStart() {
    engine::Transform* start = engine::refAt(PlayerPosition, Level_Number);
    // With no start for this level, Santa and the cart both stay where the scene put them.
    if (!start) {
        return;
    }
    engine::Transform& cartPose = cart->transform();
    // Must be taken before Santa moves. With Santa at x 1 and the cart at x 3 the offset is 2, and
    // a start at x 10 puts the cart at x 12; measured after the move, the sum would just give the
    // cart its old place back.
    const engine::Vec3 cartOffset = cartPose.position() - transform().position();
    transform().setPosition(start->position());
    // A named spot also turns the cart, while the fallback changes its position and keeps its
    // rotation.
    if (const engine::SceneObject* spot = start->object().findChild(kCartSpot)) {
        cartPose.setPositionAndRotation(spot->transform().position(), spot->transform().rotation());
    } else {
        cartPose.setPosition(start->position() + cartOffset);
    }
}

void ThirdPersonCharacter::SetPlayerMaterial() {
    const int costume = SettingMenuShared::PlayerCounter;
    // An index outside the list keeps the material the renderer already has: with four costumes, 0
    // to 3 are accepted. The size is cast to int so that a negative counter is compared as a
    // signed number.
    if (costume >= 0 && costume < static_cast<int>(PlayerSelection.size())) {
        Player->material = PlayerSelection[static_cast<std::size_t>(costume)];
    }
}

void ThirdPersonCharacter::Value() {
    // If the scenes hold no goal, Level1 ends up empty, and picking then skips the gift marker.
    Level1 = scenes().findFirst<level1>();
}

// ---- Triggers ------------------------------------------------------------------------------------

void ThirdPersonCharacter::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& met = other.object();
    if (met.compareTag(kCartTag) || met.compareTag(kChildTag) || met.compareTag(kDeliveryTag)) {
        // Erasing first keeps each object in the list once, however often it is entered; a
        // repeated entry moves it to the end. The sack is left out of the list, because
        // sackChangedHands has nothing to do for it.
        std::erase(triggersInside_, &met);
        triggersInside_.emplace_back(&met);
    }
    if (met.compareTag(kSackTag)) {
        // The sack is noted at the touch, before any button, because picking works on ItemInHand.
        // With a sack already carried or loaded the touch is ignored, so ItemInHand is not
        // overwritten.
        if (!giftInCart && !giftInHand) {
            ItemInHand = met;
            pick->setActive(true);
        }
    } else if (met.compareTag(kCartTag)) {
        enterCart();
    } else if (met.compareTag(kChildTag)) {
        enterChild(met);
    } else if (met.compareTag(kDeliveryTag)) {
        enterDeliveryArea();
    }
}

void ThirdPersonCharacter::enterCart() {
    if (isSitting) {
        return;
    }
    // Tests the animator's value, not giftInHand. The exact comparison works because
    // holdSackInHand stores exactly 1. After a drop the value stays 1 until RemoveRigidBody runs,
    // half a second after giftInHand went false, so the load button can show in that time;
    // PutItemInCart has its own test for it.
    if (centaAnim->getFloat(kSack) == 1.0f) {
        ItemToCartButton->setActive(true);
        Drive->setActive(false);
        return;
    }
    if (giftInCart) {
        ItemToHandButton->setActive(true);
    }
    ItemToCartButton->setActive(false);
    Drive->setActive(true);
}

void ThirdPersonCharacter::enterChild(engine::SceneObject& child) {
    auto* marker = child.getComponent<children>();
    // Empty hands, an object without the children component and a child already served all end
    // here, leaving ChildrenNearSenta and the button as they were.
    if (!giftInHand || !marker || marker->isGiftGiven) {
        return;
    }
    // Set before the button shows, since GiveGiftOn reads which child is meant from here.
    ChildrenNearSenta = child;
    gifting->setActive(true);
}

void ThirdPersonCharacter::enterDeliveryArea() {
    // Arriving without the sack changes nothing, so the delivery marker stays lit and the child
    // stays hidden.
    if (!giftInHand) {
        return;
    }
    showCurrentLevelMarker(SentaPositionParticals, false);
    Game_Manager& manager = *Game_Manager::instance;
    manager.OnFadeScreen();
    if (engine::SceneObject* child = manager.GetCurrentMainCharacter()) {
        // Showing the child also moves the goal marker, which points at the house until this child
        // is active.
        child->setActive(true);
    }
    // The controls wait until the child has walked to its place.
    if (auto* walk = scenes().findFirst<moving_script>(); walk && !walk->reachedTarget) {
        manager.OffCanvas(false);
    }
}

void ThirdPersonCharacter::onTriggerExit(engine::Collider& other) {
    engine::SceneObject& left = other.object();
    std::erase_if(triggersInside_, [&left](const engine::Ref<engine::SceneObject>& inside) {
        // Entries whose object no longer exists are swept out along with the one just left.
        return !inside || inside.get() == &left;
    });
    if (left.compareTag(kSackTag)) {
        pick->setActive(false);
    } else if (left.compareTag(kCartTag)) {
        ItemToCartButton->setActive(false);
        ItemToHandButton->setActive(false);
        Drive->setActive(false);
    } else if (left.compareTag(kChildTag)) {
        gifting->setActive(false);
    } else if (left.compareTag(kDeliveryTag)) {
        // Shown again on leaving whatever Santa carries, because enterDeliveryArea hides it again
        // when he comes back with the sack.
        showCurrentLevelMarker(SentaPositionParticals, true);
    }
}

// The buttons and the delivery follow where Santa stands and what he holds, however the sack came to
// his hand or left it: a change inside a trigger counts as meeting that trigger again.
void ThirdPersonCharacter::sackChangedHands() {
    // The loop walks a copy: the handlers switch objects on and off, and a trigger callback raised
    // by that could change triggersInside_ and invalidate the iteration.
    const std::vector<engine::Ref<engine::SceneObject>> inside = triggersInside_;
    for (const engine::Ref<engine::SceneObject>& trigger : inside) {
        engine::SceneObject* met = trigger.get();
        // A trigger switched off while Santa stood in it may still be listed, so it is skipped
        // here, not treated as met.
        if (!met || !met->activeInHierarchy()) {
            continue;
        }
        if (met->compareTag(kCartTag)) {
            showCartButtons();
        } else if (met->compareTag(kChildTag)) {
            enterChild(*met);
        } else if (met->compareTag(kDeliveryTag)) {
            enterDeliveryArea();
        }
    }
}

// At the cart on foot: load the sack when it is in hand, else drive, and take it when it is on the
// cart.
void ThirdPersonCharacter::showCartButtons() {
    if (isSitting) {
        return;
    }
    // All three buttons get a definite state, so one left on from before goes off. With the sack
    // on the cart and empty hands, Drive and ItemToHandButton show; with the sack in hand, only
    // ItemToCartButton does.
    ItemToCartButton->setActive(giftInHand);
    Drive->setActive(!giftInHand);
    ItemToHandButton->setActive(!giftInHand && giftInCart);
}

void ThirdPersonCharacter::showCurrentLevelMarker(std::vector<engine::Ref<engine::SceneObject>>& markers,
                                                  bool shown) {
    // A level without an entry in the list has no marker, and nothing happens.
    if (engine::SceneObject* marker = engine::refAt(markers, currentLevel())) {
        marker->setActive(shown);
    }
}

// ---- The sack ------------------------------------------------------------------------------------

void ThirdPersonCharacter::fadeThen(std::string_view step) {
    // The step must be an operation registered in describe. For the four sack moves, giftInHand
    // and giftInCart still describe the old state until the step runs, so code called in between
    // must not take the move as done.
    fadeScreen->object().setActive(true);
    invokeLater(step, fadeScreen->TimeToChange * k_Half);
}

void ThirdPersonCharacter::playUnlessPlaying(engine::Ref<engine::AudioSource>& sound) {
    // A press while the sound still plays does not start it over.
    if (!sound->isPlaying()) {
        sound->play();
    }
}

void ThirdPersonCharacter::picking() {
    // Nothing to pick while another action plays, or with no sack met.
    if (!action(kIdle) || !ItemInHand) {
        return;
    }
    fadeThen("PickTemp");
    if (level1* goal = Level1.get()) {
        engine::SceneObject* marker = goal->Gift_Particle.get();
        // Cntrl goes up only when a marker was really hidden, and from then on later pick-ups in
        // the level leave the marker alone.
        if (marker && marker->activeInHierarchy() && !Cntrl) {
            marker->setActive(false);
            Cntrl = true;
        }
    }
    Game_Manager::instance->ItemPicked();
    showCurrentLevelMarker(SentaPositions, true);
    playUnlessPlaying(PickUpSound);
}

// sackinhand is a separate object shown in the hand in place of the real sack, which both callers
// hide right after. The value must be exactly 1 for the test in enterCart.
void ThirdPersonCharacter::holdSackInHand() {
    sackinhand->setActive(true);
    centaAnim->setFloat(kSack, 1.0f);
}

void ThirdPersonCharacter::PickTemp() {
    holdSackInHand();
    if (engine::SceneObject* sack = ItemInHand.get()) {
        sack->setActive(false);
        // The hidden sack goes under the hand, so it travels with Santa until it is set down.
        sack->setParent(&*SentaHand, true);
    }
    pick->setActive(false);
    // The flag must be up before sackChangedHands, which reads it: in the other order, Santa
    // picking up inside the delivery area would count as empty-handed and no child would come.
    giftInHand = true;
    sackChangedHands();
}

void ThirdPersonCharacter::PutItemInCart() {
    // A button left over from a sack since dropped must not take the sack lying on the ground.
    if (!giftInHand) {
        return;
    }
    fadeThen("PutItemInCartTemp");
    // The buttons change at the press, the flags at the swap. When the swap comes,
    // sackChangedHands sets the buttons again if Santa is still at the cart.
    ItemToCartButton->setActive(false);
    ItemToHandButton->setActive(true);
    Drive->setActive(true);
    playUnlessPlaying(SetDownSound);
}

void ThirdPersonCharacter::PutItemInCartTemp() {
    giftInHand = false;
    giftInCart = true;
    centaAnim->setFloat(kSack, 0.0f);
    sackinhand->setActive(false);
    if (engine::SceneObject* sack = ItemInHand.get()) {
        sack->setActive(true);
        // Being a child of CartBackPosition is how PutItemInHand finds the sack again, as
        // ItemInHand is emptied below.
        seat(*sack, *CartBackPosition);
        // Without this, gravity and bumps would pull the sack off its place while the cart drives.
        setKinematic(*sack, true);
    }
    ItemInHand.reset();
    sackChangedHands();
}

void ThirdPersonCharacter::PutItemInHand() {
    // Until the sack has reached the cart there is nothing on it to take.
    engine::Transform& back = *CartBackPosition;
    // Any child counts as the loaded sack and the first one is taken, so CartBackPosition must
    // have no children of its own in the scene.
    if (back.childCount() == 0) {
        return;
    }
    // Restores the reference that PutItemInCartTemp cleared, so the queued step knows which sack
    // to move.
    ItemInHand = back.child(0).object();
    fadeThen("PutItemInHandTemp");
    ItemToCartButton->setActive(true);
    ItemToHandButton->setActive(false);
    Drive->setActive(false);
    playUnlessPlaying(PickUpSound);
}

void ThirdPersonCharacter::PutItemInHandTemp() {
    giftInHand = true;
    giftInCart = false;
    holdSackInHand();
    if (engine::SceneObject* sack = ItemInHand.get()) {
        sack->setActive(false);
        seat(*sack, SentaHand->transform());
    }
    sackChangedHands();
}

void ThirdPersonCharacter::dropon() {
    // Only a carried sack can be dropped.
    if (!giftInHand) {
        return;
    }
    // The marker shown by picking goes at the press, before the sack reaches the ground.
    showCurrentLevelMarker(SentaPositions, false);
    fadeThen("Droping");
}

void ThirdPersonCharacter::Droping() {
    sackinhand->setActive(false);
    engine::SceneObject* sack = ItemInHand.get();
    if (sack) {
        sack->setActive(true);
    }
    centaAnim->setFloat(kCartLoad, 0.0f);
    pick->setActive(true);
    gifting->setActive(false);
    if (sack) {
        // Placed first and released second, so the fall begins at the drop position and not at the
        // hand.
        seat(*sack, *dropPosition);
        setKinematic(*sack, false);
    }
    giftInHand = false;
    // Gives the sack half a second to fall and settle before it is frozen. ItemInHand has to stay
    // set until then, because RemoveRigidBody reaches the sack through it.
    invokeLater("RemoveRigidBody", kDropSettleSeconds);
    playUnlessPlaying(SetDownSound);
    sackChangedHands();
}

void ThirdPersonCharacter::RemoveRigidBody() {
    if (engine::SceneObject* sack = ItemInHand.get()) {
        // The body is kept and made kinematic, which ends the fall where the sack lies. Moving it
        // to the scene root then frees it from dropPosition, so it stays behind when that moves.
        setKinematic(*sack, true);
        sack->setParent(nullptr, true);
    }
    ItemInHand.reset();
    centaAnim->setFloat(kSack, 0.0f);
}

// ---- The cart ------------------------------------------------------------------------------------

void ThirdPersonCharacter::setCartDriving(bool driving) {
    // Both components must exist on the cart; their pointers are used untested.
    cart->getComponent<centaCartController>()->setEnabled(driving);
    cart->getComponent<centaCartCharacter>()->setEnabled(driving);
}

void ThirdPersonCharacter::setOnFoot(bool onFoot) {
    getComponent<ThirdPersonUserControl>()->setEnabled(onFoot);
    // This switches off the component itself too. Geting_Off, called from its button while Santa
    // rides, switches it on again.
    setEnabled(onFoot);
}

void ThirdPersonCharacter::driving() {
    setAction(kIdle, false);
    setAction(kSitting, true);
    Get_Off->setActive(true);
    Drive->setActive(false);
    // As a child of the seat, Santa is carried along by the cart without moving on his own.
    seat(object(), *SittingPosition);
    m_Rigidbody->setUseGravity(false);
    // With his own body still dynamic and his capsule on, Santa would be pulled off the seat or
    // push against the cart he sits in.
    m_Rigidbody->setKinematic(true);
    m_Capsule->setEnabled(false);
    isSitting = true;
    setCartDriving(true);
    // The cart's body has to be dynamic to be driven; Geting_Off makes it kinematic again, so it
    // stands still while he walks.
    cart->getComponent<engine::Rigidbody>()->setKinematic(false);
    setOnFoot(false);
    ItemToHandButton->setActive(false);
}

void ThirdPersonCharacter::Geting_Off() {
    setAction(kIdle, true);
    setAction(kSitting, false);
    // Seated at getOffPosition to take its place and facing, then released to the scene root
    // further down. Without that release the cart's later moves would drag him along.
    seat(object(), *getOffPosition);
    m_Capsule->setEnabled(true);
    cart->getComponent<engine::Rigidbody>()->setKinematic(true);
    object().setParent(nullptr, true);
    // Gravity and dynamics return after he has been placed beside the cart, so physics starts from
    // there and not from the seat.
    m_Rigidbody->setUseGravity(true);
    m_Rigidbody->setKinematic(false);
    Get_Off->setActive(false);
    isSitting = false;
    setCartDriving(false);
    setOnFoot(true);
    ItemToHandButton->setActive(giftInCart);
}

// ---- The gift ------------------------------------------------------------------------------------

void ThirdPersonCharacter::GiveGiftOn() {
    // Only standing idle, only to a child met with the sack, and only while the level can be won.
    if (!action(kIdle) || !ChildrenNearSenta || Game_Manager::instance->countdownRanOut()) {
        return;
    }
    // Lowering idle also makes a second press fail the test above, so one gift is not given twice
    // during the talk.
    setAction(kIdle, false);
    setAction(kPresentTalk, true);
    sackinhand->setActive(false);
    if (engine::SceneObject* sack = ItemInHand.get()) {
        sack->setActive(false);
    }
    gift->setActive(true);
    gifting->setActive(false);
    giftInHand = false;
    // The component is used untested because enterChild stores only objects that have it. Once
    // set, enterChild passes this child over.
    ChildrenNearSenta->getComponent<children>()->isGiftGiven = true;
    // The talk lasts 3.5 seconds, then GiveGiftOff starts a fade, and half a fade later
    // GiveGiftOffTemp ends the scene.
    invokeLater("GiveGiftOff", kGiftTalkSeconds);
    Game_Manager& manager = *Game_Manager::instance;
    manager.GiftGiven();
    manager.showScreen(Game_Manager::kNoScreen);
}

void ThirdPersonCharacter::GiveGiftOff() {
    fadeThen("GiveGiftOffTemp");
}

void ThirdPersonCharacter::GiveGiftOffTemp() {
    // The animator is put back before the early return below, so a missing sack or child cannot
    // leave Santa locked in the talk.
    centaAnim->setFloat(kSack, 0.0f);
    setAction(kIdle, true);
    setAction(kPresentTalk, false);
    gift->setActive(false);
    engine::SceneObject* sack = ItemInHand.get();
    engine::SceneObject* child = ChildrenNearSenta.get();
    if (!sack || !child || child->childCount() == 0) {
        return;
    }
    sack->setActive(true);
    // The last child in the child's hierarchy is where the sack goes: with four children, index 3.
    // Adding another one after it in the scene would move the sack there.
    seat(*sack, child->child(child->childCount() - 1).transform());
    if (auto* volume = sack->getComponent<engine::BoxCollider>()) {
        // With its box off, the delivered sack no longer meets Santa's trigger test through it, so
        // it is not offered for picking.
        volume->setEnabled(false);
    }
}

// ---- Others --------------------------------------------------------------------------------------

void ThirdPersonCharacter::saanta_attack_on() {
    // With idle down, picking and GiveGiftOn refuse to start until saanta_attack_Off raises it
    // again.
    setAction(kIdle, false);
    setAction(kRun, false);
    setAction(kAttack, true);
}

void ThirdPersonCharacter::saanta_attack_Off() {
    setAction(kAttack, false);
    setAction(kIdle, true);
}

// Reports to the manager through the same call as a delivered gift, without touching the sack or
// the animator.
void ThirdPersonCharacter::RestoreTree() {
    Game_Manager::instance->GiftGiven();
}
