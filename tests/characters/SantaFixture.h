/*
 * Builds a scene as JSON text, in which objects refer to one another by path, and gives tests
 * short calls to run it. The string helpers make the repeated parts, and santaScene joins them
 * into one document that startLevel loads. A test then sets the stick or calls Santa's actions
 * directly, lets time pass, and reads the outcome back from objects looked up by path. startLevel
 * has to come first, since it also fills the pointers to Santa, the cart and the sack, and each
 * further call replaces them along with the scene.
 */
#pragma once
// Santa, the cart, the sack, two levels with their delivery areas and children, the HUD's buttons
// and the level manager, on flat ground: enough of the gameplay scene to drive Santa through the
// same controls the player uses.

#include "tests/gameplay/GameplayFixture.h"

#include "characters/ThirdPersonCharacter.h"
#include "gameplay/Game_Manager.h"
#include "internal/ThirdPersonUserControl.h"
#include "internal/centaCartCharacter.h"
#include "internal/centaCartController.h"
#include "platform/animation/Animator.h"
#include "platform/input/Controls.h"
#include "platform/physics/Rigidbody.h"

namespace charactertest {

// A level's root at `at`; its start may hold the place where the cart waits ("Cart").
inline std::string levelRoot(int index, const std::string& at, const std::string& startChildren = "[]") {
    // The index is both the object's name and part of each path below, so the result has to be
    // placed under "L" to be found as "L/0" or "L/1". The other two arguments are pasted in
    // unchanged and must be valid JSON, such as "[0, 0, 40]".
    const std::string i = std::to_string(index);
    // The root begins inactive until its level is started. The child walks from x -26 to Spot at
    // -22, 4 units at speed 2, so tests that wait for it need more than 2 s. Spot lies on the far
    // edge of the delivery area, 4 wide around -20. Moving any of these shifts the distances and
    // times the tests count on.
    return R"({"name": ")" + i + R"(", "active": false, "transform": {"position": )" + at + R"(},
      "components": [{"type": "level1", "MainCharacter": "L/)" +
           i + R"(/Child",
        "RotatingCamera": "L/)" +
           i + R"(/WinCamera", "mainCamera": "MainCamera", "Gift_Particle": "L/)" + i + R"(/GiftMarker"}],
      "children": [
        {"name": "Start", "children": )" +
           startChildren + R"(},
        {"name": "GiftMarker"},
        {"name": "GoHere", "active": false},
        {"name": "DeliveryMarker"},
        {"name": "Delivery", "tag": "centa_box", "transform": {"position": [-20, 0, 0]},
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4], "center": [0, 1.5, 0]}]},
        {"name": "Child", "active": false, "tag": "children", "transform": {"position": [-26, 0, 0]},
         "components": [{"type": "Animator", "controller": "animators/child.json"},
                        {"type": "moving_script", "banim": ".", "speed": 2, "target1": "L/)" +
           i + R"(/Spot"},
                        {"type": "children"},
                        {"type": "BoxCollider", "isTrigger": true, "size": [2.5, 2, 2.5], "center": [0, 1, 0]}],
         "children": [{"name": "Hands", "transform": {"position": [0, 0.8, 0.3]}}]},
        {"name": "Spot", "transform": {"position": [-22, 0, 0]}},
        {"name": "WinCamera", "active": false}]})";
}

// Ground rays lose precision on very large boxes: the ground is laid in tiles.
inline std::string groundTile(int x, int z) {
    // The box is 1 thick and centred at y -0.5, which puts its top at y 0, where Santa and the
    // cart stand. The four tiles of santaScene, centred at x -40 and 40 and z 0 and 80, meet edge
    // to edge and cover x -80 to 80 and z -40 to 120. They share one name, so "Ground/Tile" does
    // not tell them apart.
    return R"({"name": "Tile", "transform": {"position": [)" + std::to_string(x) + ", -0.5, " +
           std::to_string(z) + R"(]}, "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]})";
}

// Component fields name their targets by full path, and the tests use the same paths, so renaming
// or moving an object means changing both.
inline std::string santaScene() {
    // Santa carries two animators: his own for walking, and the one on the Actions child for what
    // he does with the sack. The cart's trigger sits on the child Volume, apart from the solid
    // capsule on the cart itself. The sack has a wide trigger for reaching it and a small solid
    // box for landing on the ground. TimeToChange 1 on the fade sets the half second that
    // afterSwap waits out, so the two have to change together.
    return R"({"scene": "Santa", "objects": [
  {"name": "GM", "components": [{"type": "Game_Manager", "screens": ["S/0", "S/1", "S/2", "S/3"],
    "Levels": ["L/0", "L/1"], "LevelMainCharacters": ["L/0/Child", "L/1/Child"],
    "TimeLineCameras": [], "TimeLines": [], "TextBeforePickUp": ["find 0", "find 1"],
    "TextAfterPickUp": ["bring 0", "bring 1"], "LevelDiscription": "UI/Objective", "SkipButton": "UI/Skip",
    "FadeScreen": "UI/Fade", "MainCamera": "MainCamera", "Canvas": "UI", "HUDCanvas": "HUD",
    "TimeBar": "UI/TimeBar", "AccomplishmentSound": "Sounds/Win"}]},
  {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 3, -6]},
   "components": [{"type": "Camera"}]},
  {"name": "Ground", "children": [)" +
           groundTile(-40, 0) + ", " + groundTile(40, 0) + ", " + groundTile(-40, 80) + ", " +
           groundTile(40, 80) + R"(]},
  {"name": "Santa", "components": [
    {"type": "Rigidbody", "freezeRotation": true},
    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "Animator", "controller": "animators/santa_locomotion.json", "applyRootMotion": true},
    {"type": "ThirdPersonCharacter", "m_MoveSpeedMultiplier": 0.5, "m_GroundCheckDistance": 0.3,
     "centaAnim": "Santa/Actions", "Player": "Santa/Body",
     "PlayerSelection": [{"name": "red"}, {"name": "green"}, {"name": "blue"}],
     "SentaPositions": ["L/0/GoHere", "L/1/GoHere"],
     "SentaPositionParticals": ["L/0/DeliveryMarker", "L/1/DeliveryMarker"],
     "PlayerPosition": ["L/0/Start", "L/1/Start"],
     "PickUpSound": "Sounds/PickUp", "SetDownSound": "Sounds/SetDown",
     "pick": "HUD/Pick", "gifting": "HUD/Gifting", "Drive": "HUD/Drive", "ItemToCartButton": "HUD/ToCart",
     "Get_Off": "HUD/GetOff", "ItemToHandButton": "HUD/ToHand", "cart": "Cart",
     "sackinhand": "Santa/SackInHand", "SentaHand": "Santa/Hand", "gift": "Santa/Gift",
     "fadeScreen": "UI/Fade", "SittingPosition": "Cart/Seat", "getOffPosition": "Cart/GetOffSpot",
     "CartBackPosition": "Cart/Back", "dropPosition": "Santa/Drop"},
    {"type": "ThirdPersonUserControl"}],
   "children": [
    {"name": "Actions", "components": [{"type": "Animator", "controller": "animators/santa_actions.json"}]},
    {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "capsule", "material": {"name": "scene"}}]},
    {"name": "Hand", "transform": {"position": [0.4, 1, 0.3]}},
    {"name": "SackInHand", "active": false},
    {"name": "Gift", "active": false},
    {"name": "Drop", "transform": {"position": [0, 0.5, 1.5]}}]},
  {"name": "Cart", "transform": {"position": [20, 0, 0]}, "components": [
    {"type": "Rigidbody", "mass": 5, "isKinematic": true, "freezeRotation": true},
    {"type": "CapsuleCollider", "radius": 0.6, "height": 2.6, "direction": "z", "center": [0, 0.6, 0]},
    {"type": "Animator", "controller": "animators/cart_locomotion.json", "applyRootMotion": true},
    {"type": "centaCartCharacter", "m_GroundCheckDistance": 0.3, "CartMovingSound": "Sounds/Cart",
     "DerAnim": "Cart/Wheels", "DerAnim_1": "Cart/Wheels1", "GetOffButton": "HUD/GetOff"},
    {"type": "centaCartController", "m_Cam": "MainCamera"}],
   "children": [
    {"name": "Wheels", "components": [{"type": "Animator", "controller": "animators/cart_wheels.json"}]},
    {"name": "Wheels1", "components": [{"type": "Animator", "controller": "animators/cart_wheels.json"}]},
    {"name": "Seat", "transform": {"position": [0, 1, -0.3]}},
    {"name": "Back", "transform": {"position": [0, 1.2, -1]}},
    {"name": "GetOffSpot", "transform": {"position": [-1.8, 0, 0]}},
    {"name": "Volume", "tag": "cart",
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6], "center": [0, 1, 0]}]}]},
  {"name": "Sack", "tag": "Interactable", "transform": {"position": [0, 0, 8]}, "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "BoxCollider", "isTrigger": true, "size": [2.5, 2, 2.5], "center": [0, 1, 0]},
    {"type": "BoxCollider", "size": [0.6, 0.6, 0.6], "center": [0, 0.3, 0]}]},
  {"name": "L", "children": [)" +
           levelRoot(0, "[0, 0, 0]") + ", " +
           levelRoot(1, "[0, 0, 40]",
                     R"([{"name": "Cart", "transform": {"position": [3, 0, 5], "rotation": [0, 30, 0]}}])") +
           R"(]},
  {"name": "S", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}]},
  {"name": "HUD", "children": [{"name": "Pick"}, {"name": "Gifting"}, {"name": "Drive"},
    {"name": "ToCart", "active": false}, {"name": "GetOff"}, {"name": "ToHand", "active": false}]},
  {"name": "UI", "children": [
    {"name": "Objective", "components": [{"type": "Text"}]},
    {"name": "Skip", "active": false},
    {"name": "Fade", "components": [{"type": "Image"}, {"type": "fadeInOut", "TimeToChange": 1}]},
    {"name": "TimeBar", "components": [{"type": "Image"}]}]},
  {"name": "Sounds", "children": [
    {"name": "Win", "components": [{"type": "AudioSource", "clip": "win"}]},
    {"name": "PickUp", "components": [{"type": "AudioSource", "clip": "pick_up"}]},
    {"name": "SetDown", "components": [{"type": "AudioSource", "clip": "set_down"}]},
    {"name": "Cart", "components": [{"type": "AudioSource", "clip": "cart_loop", "loop": true}]},
    {"name": "Steps", "components": [{"type": "AudioSource"},
      {"type": "Footsteps", "walker": "Santa", "audioSource": "Sounds/Steps", "stepSound": "step_snow"}]}]}]})";
}

// The path helpers look their object up at each call and so work after a reload; a reference kept
// from before a startLevel does not.
class SantaFixture : public gameplaytest::GameplayFixture {
protected:
    // Loads the scene and starts `level` as the end of its intro does.
    void startLevel(int level = 0, const std::string& scene = santaScene()) {
        // The frame after loading lets the components start before the intro is ended, and the
        // frame after that lets the level's own objects start before a test looks at them.
        load(scene);
        frames(1);
        component<Game_Manager>("GM").DeactivateTimeLine(level);
        frames(1);
        // Fetched again on each start, because the load has replaced the objects the old pointers
        // referred to.
        santa = &component<ThirdPersonCharacter>("Santa");
        cart = &component<centaCartCharacter>("Cart");
        sack = &object("Sack");
    }

    engine::InputSource& stick() { return engine.service<engine::Controls>().script(); }
    // The axes keep their values until the next call, so a test that wants Santa to stop has to
    // call hold(0, 0).
    void hold(float horizontal, float vertical) {
        stick().setAxis("Horizontal", horizontal);
        stick().setAxis("Vertical", vertical);
    }
    // The animator on the child object, not the locomotion one on Santa himself.
    engine::Animator& actions() { return component<engine::Animator>("Santa/Actions"); }
    engine::Transform& at(const std::string& path) { return object(path).transform(); }
    // True only if the object and all its parents are active: a button that is switched on still
    // counts as hidden while the HUD is off.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    // Puts Santa down somewhere by code, as a level start does, and lets physics see it.
    void teleport(const engine::Vec3& position) {
        // Setting the position skips the ground in between, so no trigger on the way is touched.
        // The frames after it give physics time to report the triggers left and entered.
        at("Santa").setPosition(position);
        frames(3);
    }
    // Half a fade, and a little: the swap of an action has happened.
    void afterSwap() { seconds(0.55); }

    // These three are null until startLevel has run, and they belong to the scene, not to the
    // fixture.
    ThirdPersonCharacter* santa = nullptr;
    centaCartCharacter* cart = nullptr;
    // The path of the sack changes with each new parent, while this pointer keeps following the
    // same object.
    engine::SceneObject* sack = nullptr; // wherever it is carried
};

} // namespace charactertest
