/*
 * Builds the consent form once, hidden, and reuses it for each question. Small helpers assemble a
 * JSON definition with two pages, Main and Options, of which one is active at a time; prepare()
 * instantiates it and ties the buttons to the view. show() resets the choices and stores the
 * callback, the switches edit choices_, and answer() hides the form and hands the result over
 * once. Buttons and switches are found by path, so names in the definition and paths in prepare()
 * and switchPath() must change together.
 */
#include "internal/ConsentFormView.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

#include <memory>
#include <utility>

namespace engine {

namespace {

// Above the game's canvases, below the test ads' overlays.
constexpr int kFormSortOrder = 29990;

// Readable on a phone: body text at 28 px, buttons at 32 px on the 1280×720 reference screen (held
// upright the form is scaled to the width, which leaves the body text at about 23 px).
constexpr int kBodyFontSize = 28;
constexpr int kButtonFontSize = 32;

// The game's palette.
const Vec4 kNightBlue{0.118f, 0.165f, 0.29f, 1.0f};
const Vec4 kRowBlue{0.18f, 0.25f, 0.4f, 1.0f};
const Vec4 kSnow{0.957f, 0.969f, 0.984f, 1.0f};
const Vec4 kShadowedSnow{0.788f, 0.839f, 0.91f, 1.0f};
const Vec4 kSantaRed{0.843f, 0.149f, 0.239f, 1.0f};
const Vec4 kPineGreen{0.18f, 0.49f, 0.31f, 1.0f};

// The definition wants a plain array in the order red, green, blue, opacity.
Json colour(const Vec4& c) {
    return {c.x, c.y, c.z, c.w};
}

constexpr const char* kMessage =
    "Santa's Errand is free because it shows ads. With your consent, we and our ad partners use data "
    "from this device to store and read information on it, to choose ads that match your interests "
    "and to measure how well ads work. You can change your answer at any time in Settings, under "
    "Privacy options.";

// Where the two anchors are equal, `size` is the actual size; where they differ, it is added to
// the stretch between them, so a negative value makes a margin.
Json rect(Json anchorMin, Json anchorMax, Json position, Json size) {
    return {{"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"anchoredPosition", std::move(position)},
            {"sizeDelta", std::move(size)}};
}

// The default place fills the parent, which is how a button gets its caption centred over its
// whole face.
Json label(const std::string& name, const std::string& text, int fontSize, const Vec4& textColour,
           const std::string& alignment = "middleCenter", Json place = rect({0, 0}, {1, 1}, {0, 0}, {0, 0})) {
    return {{"name", name},
            {"rect", std::move(place)},
            {"components",
             {{{"type", "Text"},
               {"text", text},
               {"fontSize", fontSize},
               {"alignment", alignment},
               {"color", colour(textColour)},
               {"raycastTarget", false}}}}};
}

// The caption is a child named "Label", the name showSwitch() looks up to change a switch's text.
Json button(const std::string& name, const std::string& text, Json place, const Vec4& face,
            const Vec4& textColour) {
    return {{"name", name},
            {"rect", std::move(place)},
            {"components",
             {{{"type", "Image"}, {"sprite", "rounded"}, {"color", colour(face)}},
              {{"type", "Button"}, {"targetGraphic", "."}}}},
            {"children", {label("Label", text, kButtonFontSize, textColour)}}};
}

Json group(const std::string& name, bool active, Json children) {
    return {{"name", name},
            {"active", active},
            {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
            {"children", std::move(children)}};
}

// The message spans 0.4 to 0.84 of the 580-high panel, from 232 to about 487 above its bottom
// edge. With centred pivots the upper buttons end at 160 + 44 = 204, just below it, and the two
// answers, 340 wide at -185 and 185, leave a gap of 30 between them.
Json mainPage() {
    return group(
        "Main", true,
        {label("Message", kMessage, kBodyFontSize, kSnow, "middleCenter",
               rect({0, 0.4}, {1, 0.84}, {0, 0}, {-90, 0})),
         button("Consent", "Consent", rect({0.5, 0}, {0.5, 0}, {-185, 160}, {340, 88}), kSantaRed, kSnow),
         button("DoNotConsent", "Do not consent", rect({0.5, 0}, {0.5, 0}, {185, 160}, {340, 88}), kSantaRed,
                kSnow),
         button("ManageOptions", "Manage options", rect({0.5, 0}, {0.5, 0}, {0, 60}, {340, 88}),
                kShadowedSnow, kNightBlue)});
}

// The row takes the purpose's id as its name, which is what switchPath() relies on. Rows are 92
// high and step down by 96, so indexes 0, 1 and 2 sit at -165, -261 and -357 with 4 units between
// them. Across the 780 width, with centred pivots, the title runs from 20 to 620 and the switch
// from 638 to 762.
Json purposeRow(const ConsentPurpose& purpose, int index) {
    return {{"name", purpose.id},
            {"rect", rect({0.5, 1}, {0.5, 1}, {0, -165 - 96 * index}, {780, 92})},
            {"components", {{{"type", "Image"}, {"sprite", "rounded"}, {"color", colour(kRowBlue)}}}},
            {"children",
             {label("Label", purpose.title, kBodyFontSize, kSnow, "middleLeft",
                    rect({0, 0}, {1, 1}, {-70, 0}, {-180, 0})),
              button("Switch", "Off", rect({1, 0.5}, {1, 0.5}, {-80, 0}, {124, 88}), kShadowedSnow,
                     kNightBlue)}}};
}

// There is one row for each purpose, counted from the panel's top, while Confirm and Back are
// placed from its bottom; each added purpose brings the rows closer to them. The page starts
// inactive, as the form opens on Main.
Json optionsPage() {
    Json children = Json::array();
    const auto& purposes = ConsentAnswer::purposes();
    for (std::size_t i = 0; i < purposes.size(); ++i) {
        children.push_back(purposeRow(purposes[i], static_cast<int>(i)));
    }
    children.push_back(button("Confirm", "Confirm choices", rect({0.5, 0}, {0.5, 0}, {-185, 64}, {340, 88}),
                              kSantaRed, kSnow));
    children.push_back(
        button("Back", "Back", rect({0.5, 0}, {0.5, 0}, {185, 64}, {340, 88}), kShadowedSnow, kNightBlue));
    return group("Options", false, children);
}

// On an upright 720×1280 screen, fitting the 1280 reference width scales the canvas by 0.5625. The
// panel then measures 880 × 1.45 = 1276 of the 1280 units across, so a wider panel or a larger
// scale would run off the sides.
Json formDefinition() {
    Json panel = {{"name", "Panel"},
                  // Raised a little, so that its lowest button stays clear of the banner on short screens.
                  {"rect", rect({0.5, 0.5}, {0.5, 0.5}, {0, 30}, {880, 580})},
                  {"components", {{{"type", "Image"}, {"sprite", "rounded"}, {"color", colour(kNightBlue)}}}},
                  {"children",
                   {label("Title", "Your privacy", 40, kSnow, "middleCenter",
                          rect({0, 1}, {1, 1}, {0, -55}, {-60, 60})),
                    mainPage(), optionsPage()}}};
    return {{"name", "ConsentForm"},
            {"rect", rect({0, 0}, {0, 0}, {0, 0}, {0, 0})},
            {"components",
             {{{"type", "Canvas"},
               {"renderMode", "screenOverlay"},
               {"sortOrder", kFormSortOrder},
               {"scaleMode", "scaleWithScreenSize"},
               {"referenceResolution", {1280, 720}},
               {"matchWidthOrHeight", 0.5},
               {"screenMatchMode", "expand"}}, // the whole form on any screen, upright too
              // Upright, the form grows to the screen's width, its text and buttons with it.
              {{"type", "PortraitLayout"},
               {"targets", {"./Panel"}},
               {"positions", {{0, 30}}},
               {"scales", {1.45}}}}},
            {"children",
             {{{"name", "Shade"},
               {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
               {"components", {{{"type", "Image"}, {"color", {0, 0, 0, 0.6}}}}}},
              panel}}};
}

// The result of the lookup is used unchecked, so the path must name an object that carries a
// Button.
void onClick(SceneObject& root, const std::string& path, std::function<void()> action) {
    root.findDescendant(path)->getComponent<Button>()->onClick.addListener(std::move(action));
}

// Changes only the look; the answer itself is kept in choices_, and callers pass the value that
// matches it.
void showSwitch(SceneObject& switchObject, bool on) {
    switchObject.getComponent<Image>()->color = on ? kPineGreen : kShadowedSnow;
    Text& text = *switchObject.findDescendant("Label")->getComponent<Text>();
    text.text = on ? "On" : "Off";
    text.color = on ? kSnow : kNightBlue;
}

std::string switchPath(const ConsentPurpose& purpose) {
    return "Panel/Options/" + purpose.id + "/Switch";
}

} // namespace

void ConsentFormView::prepare() {
    // Building only once also means each button gets its listener only once; a second set would
    // flip a switch twice for one tap.
    if (root_) {
        return;
    }
    registerUiTypes();
    auto library = std::make_shared<TemplateLibrary>();
    library->entries["ConsentForm"] =
        TemplateLibrary::Entry{"consent form", "/ConsentForm", formDefinition()};
    SceneObject& root = engine_.scenes().instantiate(Template("ConsentForm", library));
    engine_.scenes().keepAcrossLoads(root);
    // Hidden straight away, so the form can be prepared ahead of time without appearing. The
    // lookups below therefore work on inactive objects.
    root.setActive(false);
    root_ = root;

    onClick(root, "Panel/Main/Consent", [this] { answer(ConsentAnswer::toAll(true)); });
    onClick(root, "Panel/Main/DoNotConsent", [this] { answer(ConsentAnswer::toAll(false)); });
    onClick(root, "Panel/Main/ManageOptions", [this] { showOptions(true); });
    onClick(root, "Panel/Options/Back", [this] { showOptions(false); });
    onClick(root, "Panel/Options/Confirm", [this] { answer(choices_); });
    for (const ConsentPurpose& purpose : ConsentAnswer::purposes()) {
        // The purpose is captured by copy, since the handler outlives this loop.
        onClick(root, switchPath(purpose), [this, purpose] { flip(purpose); });
    }
}

// Every showing starts from refusal, with choices_ and the switches reset together so that neither
// keeps an earlier answer. The form is activated last, when the callback, the switches and the
// page are all in place.
void ConsentFormView::show(Answered answered) {
    prepare();
    answered_ = std::move(answered);
    choices_ = ConsentAnswer::toAll(false);
    for (const ConsentPurpose& purpose : ConsentAnswer::purposes()) {
        showSwitch(*root_->findDescendant(switchPath(purpose)), false);
    }
    showOptions(false);
    root_->setActive(true);
}

// Leaves choices_ alone, so going back to the main page and returning keeps the switches as they
// were set.
void ConsentFormView::showOptions(bool options) {
    root_->findDescendant("Panel/Main")->setActive(!options);
    root_->findDescendant("Panel/Options")->setActive(options);
}

void ConsentFormView::flip(const ConsentPurpose& purpose) {
    // A reference, so the flip is written into choices_ itself and Confirm passes it on.
    bool& on = choices_.agreed[purpose.id];
    on = !on;
    showSwitch(*root_->findDescendant(switchPath(purpose)), on);
}

// A second tap in the same frame finds the form answered already.
void ConsentFormView::answer(const ConsentAnswer& answer) {
    if (!answered_) {
        return;
    }
    // Hidden before the callback runs: if the callback shows the form again, hiding it afterwards
    // would take the new one away.
    root_->setActive(false);
    // The exchange empties answered_ before the call, which blocks a second answer and lets the
    // callback store a new one through show() without losing it.
    std::exchange(answered_, nullptr)(answer);
}

} // namespace engine
