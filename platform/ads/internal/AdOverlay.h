#pragma once
// What a simulated ad looks like: user-interface objects, clearly labelled "TEST AD", kept across
// scene loads so a scene change behind an ad does not take the ad away. Full-screen ads cover the
// screen above every other canvas ("TestAd"), with the seconds left and a close button; banners are
// labelled strips at their anchor ("TestBanner", a rectangle banner "TestRectangleBanner").

#include "platform/ads/AdValues.h"

#include <functional>
#include <string>

namespace engine {

class Engine;
class SceneObject;

class AdOverlay {
public:
    static SceneObject& fullScreen(Engine& engine, const std::string& title, std::function<void()> onClose);
    static void setSecondsLeft(SceneObject& overlay, double seconds);
    static SceneObject& banner(Engine& engine, const std::string& title, AdSize size, AdPosition position);
};

} // namespace engine
