// Santa's actions with the sack, the cart and the children, and what the level start sets up.

#include "tests/characters/SantaFixture.h"

#include "gameplay/Levels/children.h"
#include "gameplay/Levels/level1.h"
#include "gameplay/Levels/moving_script.h"
#include "menu/SettingMenu.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Text.h"

using namespace charactertest;

namespace {

// The sack stands at z 8 and its trigger, 2.5 deep, starts at z 6.75, so z 7 is within reach.
// Santa's capsule ends at 7.35, short of the sack's solid box at 7.7.
const engine::Vec3 kAtSack{0, 0, 7};
// The cart waits at x 20 with a trigger 6 wide, from 17 to 23. Here Santa is inside it but clear
// of the cart's body, which begins at 19.4.
const engine::Vec3 kAtCart{18, 0, 0};
// Inside the delivery area, which spans x -22 to -18, and close enough for the child: it stops at
// -22 with a trigger reaching -20.75, and Santa's capsule reaches back to -20.85.
const engine::Vec3 kInDelivery{-20.5f, 0, 0};

class SantaActionsTest : public SantaFixture {
protected:
    engine::Rigidbody& sackBody() { return *sack->getComponent<engine::Rigidbody>(); }
    // Reads the fade's own flag rather than shown(), because bringing the child out switches the
    // whole UI off while the fade is still on.
    bool fading() { return object("UI/Fade").activeSelf(); }
    // Needs the sack at its starting place. A failing ASSERT leaves only this helper; the calling
    // test runs on.
    void pickUpSack() {
        teleport(kAtSack);
        santa->picking();
        afterSwap();
        ASSERT_TRUE(santa->giftInHand);
    }
    void loadSackOntoCart() {
        teleport(kAtCart);
        santa->PutItemInCart();
        afterSwap();
    }
};

TEST_F(SantaActionsTest, TheLevelStartPlacesSantaAndTheCartAndDressesSanta) {
    struct Case {
        int level;
        int costume;
        engine::Vec3 santaAt;
        engine::Vec3 cartAt; // where the level's start says, or kept beside Santa
        float cartTurn;      // degrees about the vertical
        const char* material;
    };
    // Costume 2 is the zero-based index of "blue" among red, green and blue; 3 lies past the end
    // and -1 before the start, and both leave the scene's material. Level 1 has its root at z 40
    // and the cart's place at (3, 0, 5) within it, hence (3, 0, 45). Level 0's start holds no
    // place for the cart, so it stays at x 20.
    for (Case c :
         {Case{1, 2, {0, 0, 40}, {3, 0, 45}, 30, "blue"}, Case{2, 3, {0, 0, 0}, {20, 0, 0}, 0, "scene"},
          Case{0, -1, {0, 0, 0}, {20, 0, 0}, 0, "scene"}}) {
        SCOPED_TRACE(c.level);
        // Both statics are set before startLevel, so that the freshly loaded objects find them
        // when they start.
        ThirdPersonCharacter::Level_Number = c.level;
        SettingMenu::PlayerCounter = c.costume;
        // The scene has levels 0 and 1 only, so the case for level 2 starts the last of them with
        // Level_Number set past the end.
        startLevel(std::min(c.level, 1));
        EXPECT_LT(glm::distance(at("Santa").position(), c.santaAt), 0.01f);
        EXPECT_LT(glm::distance(at("Cart").position(), c.cartAt), 0.01f);
        const engine::Vec3 cartFacing = engine::math::euler({0, c.cartTurn, 0}) * engine::math::kForward;
        EXPECT_LT(glm::distance(at("Cart").forward(), cartFacing), 0.01f);
        EXPECT_EQ(component<engine::MeshRenderer>("Santa/Body").material.name, c.material);
        for (const char* hidden : {"HUD/Pick", "HUD/Gifting", "HUD/Drive", "Santa/Gift", "UI/Fade"}) {
            EXPECT_FALSE(shown(hidden)) << hidden;
        }
        EXPECT_FALSE(component<centaCartController>("Cart").enabled());
        EXPECT_FALSE(cart->enabled());
    }
}

TEST_F(SantaActionsTest, PickingUpTheSackSwapsItIntoTheHandHalfAFadeLater) {
    startLevel();
    EXPECT_EQ(santa->Level1.get(), &component<level1>("L/0")) << "the level's goal told Santa it is on";
    teleport(kAtSack);
    EXPECT_TRUE(shown("HUD/Pick"));
    EXPECT_EQ(santa->ItemInHand.get(), sack);

    // Clearing "idle" by hand makes the actions animator look busy, without waiting for a real
    // action to play.
    actions().setBool("idle", false);
    santa->picking();
    EXPECT_FALSE(fading()) << "nothing while another action plays";
    actions().setBool("idle", true);
    santa->picking();
    EXPECT_TRUE(fading());
    EXPECT_EQ(component<engine::Text>("UI/Objective").text, "bring 0");
    EXPECT_TRUE(shown("L/0/GoHere"));
    EXPECT_FALSE(shown("L/0/GiftMarker"));
    // The fade takes 1 s, so the swap is due at 0.5 s; the checks at 0.45 and 0.45 + 0.1 = 0.55
    // lie just on either side of it.
    seconds(0.45);
    EXPECT_FALSE(santa->giftInHand) << "the swap waits for half the fade";
    seconds(0.1);
    EXPECT_TRUE(santa->giftInHand);
    // In the hand the real sack is parented but switched off, and the separate SackInHand object
    // is what shows.
    EXPECT_TRUE(shown("Santa/SackInHand"));
    EXPECT_FALSE(object("Santa/Hand/Sack").activeSelf());
    EXPECT_EQ(actions().getFloat("sack"), 1.0f);
    EXPECT_FALSE(shown("HUD/Pick"));
}

TEST_F(SantaActionsTest, TheFirstPickUpOfEveryLevelHidesItsGiftMarker) {
    startLevel();
    pickUpSack();
    EXPECT_FALSE(shown("L/0/GiftMarker"));
    startLevel(); // the level played again, or the next one
    EXPECT_TRUE(shown("L/0/GiftMarker"));
    pickUpSack();
    EXPECT_FALSE(shown("L/0/GiftMarker")) << "no marker over the empty spot";
}

TEST_F(SantaActionsTest, TheCartOffersLoadingWhileCarryingAndDrivingOtherwise) {
    startLevel();
    teleport(kAtCart);
    EXPECT_TRUE(shown("HUD/Drive"));
    EXPECT_FALSE(shown("HUD/ToCart"));
    EXPECT_FALSE(shown("HUD/ToHand"));

    pickUpSack();
    teleport(kAtCart);
    EXPECT_TRUE(shown("HUD/ToCart"));
    EXPECT_FALSE(shown("HUD/Drive"));
    // The buttons switch at the call itself, while the sack changes place only at the swap.
    santa->PutItemInCart();
    EXPECT_FALSE(shown("HUD/ToCart"));
    EXPECT_TRUE(shown("HUD/ToHand"));
    EXPECT_TRUE(shown("HUD/Drive"));
    afterSwap();
    EXPECT_TRUE(santa->giftInCart);
    EXPECT_FALSE(santa->giftInHand);
    EXPECT_FALSE(santa->ItemInHand);
    EXPECT_TRUE(shown("Cart/Back/Sack"));
    EXPECT_EQ(at("Cart/Back/Sack").localPosition(), engine::Vec3(0.0f));
    EXPECT_TRUE(sackBody().isKinematic());
    EXPECT_EQ(actions().getFloat("sack"), 0.0f);

    teleport({40, 0, 0}); // away and back
    EXPECT_FALSE(shown("HUD/Drive"));
    EXPECT_FALSE(shown("HUD/ToHand"));
    teleport(kAtCart);
    EXPECT_TRUE(shown("HUD/Drive"));
    EXPECT_TRUE(shown("HUD/ToHand"));

    santa->PutItemInHand();
    EXPECT_TRUE(shown("HUD/ToCart"));
    EXPECT_FALSE(shown("HUD/ToHand"));
    afterSwap();
    EXPECT_TRUE(santa->giftInHand);
    EXPECT_FALSE(santa->giftInCart);
    EXPECT_EQ(santa->ItemInHand.get(), &object("Santa/Hand/Sack"));
}

TEST_F(SantaActionsTest, TakingFromAnEmptyCartDoesNothing) {
    startLevel();
    teleport(kAtCart);
    santa->PutItemInHand();
    afterSwap();
    EXPECT_FALSE(santa->giftInHand);
    EXPECT_FALSE(fading());
}

TEST_F(SantaActionsTest, MountingAndLeavingTheCartHandsTheControlsOver) {
    for (bool sackOnCart : {true, false}) {
        SCOPED_TRACE(sackOnCart ? "sack on the cart" : "no sack");
        startLevel();
        if (sackOnCart) {
            pickUpSack();
            loadSackOntoCart();
        }
        teleport(kAtCart);
        // Mounting parents Santa to the seat and turns off his gravity, his capsule and both his
        // scripts, so that neither physics nor the stick moves him apart from the cart.
        santa->driving();
        EXPECT_TRUE(santa->isSitting);
        EXPECT_EQ(santa->object().parent(), &object("Cart/Seat"));
        EXPECT_EQ(santa->transform().localPosition(), engine::Vec3(0.0f));
        EXPECT_TRUE(santa->m_Rigidbody->isKinematic());
        EXPECT_FALSE(santa->m_Rigidbody->useGravity());
        EXPECT_FALSE(santa->m_Capsule->enabled());
        EXPECT_FALSE(santa->enabled());
        EXPECT_FALSE(santa->getComponent<ThirdPersonUserControl>()->enabled());
        EXPECT_TRUE(cart->enabled());
        EXPECT_FALSE(component<engine::Rigidbody>("Cart").isKinematic());
        EXPECT_TRUE(shown("HUD/GetOff"));
        EXPECT_FALSE(shown("HUD/Drive"));
        EXPECT_FALSE(shown("HUD/ToHand"));

        // The stick now drives the cart, which then gets half a second without input before Santa
        // leaves it. GetOffSpot has travelled with the cart, so its position is read afresh below.
        hold(0, 1);
        seconds(2);
        hold(0, 0);
        seconds(0.5);
        santa->Geting_Off();
        EXPECT_FALSE(santa->isSitting);
        EXPECT_EQ(santa->object().parent(), nullptr);
        EXPECT_LT(glm::distance(santa->transform().position(), at("Cart/GetOffSpot").position()), 1e-4f);
        EXPECT_TRUE(santa->m_Capsule->enabled());
        EXPECT_FALSE(santa->m_Rigidbody->isKinematic());
        EXPECT_TRUE(santa->enabled());
        EXPECT_FALSE(cart->enabled());
        EXPECT_TRUE(component<engine::Rigidbody>("Cart").isKinematic());
        EXPECT_FALSE(shown("HUD/GetOff"));
        EXPECT_EQ(shown("HUD/ToHand"), sackOnCart);
        EXPECT_TRUE(actions().getBool("idle"));
    }
}

TEST_F(SantaActionsTest, TheDeliveryAreaBringsTheChildOutOnlyForTheSack) {
    startLevel();
    teleport(kInDelivery);
    EXPECT_FALSE(shown("L/0/Child")) << "nothing without the sack";
    EXPECT_TRUE(shown("L/0/DeliveryMarker"));

    pickUpSack();
    teleport(kInDelivery);
    EXPECT_FALSE(shown("L/0/DeliveryMarker"));
    EXPECT_TRUE(fading());
    EXPECT_TRUE(shown("L/0/Child"));
    EXPECT_FALSE(object("HUD").activeSelf()) << "the controls wait for the child";
    EXPECT_FALSE(object("UI").activeSelf());
    // The child covers 4 units at speed 2 and arrives after 2 s; the controls come back once it
    // has.
    seconds(2.5);
    EXPECT_TRUE(component<moving_script>("L/0/Child").reachedTarget);
    EXPECT_TRUE(object("HUD").activeSelf());

    // The area's near edge is at x -18, so this leaves it, and leaving with the gift undelivered
    // puts the marker back.
    teleport({-10, 0, 0});
    EXPECT_TRUE(shown("L/0/DeliveryMarker"));
}

TEST_F(SantaActionsTest, HandingTheGiftOverWinsTheLevelAndServesTheChildOnce) {
    startLevel();
    pickUpSack();
    teleport(kInDelivery);
    seconds(2.5); // the child walks up to Santa
    EXPECT_TRUE(shown("HUD/Gifting"));
    EXPECT_EQ(santa->ChildrenNearSenta.get(), &object("L/0/Child"));

    actions().setBool("idle", false);
    santa->GiveGiftOn();
    EXPECT_TRUE(santa->giftInHand) << "refused while not idle";
    actions().setBool("idle", true);
    santa->GiveGiftOn();
    EXPECT_FALSE(santa->giftInHand);
    EXPECT_TRUE(component<children>("L/0/Child").isGiftGiven);
    EXPECT_EQ(component<level1>("L/0").GiftGiven, 1);
    EXPECT_EQ(component<Game_Manager>("GM").currentScreen, Game_Manager::kNoScreen);
    EXPECT_TRUE(shown("Santa/Gift"));
    EXPECT_FALSE(shown("HUD/Gifting"));
    EXPECT_TRUE(actions().getBool("nice present talk"));

    const engine::Vec3 standing = at("Santa").position();
    hold(0, 1);
    seconds(2);
    EXPECT_LT(glm::distance(at("Santa").position(), standing), 0.05f) << "Santa stands still for the talk";
    seconds(2);
    auto& delivered = object("L/0/Child/Hands/Sack");
    EXPECT_TRUE(delivered.activeSelf());
    EXPECT_FALSE(delivered.getComponent<engine::BoxCollider>()->enabled()) << "it cannot be picked up again";
    EXPECT_FALSE(shown("Santa/Gift"));
    EXPECT_TRUE(actions().getBool("idle"));

    // The stick was pushed through the talk to show that it has no effect; it is released here, or
    // Santa would walk away from where the teleports put him.
    hold(0, 0);
    // Going out and back in enters the triggers again, which is when a child still waiting would
    // offer the button.
    teleport({-10, 0, 0});
    teleport(kInDelivery);
    EXPECT_FALSE(shown("HUD/Gifting")) << "a served child is served";
}

TEST_F(SantaActionsTest, DroppingLetsTheSackFallThenSettlesItInTheLevel) {
    startLevel();
    santa->dropon();
    EXPECT_FALSE(fading()) << "nothing to drop";

    pickUpSack();
    santa->dropon();
    EXPECT_FALSE(shown("L/0/GoHere"));
    afterSwap();
    EXPECT_FALSE(santa->giftInHand);
    EXPECT_TRUE(shown("HUD/Pick"));
    // While it falls, the sack hangs under Santa/Drop with physics moving it; once settled it
    // loses its parent and turns kinematic again.
    EXPECT_TRUE(object("Santa/Drop/Sack").activeSelf());
    EXPECT_FALSE(sackBody().isKinematic());
    const float droppedFrom = at("Santa/Drop").position().y;
    seconds(0.5);
    EXPECT_EQ(sack->parent(), nullptr);
    EXPECT_TRUE(sackBody().isKinematic());
    EXPECT_LT(sack->transform().position().y, droppedFrom);
    EXPECT_GT(sack->transform().position().y, -0.05f) << "it lands on the ground";
    EXPECT_EQ(actions().getFloat("sack"), 0.0f);

    santa->picking(); // Santa still stands at the sack
    afterSwap();
    EXPECT_TRUE(santa->giftInHand);
}

TEST_F(SantaActionsTest, ALoadButtonLeftFromADroppedSackLoadsNothing) {
    startLevel();
    pickUpSack();
    teleport(kAtCart);
    ASSERT_TRUE(shown("HUD/ToCart"));
    santa->dropon();
    afterSwap();
    EXPECT_FALSE(shown("HUD/ToCart")) << "nothing in hand to load";
    EXPECT_TRUE(shown("HUD/Drive"));
    seconds(1); // the sack has settled on the ground beside the cart
    santa->PutItemInCart();
    afterSwap();
    EXPECT_FALSE(santa->giftInCart);
    EXPECT_EQ(at("Cart/Back").childCount(), 0u) << "the sack on the ground stays there";
    EXPECT_EQ(sack->parent(), nullptr);
}

TEST_F(SantaActionsTest, PickingTheSackUpInsideTheCartsTriggerOffersLoading) {
    startLevel();
    pickUpSack();
    teleport(kAtCart);
    santa->dropon();
    afterSwap();
    seconds(1);
    teleport({0, 0, -10}); // away, and back to the cart where the sack lies
    // Drop lies 1.5 ahead of Santa, so the sack came to rest at about (18, 0, 1.5), with its
    // trigger reaching back to z 0.25. Santa at z 0 touches both that and the cart's trigger, so
    // both buttons show.
    teleport(kAtCart);
    ASSERT_TRUE(shown("HUD/Drive"));
    ASSERT_TRUE(shown("HUD/Pick"));
    santa->picking();
    afterSwap();
    EXPECT_TRUE(santa->giftInHand);
    EXPECT_TRUE(shown("HUD/ToCart"));
    EXPECT_FALSE(shown("HUD/Drive"));
}

TEST_F(SantaActionsTest, TakingTheSackFromACartParkedInTheDeliveryAreaBringsTheChildOut) {
    startLevel();
    pickUpSack();
    loadSackOntoCart();
    teleport({0, 0, -10});
    // The cart's trigger now covers z 0 to 6 and the delivery area z -2 to 2, so at z 0.5 Santa
    // stands in both.
    at("Cart").setPosition({-20, 0, 3}); // its trigger reaches into the delivery area
    frames(3);
    teleport({-20.5f, 0, 0.5f});
    ASSERT_TRUE(shown("HUD/ToHand"));
    EXPECT_FALSE(shown("L/0/Child")) << "not without the sack";
    // Santa is already inside the area and will not enter it anew, so taking the sack must itself
    // bring the child out.
    santa->PutItemInHand();
    afterSwap();
    EXPECT_TRUE(santa->giftInHand);
    EXPECT_TRUE(shown("L/0/Child"));
    EXPECT_FALSE(shown("L/0/DeliveryMarker"));
    seconds(2.5);
    EXPECT_TRUE(shown("HUD/Gifting")) << "the child walked up to Santa";
}

TEST_F(SantaActionsTest, OnceTheCountdownHasRunOutTheLevelCannotBeWon) {
    startLevel();
    pickUpSack();
    teleport(kInDelivery);
    seconds(2.5);
    ASSERT_TRUE(shown("HUD/Gifting"));
    auto& manager = component<Game_Manager>("GM");
    // Two frames let the manager see the timer at zero. The failed screen comes up later, so
    // kNoScreen below does not mean that the level is still open.
    manager.Timer = 0.0f; // time is up
    frames(2);
    ASSERT_EQ(manager.currentScreen, Game_Manager::kNoScreen);
    santa->GiveGiftOn();
    EXPECT_TRUE(santa->giftInHand);
    EXPECT_EQ(component<level1>("L/0").GiftGiven, 0);
    seconds(6);
    EXPECT_EQ(manager.currentScreen, Game_Manager::kFailedScreen) << "failed, and never cleared after";
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getInt("LevelsCleared"), 0);
}

} // namespace
