/*
 * Builds small canvases on a 1280×720 screen, turns them into a draw list and checks the vertices,
 * the split into draws and the flags the list reports about the scene behind. Fake sources of text
 * and pictures hand out predictable texture numbers and record what they were asked, so no font or
 * file is read. Tests set up elements, call build(), then read the list; changing an element needs
 * another build() before the list shows it. Screen positions are in pixels with y upward, so an
 * element without an offset is centred on (640, 360).
 */
#include "internal/UiDrawList.h"
#include "platform/engine/Camera.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/ModelPreview.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

#include <map>

namespace {

using engine::Canvas;
using engine::Rect;
using engine::TextGraphic;
using engine::UiProgram;
using engine::UiVertex;
using uitest::expectNear;
using uitest::Vec2;
using uitest::Vec3;

// Every distinct text is a texture of its own, of a size the test sets; or, shared, all lie side by
// side in one texture (kSharedTexture), the n-th text's picture at uv (n/8, 1/2), a tenth wide.
class FakeText : public engine::TextSource {
public:
    // Apart from the small numbers given to single texts and from the pictures' numbers, which
    // start at 100.
    static constexpr unsigned kSharedTexture = 50;

    // Numbers texts from 1 in the order they are first asked for; asking again finds the same
    // entry, so equal texts share a texture. The picture grows by the outline on both sides, as a
    // real bitmap with a margin would.
    std::optional<engine::TextImage> image(const engine::TextRequest& request) override {
        asked.push_back(request);
        auto [entry, added] = textures.emplace(request.text, static_cast<unsigned>(textures.size() + 1));
        const float margin = static_cast<float>(request.outlinePixels);
        engine::TextImage picture{entry->second, size + 2.0f * margin, margin};
        if (shared) {
            picture.texture = kSharedTexture;
            picture.uvMin = sharedUvMin(entry->second);
            picture.uvSize = kSharedUvSize;
        }
        return picture;
    }
    // Number 1 starts at u = 0.125 and ends at 0.225, short of number 2 at 0.25, so neighbours
    // never overlap. Up to number 7 the pictures stay inside the texture.
    static Vec2 sharedUvMin(unsigned n) { return {static_cast<float>(n) / 8.0f, 0.5f}; }
    static constexpr Vec2 kSharedUvSize{0.1f, 0.25f};

    Vec2 size{60, 30};
    bool shared = false;
    std::map<std::string, unsigned> textures;
    // One entry per request, repeats included, so its size tells how often text was asked for.
    std::vector<engine::TextRequest> asked;
};

// Picture files by name, as textures numbered from 100; "missing.png" cannot be read.
class FakePictures : public engine::PictureSource {
public:
    // The number follows from the length of the name, so two names of equal length would share a
    // texture.
    std::optional<unsigned> picture(const std::string& sprite) override {
        asked.push_back(sprite);
        if (sprite == "missing.png") {
            return std::nullopt;
        }
        return 100u + static_cast<unsigned>(sprite.size());
    }
    std::vector<std::string> asked;
};

class UiDrawListTest : public uitest::UiTest {
protected:
    // The list gets a pointer to the fixture's own pictures, which are declared before it and so
    // outlive it.
    UiDrawListTest() { list.setPictures(&pictures); }

    engine::Image& image(const std::string& name, Vec2 size, Vec2 position = Vec2(0.0f)) {
        return element(name, &root.object(), size, position).addComponent<engine::Image>();
    }
    // Makes a plain text label unless another component type is named; the type must have a text
    // field.
    template <class Label = engine::Text>
    Label& label(const std::string& name, const std::string& text, Vec2 size = {100, 50}) {
        auto& made = element(name, &root.object(), size).addComponent<Label>();
        made.text = text;
        return made;
    }

    // Runs a frame before building, so that changes a test just made to the elements are taken up.
    // Without a camera, canvases bound to one are left out.
    void build(const engine::Camera* camera = nullptr) {
        frame();
        list.build(ui->canvasesInDrawOrder(engine.scenes()), screen->size(), camera, text);
    }

    // Copies one draw's slice out of the vertex array that all canvases share. The indices are not
    // checked, so tests assert the number of draws first where it is in doubt.
    std::vector<UiVertex> verticesOf(std::size_t canvas, std::size_t draw) const {
        const engine::UiDraw& d = list.canvases()[canvas].draws[draw];
        return {list.vertices().begin() + static_cast<std::ptrdiff_t>(d.firstVertex),
                list.vertices().begin() + static_cast<std::ptrdiff_t>(d.firstVertex + d.vertexCount)};
    }

    // The draws that hold a vertex whose colour passes `test`.
    template <class Test> std::vector<engine::UiDraw> drawsOf(Test test) const {
        std::vector<engine::UiDraw> found;
        for (const auto& canvasDraw : list.canvases()) {
            for (const engine::UiDraw& draw : canvasDraw.draws) {
                const auto first = list.vertices().begin() + static_cast<std::ptrdiff_t>(draw.firstVertex);
                if (std::any_of(first, first + static_cast<std::ptrdiff_t>(draw.vertexCount),
                                [&test](const UiVertex& vertex) { return test(vertex.color); })) {
                    found.push_back(draw);
                }
            }
        }
        return found;
    }

    // Every test starts with this canvas; canvases a test adds later are drawn over it.
    Canvas& root = canvas();
    FakeText text;
    FakePictures pictures;
    engine::UiDrawList list;
};

TEST_F(UiDrawListTest, AnImageIsItsFillShapeInScreenPixels) {
    engine::Image& bar = image("Bar", {200, 20});
    bar.sprite = "rounded";
    bar.color = {1, 0, 0, 0.5f};
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    // The fill cuts the geometry, not the shape: the size and radius checked below stay those of
    // the full 200×20 bar, 0.3 × 20 = 6, and u runs only to 0.5.
    bar.setFillAmount(0.5f);
    build();

    ASSERT_EQ(list.canvases().size(), 1u);
    EXPECT_TRUE(list.canvases()[0].overlay);
    EXPECT_EQ(list.canvases()[0].draws[0].program, UiProgram::Shape);
    const std::vector<UiVertex> vertices = verticesOf(0, 0);
    ASSERT_EQ(vertices.size(), 6u);
    // Starts inverted, so the first vertex sets both corners.
    Vec2 low(1e9f), high(-1e9f);
    for (const UiVertex& v : vertices) {
        low = glm::min(low, Vec2(v.position));
        high = glm::max(high, Vec2(v.position));
        EXPECT_EQ(v.color, engine::Vec4(1, 0, 0, 0.5f));
        expectNear(v.pixelSize, {200, 20});
        EXPECT_FLOAT_EQ(v.edge.radius, 6.0f) << "0.3 of the short side";
        EXPECT_EQ(v.edge.ellipse, 0.0f);
        EXPECT_LE(v.uv.x, 0.5f);
    }
    // The full bar would run from 540 to 740 about the centre; half filled, it ends at 640.
    expectNear(low, {540, 350});
    expectNear(high, {640, 370}); // half the bar, from the left
}

TEST_F(UiDrawListTest, APictureFileIsDrawnWithItsTextureTopRowFirstTintedByTheImage) {
    engine::Image& icon = image("Icon", {64, 32});
    icon.sprite = "ui/coin.png";
    icon.color = {1, 1, 1, 0.5f};
    // The file is asked for like any other, but with no texture returned the image leaves no draw
    // behind.
    image("Missing", {64, 64}).sprite = "missing.png";
    build();

    ASSERT_EQ(list.canvases().size(), 1u);
    ASSERT_EQ(list.canvases()[0].draws.size(), 1u) << "a picture that cannot be read draws nothing";
    // "ui/coin.png" has 11 characters, so the fake's number is 111.
    EXPECT_EQ(list.canvases()[0].draws[0].texture, 100u + std::string("ui/coin.png").size());
    EXPECT_TRUE(list.canvases()[0].draws[0].blended);
    EXPECT_EQ(list.canvases()[0].draws[0].program, UiProgram::Picture);
    EXPECT_EQ(pictures.asked, (std::vector<std::string>{"ui/coin.png", "missing.png"}));
    const std::vector<UiVertex> vertices = verticesOf(0, 0);
    ASSERT_EQ(vertices.size(), 6u);
    for (const UiVertex& v : vertices) {
        EXPECT_EQ(v.color, engine::Vec4(1, 1, 1, 0.5f));
        // The picture's top row (v = 0) at the image's top edge (y = 376).
        EXPECT_NEAR(v.uv.y, (376.0f - v.position.y) / 32.0f, 1e-4f);
        // The icon's left edge is at 640 - 32 = 608.
        EXPECT_NEAR(v.uv.x, (v.position.x - 608.0f) / 64.0f, 1e-4f);
    }
}

TEST_F(UiDrawListTest, ARadialFillIsAFanAboutTheCentre) {
    engine::Image& timer = image("Timer", {100, 100});
    timer.sprite = "circle";
    timer.fillMethod = engine::Image::FillMethod::Radial360;
    timer.setFillAmount(0.3f);
    build();

    EXPECT_EQ(list.canvases()[0].draws[0].program, UiProgram::Shape);
    const std::vector<UiVertex> vertices = verticesOf(0, 0);
    const std::size_t outline = timer.fillShape().size();
    // A fan over an outline of n points has n - 2 triangles, each with three vertices of its own,
    // since nothing is shared between triangles.
    ASSERT_EQ(vertices.size(), 3 * (outline - 2));
    // Steps from triangle to triangle; the first vertex of each is the centre of the screen, where
    // the timer stands.
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        expectNear(vertices[i].position, {640, 360, 0});
        EXPECT_EQ(vertices[i].edge.ellipse, 1.0f);
    }
}

TEST_F(UiDrawListTest, InvisibleAndEmptyGraphicsDrawNothing) {
    // Three ways to be invisible: no alpha, no fill and no text.
    image("Blocker", {100, 100}).color.a = 0.0f;
    engine::Image& empty = image("Empty bar", {100, 10});
    empty.fillMethod = engine::Image::FillMethod::Horizontal;
    empty.setFillAmount(0.0f);
    label("Caption", "");
    build();
    // Even the canvas entry is missing, not just its draws.
    EXPECT_TRUE(list.canvases().empty());
    // An empty label must not cost a request to the rasterizer.
    EXPECT_TRUE(text.asked.empty());
}

TEST_F(UiDrawListTest, LabelsAskForSharpTextAndStandWhereTheirAlignmentSays) {
    root.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    root.referenceResolution = {640, 360}; // two pixels a unit on 1280×720
    TextGraphic& caption = label("Caption", "Jack asked his mother");
    caption.fontSize = 14;
    caption.color = {0, 0, 1, 1};
    // The label is 200×100 pixels about the screen's centre; its text 60×30.
    const struct {
        TextGraphic::Alignment alignment;
        // The label spans x 540..740 and y 310..410. Upper left puts the text's lower edge at 410
        // - 30 = 380, the middle starts it at 640 - 30 = 610, and the lower right at 740 - 60 =
        // 680.
        Vec2 lowerLeft;
    } cases[] = {
        {TextGraphic::Alignment::UpperLeft, {540, 380}},
        {TextGraphic::Alignment::MiddleCenter, {610, 345}},
        {TextGraphic::Alignment::LowerRight, {680, 310}},
    };
    for (const auto& c : cases) {
        caption.alignment = c.alignment;
        build();
        // The same label is built once per case, so the latest request belongs to the alignment
        // just set.
        const engine::TextRequest& asked = text.asked.back();
        EXPECT_EQ(asked.text, "Jack asked his mother");
        // 14 units at two pixels each. Asking at the final pixel size is what keeps the text from
        // being stretched; the wrap width is scaled the same way, 100 to 200.
        EXPECT_EQ(asked.pixelSize, 28);
        EXPECT_EQ(asked.wrapWidth, 200);
        EXPECT_EQ(asked.alignment, c.alignment);
        const std::vector<UiVertex> quad = verticesOf(0, 0);
        ASSERT_EQ(quad.size(), 6u);
        // Vertex 0 is the lower left corner of the quad and vertex 2 the one opposite.
        expectNear(quad[0].position, Vec3(c.lowerLeft, 0));
        expectNear(quad[2].position, Vec3(c.lowerLeft + Vec2(60, 30), 0));
        expectNear(quad[0].uv, {0, 1}); // the picture's bottom row
        EXPECT_EQ(quad[0].color, engine::Vec4(0, 0, 1, 1));
        EXPECT_EQ(list.canvases()[0].draws[0].program, UiProgram::Glyphs);
    }
}

TEST_F(UiDrawListTest, AMeshLabelAsksForItsCharacterSpacingInPixelsAndMayKeepItsLinesWhole) {
    root.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    root.referenceResolution = {640, 360}; // two pixels a unit on 1280×720
    auto& countdown = label<engine::MeshText>("Countdown", "00:04:59");
    countdown.fontSize = 20;
    countdown.characterSpacing = 15; // hundredths of the font size: 3 units
    countdown.wordWrapping = false;
    build();
    // Zero stands for no wrapping, even though the label has a width.
    EXPECT_EQ(text.asked.back().wrapWidth, 0);
    // 15 hundredths of 20 is 3 units, and 6 pixels at this scale.
    EXPECT_FLOAT_EQ(text.asked.back().characterSpacing, 6.0f);

    // Added after the countdown, so its request is the last one recorded.
    label("Plain", "00:04:59");
    build();
    EXPECT_FLOAT_EQ(text.asked.back().characterSpacing, 0.0f);
}

TEST_F(UiDrawListTest, DrawsSplitOnlyWhereTheProgramOrTextureChanges) {
    image("Back", {300, 300});
    image("Frame", {200, 200});
    label("Title", "Spin");
    label("Shadow", "Spin");
    label("Prize", "100");
    image("Pointer", {20, 20});
    build();

    const auto& draws = list.canvases()[0].draws;
    // The flat images, the two equal texts, the third text and the pointer. Equal texts join
    // because they share one texture; the pointer cannot go back into the first flat draw, because
    // it would then lie under the label.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].program, UiProgram::Flat);
    EXPECT_EQ(draws[0].vertexCount, 24u + 6u) << "the back cut into four around the frame, then the frame";
    EXPECT_EQ(draws[1].texture, text.textures.at("Spin"));
    EXPECT_EQ(draws[1].vertexCount, 12u);
    EXPECT_EQ(draws[2].texture, text.textures.at("100"));
    EXPECT_EQ(draws[3].program, UiProgram::Flat) << "the pointer lies over the prize: after it";
    // Draws follow each other in the vertex array without gaps or overlaps.
    for (std::size_t i = 1; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].firstVertex, draws[i - 1].firstVertex + draws[i - 1].vertexCount);
    }
}

TEST_F(UiDrawListTest, LabelsSharingATextureAreOneDrawEachReadingItsOwnPartTopRowFirst) {
    // Both labels now read one texture, so only overlap could keep them in separate draws.
    text.shared = true;
    image("LeftPlate", {200, 80}, {-300, 0});
    element("Left", &root.object(), {200, 80}, {-300, 0}).addComponent<engine::Text>().text = "Coins";
    image("RightPlate", {200, 80}, {300, 0});
    auto& right = element("Right", &root.object(), {200, 80}, {300, 0}).addComponent<engine::Text>();
    right.text = "00:59";
    right.shadowOffset = {2, -2};
    build();

    const auto& draws = list.canvases()[0].draws;
    // The right plate may join the left one's draw although the left label comes between them,
    // because 600 units apart nothing overlaps.
    ASSERT_EQ(draws.size(), 2u) << "the plates in one draw, then all the text in one";
    EXPECT_EQ(draws[1].program, UiProgram::Glyphs);
    EXPECT_EQ(draws[1].texture, FakeText::kSharedTexture);
    const std::vector<UiVertex> vertices = verticesOf(0, 1);
    ASSERT_EQ(vertices.size(), 18u) << "the left label's quad, the right one's shadow and its text";
    const struct {
        // Index of the quad's first vertex; six vertices make a quad, so the quads start at 0, 6
        // and 12.
        std::size_t first;
        unsigned picture;
    } quads[] = {
        {0, text.textures.at("Coins")}, {6, text.textures.at("00:59")}, {12, text.textures.at("00:59")}};
    for (const auto& quad : quads) {
        SCOPED_TRACE(quad.first);
        // Corners are found by minimum and maximum, so this does not depend on the order of the
        // vertices.
        Vec2 uvLow(1e9f), uvHigh(-1e9f);
        float topY = -1e9f;
        for (std::size_t i = quad.first; i < quad.first + 6; ++i) {
            uvLow = glm::min(uvLow, vertices[i].uv);
            uvHigh = glm::max(uvHigh, vertices[i].uv);
            topY = std::max(topY, vertices[i].position.y);
        }
        expectNear(uvLow, FakeText::sharedUvMin(quad.picture));
        expectNear(uvHigh, FakeText::sharedUvMin(quad.picture) + FakeText::kSharedUvSize);
        for (std::size_t i = quad.first; i < quad.first + 6; ++i) {
            // The vertices at the label's top must carry the lowest v, otherwise the text would
            // stand on its head.
            if (vertices[i].position.y == topY) {
                EXPECT_NEAR(vertices[i].uv.y, uvLow.y, 1e-6f) << "the picture's top row at the label's top";
            }
        }
    }
}

TEST_F(UiDrawListTest, ACameraCanvasShowsOnlyThroughItsOwnCamera) {
    auto& own = engine.scenes().createObject("Own").addComponent<engine::Camera>();
    auto& other = engine.scenes().createObject("Other").addComponent<engine::Camera>();
    root.renderMode = Canvas::RenderMode::ScreenCamera;
    // Binds the canvas to one camera; the HUD keeps the default mode and so shows in all three
    // cases.
    root.worldCamera = &own;
    image("Costume panel", {100, 100});
    Canvas& hud = canvas("HUD");
    element("Joystick", &hud.object(), {50, 50}).addComponent<engine::Image>();

    const struct {
        const char* name;
        const engine::Camera* camera;
        // One entry for each canvas listed, in draw order: false is the canvas seen through the
        // camera, true an overlay.
        std::vector<bool> overlays;
        bool needsDepth;
    } cases[] = {
        {"its own camera", &own, {false, true}, true},
        {"another camera", &other, {true}, false},
        {"no camera", nullptr, {true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.camera);
        std::vector<bool> overlays;
        for (const auto& canvas : list.canvases()) {
            overlays.push_back(canvas.overlay);
        }
        EXPECT_EQ(overlays, c.overlays);
        // In this scene depth is needed exactly when the camera's canvas is listed.
        EXPECT_EQ(list.needsDepth(), c.needsDepth);
    }
}

TEST_F(UiDrawListTest, AnOpaquePictureOverTheWholeScreenHidesAllThatLiesBelowIt) {
    const engine::Vec4 behindColor{1, 0, 0, 1};
    const engine::Vec3 panelColor{0.2f, 0.3f, 0.4f}; // darker along a panel's rim, but always blue
    element("Behind", &root.object(), {50, 50}).addComponent<engine::Image>().color = behindColor;
    const auto isBehind = [&behindColor](engine::Vec4 color) { return color == behindColor; };
    // Told apart by blue exceeding red, 0.4 against 0.2, rather than by an exact colour, since the
    // panel's light changes it from vertex to vertex. The white window and button have equal parts
    // and fail the test.
    const auto isPanel = [](engine::Vec4 color) { return color.b > color.r + 0.1f; };
    Canvas& screens = canvas("Screens");
    engine::Image& panel = element("Panel", &screens.object(), {1280, 720}).addComponent<engine::Image>();
    panel.sprite = "panel";
    element("Button", &screens.object(), {100, 50}).addComponent<engine::Image>();
    Canvas& windows = canvas("Windows");
    element("Window", &windows.object(), {600, 400}).addComponent<engine::Image>().color = {1, 1, 1, 0.9f};

    const struct {
        const char* name;
        Vec2 size;
        float alpha;
        bool hides;
    } cases[] = {
        {"opaque over the screen", {1280, 720}, 1.0f, true},
        {"see-through", {1280, 720}, 0.85f, false},
        {"a pixel short of the screen", {1279, 720}, 1.0f, false},
        {"larger than the screen", {1400, 800}, 1.0f, true},
        {"a picture, which may have see-through parts", {1280, 720}, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.rectTransform()->setSizeDelta(c.size);
        panel.color = engine::Vec4(panelColor, c.alpha);
        // The case's name decides the sprite, so renaming the picture case would quietly turn it
        // into the opaque one.
        panel.sprite = std::string(c.name).starts_with("a picture") ? "ui/backdrop.png" : "panel";
        build();
        EXPECT_EQ(list.hidesScene(), c.hides);
        ASSERT_EQ(list.canvases().size(), 1u) << "the overlays in a row share their draws";
        // Hidden means left out of the vertices, not just painted over.
        EXPECT_EQ(drawsOf(isBehind).empty(), c.hides) << "what lies below goes";
        const std::vector<engine::UiDraw> panelDraws = drawsOf(isPanel);
        // Ends the test here, because the blending check below would say nothing about an empty
        // list.
        ASSERT_FALSE(panelDraws.empty());
        const bool blends = std::any_of(panelDraws.begin(), panelDraws.end(),
                                        [](const engine::UiDraw& draw) { return draw.blended; });
        // The panel is either a cover or blended, never both. One pixel short of the screen it is
        // fully opaque, yet still has blended draws.
        EXPECT_NE(blends, c.hides) << "an opaque cover is drawn without blending, edges included";
        const std::vector<engine::UiDraw> windowDraws =
            drawsOf([](engine::Vec4 color) { return color == engine::Vec4(1, 1, 1, 0.9f); });
        ASSERT_EQ(windowDraws.size(), 1u);
        const engine::UiDraw& window = windowDraws[0];
        EXPECT_TRUE(window.blended) << "a see-through window over it is blended";
        EXPECT_EQ(window.program, UiProgram::Flat) << "a plain rectangle takes the flat shader";
    }
}

TEST_F(UiDrawListTest, OnlyTheCornersAndEdgesOfALargeShapeTakeTheShapesShaderInTheShapesLight) {
    engine::Image& panel = image("Panel", {400, 300});
    panel.sprite = "panel";
    panel.color = {0.5f, 0.4f, 0.2f, 0.9f};
    engine::Image& small = image("Small", {20, 20});
    small.sprite = "rounded";
    build();

    // The plain inside in a flat draw, the corners and edge bands in the shapes' draw, which the small
    // shape (nowhere plain) joins.
    const auto& draws = list.canvases()[0].draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].program, UiProgram::Flat);
    EXPECT_TRUE(draws[0].blended) << "the panel is see-through";
    EXPECT_EQ(draws[1].program, UiProgram::Shape);
    const std::vector<UiVertex> inside = verticesOf(0, 0);
    const std::vector<UiVertex> edges = verticesOf(0, 1);
    // Six vertices a quad: the inside makes 3 × 6 = 18, and the corners and bands make 8 × 6 = 48.
    ASSERT_EQ(inside.size(), 18u) << "three plain quads";
    ASSERT_EQ(edges.size(), 48u + 6u) << "four corners, four edge bands, then the small shape";
    // Takes vertices 0 and 2 of each quad as opposite corners and turns their uv span into pixels
    // of the 400×300 panel. The small shape has another size, so its vertices must stay out of the
    // range.
    const auto area = [](const std::vector<UiVertex>& vertices, std::size_t from, std::size_t to) {
        float pixels = 0.0f;
        for (std::size_t i = from; i < to; i += 6) {
            pixels += (vertices[i + 2].uv.x - vertices[i].uv.x) * (vertices[i + 2].uv.y - vertices[i].uv.y) *
                      400.0f * 300.0f;
        }
        return pixels;
    };
    const float plain = area(inside, 0, 18);
    const float shaded = area(edges, 0, 48);
    // A gap would make the sum too small and an overlap too large.
    EXPECT_NEAR(plain + shaded, 400.0f * 300.0f, 1.0f) << "the pieces tile the panel";
    // The costlier shader may cover at most a tenth of the panel, 12000 of its 120000 pixels.
    EXPECT_LT(shaded, 400.0f * 300.0f * 0.1f);
    for (std::size_t i = 0; i < 48; ++i) {
        // Corners of 16 px and the 4 px rim, a pixel more for the smoothed edge.
        const Vec2 pixel = Vec2(edges[i].uv) * Vec2(400.0f, 300.0f);
        EXPECT_TRUE(glm::min(pixel.x, 400.0f - pixel.x) <= 17.0f ||
                    glm::min(pixel.y, 300.0f - pixel.y) <= 17.0f);
        EXPECT_FLOAT_EQ(edges[i].edge.radius, 16.0f);
        EXPECT_FLOAT_EQ(edges[i].edge.rimDarkening, engine::UiShapes::kPanelRimDarkening);
    }
    // Inside and edges must follow the same light at the same height, or a seam would show where
    // the pieces meet. The first 18 vertices of both parts belong to the panel.
    for (const std::vector<UiVertex>* part : {&inside, &edges}) {
        for (std::size_t i = 0; i < 18; ++i) {
            const UiVertex& v = (*part)[i];
            EXPECT_NEAR(v.color.r, 0.5f * engine::UiShapes::panelShade(v.uv.y), 1e-5f);
            // The light changes the colour but leaves the alpha alone.
            EXPECT_NEAR(v.color.a, 0.9f, 1e-6f);
        }
    }
    for (std::size_t i = 48; i < edges.size(); ++i) {
        // 0.3 of the small shape's 20 pixels.
        EXPECT_FLOAT_EQ(edges[i].edge.radius, 6.0f);
        EXPECT_EQ(edges[i].color, engine::Vec4(1.0f)) << "no panel light on a rounded shape";
    }
}

TEST_F(UiDrawListTest, APieceJoinsAnEarlierDrawOfItsKindOnlyWhenNothingDrawnBetweenOverlapsIt) {
    // Returns the back and its label, in that order, so that the cases can move the two together.
    const auto addButton = [this](const std::string& name, Vec2 position) {
        engine::Image& back = image(name, {200, 80}, position);
        back.sprite = "rounded";
        auto& caption =
            element(name + " label", &root.object(), {200, 80}, position).addComponent<engine::Text>();
        caption.text = name;
        return std::vector<engine::RectTransform*>{back.rectTransform(), caption.rectTransform()};
    };
    addButton("First", {-300, 0});
    const std::vector<engine::RectTransform*> second = addButton("Second", {300, 0});
    Canvas& later = canvas("Later");
    const struct {
        const char* name;
        // First covers x from -400 to -200. At -250, Second covers -350 to -150 and overlaps it by
        // 150; at 300 the two are far apart.
        Vec2 secondAt;
        std::vector<UiProgram> programs;
    } cases[] = {
        {"apart: insides, edges, then each label",
         {300, 0},
         {UiProgram::Flat, UiProgram::Shape, UiProgram::Glyphs, UiProgram::Glyphs}},
        {"over the first one's label: after it",
         {-250, 0},
         {UiProgram::Flat, UiProgram::Shape, UiProgram::Glyphs, UiProgram::Flat, UiProgram::Shape,
          UiProgram::Glyphs}},
    };
    for (const auto& c : cases) {
        // The same whether the second button is on the first one's overlay or on a later overlay.
        for (Canvas* onto : {&root, &later}) {
            SCOPED_TRACE(std::string(c.name) + (onto == &later ? ", on a later overlay" : ""));
            for (engine::RectTransform* part : second) {
                part->object().setParent(&onto->object(), false);
                part->setAnchoredPosition(c.secondAt);
            }
            build();
            // Overlays that follow each other are merged into one entry, which is what lets pieces
            // join across canvases.
            ASSERT_EQ(list.canvases().size(), 1u);
            std::vector<UiProgram> programs;
            for (const engine::UiDraw& draw : list.canvases()[0].draws) {
                programs.push_back(draw.program);
            }
            // The two labels keep a glyph draw each even when apart, because their different texts
            // are different textures.
            EXPECT_EQ(programs, c.programs);
            // Second's label ends the list in both layouts, so it stays on top of its own back.
            EXPECT_EQ(list.canvases()[0].draws.back().texture, text.textures.at("Second"));
        }
    }
}

TEST_F(UiDrawListTest, AnOutlinedLabelKeepsItsPlaceAndItsShadowIsDrawnFirstAtItsOffset) {
    engine::Text& caption = label("Caption", "Jack", {200, 100});
    caption.alignment = TextGraphic::Alignment::LowerLeft;
    caption.outlineWidth = 3.0f;
    caption.outlineColor = {0, 0, 0.2f, 1};
    caption.shadowOffset = {4, -5};
    caption.shadowColor = {0, 0, 0, 0.5f};
    caption.color = {1, 1, 1, 0.8f};
    build();

    // Shadow and text are two quads of one picture, so the rasterizer is asked once.
    ASSERT_EQ(text.asked.size(), 1u);
    EXPECT_EQ(text.asked[0].outlinePixels, 3);
    const std::vector<UiVertex> vertices = verticesOf(0, 0);
    ASSERT_EQ(vertices.size(), 12u) << "the shadow's quad, then the text's, in one draw";
    // Lower left corner of the quad that starts at the given vertex: 0 for the shadow, 6 for the
    // text.
    auto lowest = [&](std::size_t first) {
        Vec2 low(1e9f);
        for (std::size_t i = first; i < first + 6; ++i) {
            low = glm::min(low, Vec2(vertices[i].position));
        }
        return low;
    };
    // The outline's margin makes the quad start 3 pixels further out, and adding it back must give
    // the label's own corner, (540, 310). Without that shift, an outline would push the text out
    // of place.
    const Vec2 box = lowest(6) + Vec2(3.0f); // the text's own box starts past the margin
    expectNear(box, Vec2(640 - 100, 360 - 50));
    expectNear(lowest(0) - lowest(6), Vec2(4, -5));
    EXPECT_EQ(list.canvases()[0].draws[0].program, UiProgram::Glyphs);
    // The shadow's alpha of 0.5 times the label's 0.8.
    EXPECT_NEAR(vertices[0].color.a, 0.4f, 1e-6f) << "the shadow fades with the label";
    EXPECT_EQ(vertices[0].outlineColor, vertices[0].color) << "the shadow is one colour, outline and all";
    EXPECT_NEAR(vertices[6].outlineColor.b, 0.2f, 1e-6f);
    // The outline is opaque itself but takes on the label's alpha.
    EXPECT_NEAR(vertices[6].outlineColor.a, 0.8f, 1e-6f);
}

TEST_F(UiDrawListTest, APreviewsModelIsDrawnInItsPlaceInTheCanvasOrder) {
    auto& costumes = engine.scenes().createObject("Costumes");
    image("Panel", {1000, 600});
    auto& preview = element("Preview", &root.object(), {300, 300}).addComponent<engine::ModelPreview>();
    // The preview points at a transform in the scene, and the draw must carry that same pointer.
    preview.model = &costumes.transform();
    image("Message", {300, 60}).sprite = "rounded";
    label("Price", "400");
    build();

    const auto& draws = list.canvases()[0].draws;
    // The panel around the message, the model, the message's inside, its edges, and the price. The
    // model splits the list: flat pieces after it may not join the panel's draw before it, or the
    // message would vanish behind the model.
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].model, nullptr);
    EXPECT_EQ(draws[0].vertexCount, 24u) << "the panel around the message, before the model";
    EXPECT_EQ(draws[0].program, UiProgram::Flat);
    EXPECT_EQ(draws[1].model, &costumes.transform());
    // A model's draw has no vertices in the list; it only marks the place in the order.
    EXPECT_EQ(draws[1].vertexCount, 0u);
    EXPECT_EQ(draws[2].model, nullptr) << "the message after the model, in draws of its own";
    EXPECT_EQ(draws[2].program, UiProgram::Flat);
    EXPECT_EQ(draws[3].program, UiProgram::Shape);
    EXPECT_EQ(draws[4].texture, text.textures.at("400"));
    EXPECT_TRUE(list.needsDepth()) << "the model is drawn with depth, on an overlay too";

    // With the model gone nothing stands between panel and message, so the two flat draws merge
    // and three remain.
    preview.model = nullptr;
    build();
    ASSERT_EQ(list.canvases()[0].draws.size(), 3u) << "a preview without a model is nothing";
    EXPECT_FALSE(list.needsDepth());
    EXPECT_EQ(list.canvases()[0].draws[0].vertexCount, 24u + 18u) << "the message's inside joins the panel's";
}

TEST_F(UiDrawListTest, WhatLiesWhollyUnderALaterOpaqueWindowIsLeftOut) {
    image("Under", {100, 60}, {-200, 0}).sprite = "rounded";
    image("Half out", {100, 60}, {-290, 0});
    label("Title", "Play", {100, 40});
    // Window spans x -350 to 350 about the centre, so Under, from -250 to -150, lies wholly
    // beneath it.
    engine::Image& window = image("Window", {700, 400});
    window.sprite = "rounded";
    image("On top", {100, 60}, {200, 0});

    const struct {
        const char* name;
        float alpha;
        // For the see-through window: Under's inside (18) and edges (48), Half out with On top (6
        // + 6), the label (6), then the window's inside (36) and edges (48).
        std::vector<std::size_t> vertexCounts; // of the draws, in order
    } cases[] = {
        // Under and the label go; of Half out only what reaches past the window's left edge is left,
        // and the window's inside, cut around On top, joins its draw, and so does On top, which
        // touches none of the window's edges.
        {"an opaque window", 1.0f, {6 + 36 + 6, 48}},
        // On top joins Half out's draw: the window's see-through inside is cut around it, and
        // nothing drawn between touches it.
        {"a see-through window hides nothing", 0.95f, {18, 48, 6 + 6, 6, 36, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the window's alpha differs between the cases; 0.95 is already enough for everything
        // beneath it to be drawn.
        window.color.a = c.alpha;
        build();
        std::vector<std::size_t> counts;
        for (const engine::UiDraw& draw : list.canvases()[0].draws) {
            counts.push_back(draw.vertexCount);
        }
        EXPECT_EQ(counts, c.vertexCounts);
    }
}

TEST_F(UiDrawListTest, TheSceneIsCoveredWhereOpaqueImagesOfOverlaysAre) {
    engine::Image& window = image("Window", {600, 400});
    window.sprite = "panel";
    Canvas& hud = canvas("HUD");
    engine::Image& plate =
        element("Plate", &hud.object(), {200, 100}, {400, 200}).addComponent<engine::Image>();
    const struct {
        const char* name;
        float alpha;
        // Window covers 340..940 by 160..560; 17 pixels off each side leave (357, 177) with a size
        // of 566 × 366. Plate is centred on (1040, 560), which puts its corner at (940, 510).
        std::vector<Rect> covers;
    } cases[] = {
        // The panel less its corners (16 px) and a pixel for its smoothed edge; the plate, a
        // rectangle, all of it.
        {"opaque", 1.0f, {Rect{Vec2(357, 177), Vec2(566, 366)}, Rect{Vec2(940, 510), Vec2(200, 100)}}},
        {"see-through", 0.9f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.color.a = c.alpha;
        plate.color.a = c.alpha;
        build();
        // Stops on a different number of covers, so the loop cannot read past the end.
        ASSERT_EQ(list.sceneCovers().size(), c.covers.size());
        for (std::size_t i = 0; i < c.covers.size(); ++i) {
            expectNear(list.sceneCovers()[i].min, c.covers[i].min);
            expectNear(list.sceneCovers()[i].size, c.covers[i].size);
        }
    }
}

TEST_F(UiDrawListTest, AShadeOverTheWholeScreenThatLetsAtMostHalfThroughIsTold) {
    engine::Image& shade = image("Shade", {1280, 720});
    Canvas& windows = canvas("Windows");
    // Lies on a later canvas and covers the whole screen, but with an alpha of 0 it draws nothing;
    // a single case makes it opaque.
    engine::Image& above = element("Above", &windows.object(), {1280, 720}).addComponent<engine::Image>();
    const struct {
        const char* name;
        Vec2 size;
        // What gets through is one minus this: 0.5 lets exactly half through and still counts as a
        // shade, while 0.45 lets 0.55 through.
        float alpha;
        std::string sprite;
        // Part of the width that is filled; anything less than 1 leaves some of the scene
        // unshaded.
        float filled;
        float aboveAlpha;
        // False both when too much shows and when the scene is hidden altogether, by the shade
        // itself or by a cover above it.
        bool shades;
    } cases[] = {
        {"a window's shade", {1280, 720}, 0.7f, "white", 1.0f, 0.0f, true},
        {"half", {1280, 720}, 0.5f, "white", 1.0f, 0.0f, true},
        {"a rounded one larger than the screen", {1400, 800}, 0.7f, "rounded", 1.0f, 0.0f, true},
        {"lets more than half through", {1280, 720}, 0.45f, "white", 1.0f, 0.0f, false},
        {"opaque: it hides the scene instead", {1280, 720}, 1.0f, "white", 1.0f, 0.0f, false},
        {"a pixel short of the screen", {1280, 719}, 0.7f, "white", 1.0f, 0.0f, false},
        {"a picture, which may have clear parts", {1280, 720}, 0.7f, "ui/backdrop.png", 1.0f, 0.0f, false},
        {"partly filled", {1280, 720}, 0.7f, "white", 0.5f, 0.0f, false},
        {"under an opaque cover of a later canvas", {1280, 720}, 0.7f, "white", 1.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shade.rectTransform()->setSizeDelta(c.size);
        shade.color.a = c.alpha;
        shade.sprite = c.sprite;
        // A horizontal fill of 1 is the whole image, so the method can be set for every case.
        shade.fillMethod = engine::Image::FillMethod::Horizontal;
        shade.setFillAmount(c.filled);
        above.color.a = c.aboveAlpha;
        build();
        EXPECT_EQ(list.shadesScene(), c.shades);
    }
}

} // namespace
