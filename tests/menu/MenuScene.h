/*
 * Supplies the scene text shared by the menu and costume shop tests. It holds one SettingMenu
 * whose fields point by path at the objects it works with, followed by those objects themselves. A
 * test loads the string, finds the same objects by the same paths and compares their state with
 * what the menu should have done. Renaming or moving an object therefore means changing its path
 * in the menu's fields and in the tests as well.
 */
#pragma once
// A small menu scene for the tests: the ad controller, six screens, the loading bar with its Santa, two
// sliders, six level buttons, the three reward windows (closed), five coin labels, five costume models and
// the shop's controls.

#include <string>

namespace menutest {

// Inline because more than one test source includes this header, and a plain definition would
// clash at link time. The order inside the lists matters: a position in "screens", "Levels" or
// "Player" is the number the menu uses, so UI/S5 is screen 5, the costume screen, and Santas/3 is
// the model of costume 3.
inline std::string menuScene() {
    // Several starting values are what the tests rely on. The notices and reward windows begin
    // inactive, so finding one active means something opened it. The bar is 600 wide and empty,
    // with the Santa anchored to its left edge, so half a fill puts the picture at x = 300. The
    // sound slider calls ChangeSound when it changes, while the music slider has no handler here.
    // Coins1 is a MeshText and the other labels are Text, which covers both kinds.
    return R"({"scene": "Menu", "objects": [
      {"name": "Ads", "components": [{"type": "AdController"}]},
      {"name": "Menu", "components": [{"type": "SettingMenu",
        "music_Slider": "UI/Music", "music_FillBr": "UI/MusicFill", "sound_FillBr": "UI/SoundFill",
        "sound_Slider": "UI/Sound",
        "screens": ["UI/S0", "UI/S1", "UI/S2", "UI/S3", "UI/S4", "UI/S5"],
        "Levels": ["UI/S2/L0", "UI/S2/L1", "UI/S2/L2", "UI/S2/L3", "UI/S2/L4", "UI/S2/L5"],
        "loading_FillBar": "UI/S0/Bar", "santaImage": "UI/S0/Bar/Santa", "LevelNextButton": "UI/S2/Next",
        "MusicSource": "Audio/Music", "CostumeScreenBG": "Audio/CostumeMusic", "ButtonClick": "Audio/Click",
        "UnlockingCharacter": "unlock",
        "DailyReward": "UI/Daily", "FreeCoins": "UI/Free", "SpinReward": "UI/Spin",
        "MenuCoins": "UI/Coins0", "DailyRewardCoins": "UI/Coins1", "WatchVideoCoins": "UI/Coins2",
        "CostumeSelectionCoins": "UI/Coins3", "SpinScreen": "UI/Coins4",
        "Player": ["Santas/0", "Santas/1", "Santas/2", "Santas/3", "Santas/4"],
        "LeftButton": "UI/S5/Left", "RightButton": "UI/S5/Right", "PriceBox": "UI/S5/Price",
        "SelectButton": "UI/S5/Select", "BuyButton": "UI/S5/Buy", "LockImage": "UI/S5/Lock",
        "NotEnoughCoins": "UI/S5/NotEnough", "PriceText": "UI/S5/Price/Text", "MainCanvas": "UI",
        "PurchasedNotice": "UI/S5/Bought", "MoreGamesNotice": "UI/S1/NoStore"}]},
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "UI", "rect": {"sizeDelta": [1280, 720]}, "components": [{"type": "Canvas", "worldCamera": "Camera"}],
       "children": [
        {"name": "Music", "components": [{"type": "Slider"}]},
        {"name": "Sound", "components": [{"type": "Slider", "onValueChanged": [
          {"target": "Menu", "component": "SettingMenu", "call": "ChangeSound"}]}]},
        {"name": "MusicFill", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "SoundFill", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "S0", "rect": {}, "children": [
          {"name": "Bar", "rect": {"sizeDelta": [600, 40]},
           "components": [{"type": "Image", "fillMethod": "horizontal", "fillAmount": 0}],
           "children": [{"name": "Santa", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                   "anchoredPosition": [0, 30]},
                         "components": [{"type": "Image"}]}]}]},
        {"name": "S1", "rect": {}, "children": [{"name": "NoStore", "active": false}]},
        {"name": "S2", "rect": {}, "children": [
          {"name": "L0", "components": [{"type": "Button"}]}, {"name": "L1", "components": [{"type": "Button"}]},
          {"name": "L2", "components": [{"type": "Button"}]}, {"name": "L3", "components": [{"type": "Button"}]},
          {"name": "L4", "components": [{"type": "Button"}]}, {"name": "L5", "components": [{"type": "Button"}]},
          {"name": "Next", "components": [{"type": "Button"}]}]},
        {"name": "S3", "rect": {}},
        {"name": "S4", "rect": {}},
        {"name": "S5", "rect": {}, "children": [
          {"name": "Left"}, {"name": "Right"}, {"name": "Select"}, {"name": "Buy"}, {"name": "Lock"},
          {"name": "NotEnough", "active": false}, {"name": "Bought", "active": false},
          {"name": "Price", "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]}]},
        {"name": "Daily", "active": false}, {"name": "Free", "active": false}, {"name": "Spin", "active": false},
        {"name": "Coins0", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Coins1", "rect": {}, "components": [{"type": "MeshText"}]},
        {"name": "Coins2", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Coins3", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Coins4", "rect": {}, "components": [{"type": "Text"}]}]},
      {"name": "Santas", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}]},
      {"name": "Audio", "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": true}]},
        {"name": "CostumeMusic", "components": [{"type": "AudioSource", "clip": "bells"}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "button_click"}]}]}]})";
}

} // namespace menutest
