/*
 * Checks what becomes of interface objects written as JSON, in a menu that loads and in small
 * scenes that must be refused. One test loads the whole menu through the fixture, then reads
 * sizes, fill, labels and event calls back from the built components. The other hands the loader
 * one faulty scene at a time and looks in the error for the file's name and an exact phrase.
 */
#include "UiFixture.h"

#include "platform/engine/SceneLoader.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace uitest;

namespace {

class ClickCounter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ClickCounter>& type) {
        // The name serves twice: as a field it is the number, as an operation it runs add(), which
        // is what the "call" entries in the menu reach.
        type.field("count", &ClickCounter::count).op("count", &ClickCounter::add);
    }
    int count = 0;
    void add() { ++count; }
};

// The slider and the button both name Counter, which stands after them in the list, so a target
// may be an object that comes later in the file.
const char* kMenu = R"({"scene": "Menu", "objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "screenOverlay", "sortOrder": 2}],
   "children": [
     {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0], "sizeDelta": [-40, 30],
                              "anchoredPosition": [20, 10]},
      "components": [{"type": "Image", "fillMethod": "horizontal", "fillAmount": 2, "color": [1, 0, 0, 0.5]}]},
     {"name": "Caption", "rect": {}, "components": [{"type": "Text", "text": "Hello", "alignment": "middleCenter"}]},
     {"name": "Title", "rect": {}, "components": [{"type": "MeshText", "text": "Santa", "wordWrapping": false}]},
     {"name": "Volume", "rect": {"sizeDelta": [200, 20], "anchoredPosition": [0, 200]},
      "components": [{"type": "Image"},
                     {"type": "Slider", "value": 5, "maxValue": 10,
                      "onValueChanged": [{"target": "Counter", "component": "ClickCounter", "call": "count"}]}]},
     {"name": "Play", "rect": {"sizeDelta": [100, 50], "anchoredPosition": [0, -200]},
      "components": [{"type": "Image"},
                     {"type": "Button", "onClick": [{"target": "Counter", "component": "ClickCounter", "call": "count"}]}]}
   ]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]}
]})";

class UiSceneFileTest : public UiSceneTest {
protected:
    // The type must be registered before load() meets a component of that name. The constructor
    // runs for each test, so the global registry gets the same type repeatedly.
    UiSceneFileTest() { engine::TypeRegistry::global().add<ClickCounter>(); }
};

TEST_F(UiSceneFileTest, BuildsAMenuFromTheSceneFile) {
    load(kMenu);
    frame();
    auto& bar = rect(find("Canvas/Bar"));
    // The anchors span the screen's 1280 pixels and sizeDelta adds -40, giving 1240. With the
    // pivot at the lower left, anchoredPosition is that corner itself.
    EXPECT_FLOAT_EQ(bar.rect().width(), 1240.0f);
    expectNear(bar.worldCorners()[0], {20, 10, 0});
    auto* image = find("Canvas/Bar").getComponent<engine::Image>();
    // The file asks for 2; the fill stops at 1.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(image->color.a, 0.5f);
    const engine::TransformKind* kind = engine::TypeRegistry::global().transformKindOf(bar);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->write(bar)["anchoredPosition"], engine::Json::array({20.0f, 10.0f}));

    // Two kinds of label: each type finds only its own, their common base finds either.
    engine::SceneObject& caption = find("Canvas/Caption");
    engine::SceneObject& title = find("Canvas/Title");
    EXPECT_NE(caption.getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(caption.getComponent<engine::MeshText>(), nullptr);
    EXPECT_NE(title.getComponent<engine::MeshText>(), nullptr);
    EXPECT_EQ(title.getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(caption.getComponent<engine::TextGraphic>()->alignment,
              engine::TextGraphic::Alignment::MiddleCenter);
    for (auto* label :
         {caption.getComponent<engine::TextGraphic>(), title.getComponent<engine::TextGraphic>()}) {
        EXPECT_EQ(label->typeInfo()->dump(*label)["text"], label->text);
    }

    // The value was read before the range, and still stands.
    auto* slider = find("Canvas/Volume").getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    auto* counter = find("Counter").getComponent<ClickCounter>();
    // Play's centre is 200 below the middle of the 1280x720 screen, at (640, 360 - 200); Volume,
    // at y 560, is not touched. A count of 1 also shows that loading the slider's value called no
    // listener.
    tap({640, 160});
    EXPECT_EQ(counter->count, 1);
    slider->setValue(6.0f);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(UiSceneFileTest, NamesWhatIsWrongAndWhere) {
    const struct {
        const char* object;
        std::string message;
    } cases[] = {
        {R"({"name": "A", "rect": {"anchor": [0, 0]}})", "/objects/0/rect (on \"A\"): a rect has anchorMin, "
                                                         "anchorMax, pivot, sizeDelta and anchoredPosition, "
                                                         "not \"anchor\""},
        {R"({"name": "A", "rect": {"pivot": [0]}})", "\"pivot\" expects [x, y], got a list of 1"},
        {R"({"name": "A", "rect": {}, "components": [{"type": "Canvas", "renderMode": "overlay"}]})",
         "field \"renderMode\"): expected one of \"screenOverlay\", \"screenCamera\" or \"world\", got the "
         "text "
         "\"overlay\""},
        {R"({"name": "A", "rect": {}, "components": [{"type": "Image", "fillMethod": 7}]})",
         "expected one of \"none\", \"horizontal\", \"vertical\" or \"radial360\", got the number 7"},
        {R"({"name": "A", "rect": {}, "components": [{"type": "Slider", "fillRect": "B"}]}, {"name": "B"})",
         "field \"fillRect\"): \"B\" has no RectTransform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // The text goes inside the list's brackets, so one case can hold several objects, as the
        // last does with A and B.
        dir.write("broken.json", std::string(R"({"scene": "Broken", "objects": [)") + c.object + "]}");
        try {
            engine::SceneLoader(engine).load(dir.path() / "broken.json");
            // Reached only when load() throws nothing. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

} // namespace
