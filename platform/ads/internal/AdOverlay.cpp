/*
 * Builds the simulated ads as JSON object definitions and instantiates them through a one-entry
 * template library made for each overlay. The definition functions only describe; build() turns a
 * description into scene objects and marks them to survive scene loads. Later steps find children
 * by name, so "Close" and "SecondsLeft" must stay the same in the definition and in the lookups.
 * The caller receives the root object and decides when it goes, as nothing here removes it.
 */
#include "internal/AdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {

// Above every canvas the game's scenes use.
constexpr int kOverlaySortOrder = 30000;

// `bottom` and `top` are fractions of the parent's height, and the zero sizeDelta makes the rect
// exactly that band at full width: 0.6 to 0.85 fills a quarter of the height. Being no raycast
// target, a label does not catch the taps meant for the button it covers.
Json label(const std::string& name, const std::string& text, int fontSize, float bottom, float top) {
    return {{"name", name},
            {"rect", {{"anchorMin", {0, bottom}}, {"anchorMax", {1, top}}, {"sizeDelta", {0, 0}}}},
            {"components",
             {{{"type", "Text"},
               {"text", text},
               {"fontSize", fontSize},
               {"alignment", "middleCenter"},
               {"color", {1, 1, 1, 1}},
               {"raycastTarget", false}}}}};
}

// Night blue on the strip's yellow, so the label reads.
Json bannerLabel(const std::string& text) {
    Json made = label("Label", text, 18, 0, 1);
    // Index 0 is the Text, the only component label() makes.
    made["components"][0]["color"] = {0.118, 0.165, 0.29, 1};
    // Said outright: the strip's pivot is not its middle, and a rect measures from its anchors.
    made["rect"]["anchoredPosition"] = {0, 0};
    return made;
}

// The three labels occupy touching bands, 0.3 to 0.45, 0.45 to 0.6 and 0.6 to 0.85, so a change to
// one edge needs its neighbour changed too. "SecondsLeft" starts empty and shows nothing until
// setSecondsLeft() is called.
Json fullScreenDefinition(const std::string& title) {
    Json closeButton = {
        {"name", "Close"},
        {"rect",
         {{"anchorMin", {1, 1}},
          {"anchorMax", {1, 1}},
          {"anchoredPosition", {-60, -60}},
          {"sizeDelta", {80, 80}}}},
        {"components",
         {{{"type", "Image"}, {"color", {0.3, 0.3, 0.3, 1}}}, {{"type", "Button"}, {"targetGraphic", "."}}}},
        {"children", {label("Label", "X", 40, 0, 1)}}};
    return {{"name", "TestAd"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {0, 0}}}},
            {"components",
             {{{"type", "Canvas"}, {"renderMode", "screenOverlay"}, {"sortOrder", kOverlaySortOrder}},
              {{"type", "Image"}, {"color", {0.08, 0.08, 0.1, 1}}}}}, // a full-screen ad hides the game
            {"children",
             {label("Label", "TEST AD", 72, 0.6, 0.85), label("Title", title, 32, 0.45, 0.6),
              label("SecondsLeft", "", 28, 0.3, 0.45), closeButton}}};
}

struct Anchor {
    float x;
    float y;
};

// Fractions of the screen from its lower left corner, so y is 1 at the top. A value outside the
// enumerators goes to the top centre.
Anchor anchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    }
    return {0.5f, 1.0f};
}

Json bannerDefinition(const std::string& name, const std::string& title, AdSize size, AdPosition position) {
    Anchor anchor = anchorOf(position);
    // The pivot equals the anchor, which keeps the strip inside the screen at every position. A
    // 320 by 50 banner at BottomRight has anchor and pivot {1, 0}, so its own lower right corner
    // sits on the screen's. A full-width strip stretches between x anchors 0 and 1 and uses only
    // the position's height, so TopLeft and Top look the same.
    Json rect = size.fullWidth ? Json{{"anchorMin", {0, anchor.y}},
                                      {"anchorMax", {1, anchor.y}},
                                      {"pivot", {0.5, anchor.y}},
                                      {"sizeDelta", {0, size.height}}}
                               : Json{{"anchorMin", {anchor.x, anchor.y}},
                                      {"anchorMax", {anchor.x, anchor.y}},
                                      {"pivot", {anchor.x, anchor.y}},
                                      {"sizeDelta", {size.width, size.height}}};
    return {{"name", name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {0, 0}}}},
            {"components",
             {{{"type", "Canvas"}, {"renderMode", "screenOverlay"}, {"sortOrder", kOverlaySortOrder - 1}}}},
            {"children",
             {{{"name", "Strip"},
               {"rect", rect},
               {"components", {{{"type", "Image"}, {"color", {0.95, 0.85, 0.3, 1}}}}},
               {"children", {bannerLabel("TEST AD · " + title)}}}}}};
}

SceneObject& build(Engine& engine, const std::string& name, Json definition) {
    // The user-interface types must be registered before instantiate() meets them in the
    // definition; every overlay repeats the call.
    registerUiTypes();
    auto library = std::make_shared<TemplateLibrary>();
    library->entries[name] = TemplateLibrary::Entry{"ad overlay", "/" + name, std::move(definition)};
    SceneObject& root = engine.scenes().instantiate(Template(name, library));
    engine.scenes().keepAcrossLoads(root);
    return root;
}

} // namespace

SceneObject& AdOverlay::fullScreen(Engine& engine, const std::string& title, std::function<void()> onClose) {
    SceneObject& overlay = build(engine, "TestAd", fullScreenDefinition(title));
    // The button only runs onClose; taking the overlay away is left to that handler.
    overlay.findDescendant("Close")->getComponent<Button>()->onClick.addListener(std::move(onClose));
    return overlay;
}

void AdOverlay::setSecondsLeft(SceneObject& overlay, double seconds) {
    // Rounded up, so 0 appears only when no time is left: 4.2 reads as 5 and 0.1 as 1. Negative
    // time is raised to 0 first.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, seconds)));
    overlay.findDescendant("SecondsLeft")->getComponent<Text>()->text =
        "Ends in " + std::to_string(whole) + " s";
}

// A rectangle banner has a name of its own, so it can be told from a standard banner shown with it.
SceneObject& AdOverlay::banner(Engine& engine, const std::string& title, AdSize size, AdPosition position) {
    const AdSize rectangle = AdSize::mediumRectangle();
    // Only width and height are compared; fullWidth plays no part in the name.
    const bool isRectangle = size.width == rectangle.width && size.height == rectangle.height;
    const std::string name = isRectangle ? "TestRectangleBanner" : "TestBanner";
    return build(engine, name, bannerDefinition(name, title, size, position));
}

} // namespace engine
