/*
 * Draws short texts with a real font and checks the size of the bitmap, its ink and its outline,
 * mostly by comparing two drawings that differ in one setting, so that few exact glyph
 * measurements are needed. The fixture routes the rasterizer's messages into a recorder, which
 * lets tests check fallbacks and missing fonts by what was logged. Growing a coverage map, the one
 * step tested without a font, is checked on a single dot.
 */
#include "internal/TextRasterizer.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::TextRequest;

class TextRasterizerTest : public ::testing::Test {
protected:
    // The console stays quiet while the recorder still counts the warnings and errors these tests
    // expect.
    TextRasterizerTest() { log.setConsoleEnabled(false); }

    // A failed drawing is reported but does not end the test; the empty bitmap stands in, so the
    // missing optional is never dereferenced.
    engine::TextBitmap draw(TextRequest request) {
        std::optional<engine::TextBitmap> bitmap = text.rasterize(request);
        EXPECT_TRUE(bitmap);
        return bitmap.value_or(engine::TextBitmap{});
    }

    // Declared first because the recorder and the rasterizer are built from it, and members are
    // built in this order.
    engine::Log log;
    engine::LogRecorder logged{log};
    engine::TextRasterizer text{log};
};

TEST_F(TextRasterizerTest, TheFontSizeAndTheWrapWidthShapeThePicture) {
    const engine::TextBitmap small = draw({"Jack asked his mother", "DejaVuSans", 14, 0});
    const engine::TextBitmap large = draw({"Jack asked his mother", "DejaVuSans", 28, 0});
    // Half the one-line width cannot hold the sentence, so at least two lines must come out.
    const engine::TextBitmap wrapped = draw({"Jack asked his mother", "DejaVuSans", 28, large.width / 2});

    EXPECT_NEAR(large.height, 2 * small.height, 2);
    EXPECT_NEAR(large.width, 2 * small.width, 8);
    EXPECT_LE(wrapped.width, large.width / 2);
    EXPECT_GE(wrapped.height, 2 * large.height - 2);
    // One byte of coverage per pixel, row after row.
    EXPECT_EQ(large.coverage.size(), static_cast<std::size_t>(large.width * large.height));
    EXPECT_GT(*std::max_element(large.coverage.begin(), large.coverage.end()), 200); // ink, not blank
    // No warning shows that the named font was found and no fallback took its place.
    EXPECT_EQ(logged.count(engine::LogLevel::Warning), 0);
}

// Both a path and an unknown name must give the default font's pixels and a warning that quotes
// the name as asked.
TEST_F(TextRasterizerTest, AFontNameThatIsNoPlainFileNameIsDrawnInTheDefaultFont) {
    for (const char* name : {"../../etc/passwd", "NoSuchFont"}) {
        SCOPED_TRACE(name);
        const engine::TextBitmap odd = draw({"Spin", name, 20, 0});
        const engine::TextBitmap plain = draw({"Spin", "DejaVuSans", 20, 0});
        EXPECT_EQ(odd.coverage, plain.coverage);
        EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, std::string("\"") + name + "\""));
    }
}

TEST_F(TextRasterizerTest, WithoutTheDefaultFontNothingIsDrawnAndTheLogSaysWhatToInstall) {
    enginetest::TempDir noFonts;
    // An empty folder takes the place of the usual font folders.
    engine::TextRasterizer bare(log, {noFonts.path()});
    EXPECT_FALSE(bare.rasterize({"Spin", "DejaVuSans", 20, 0}));
    EXPECT_FALSE(bare.rasterize({"Spin", "DejaVuSans", 20, 0}));
    // Two failed drawings, one error: the message is not repeated for every text.
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(logged.contains("fonts-dejavu-core"));
}

TEST_F(TextRasterizerTest, AnOutlineRingsEveryGlyphAndTheMarginGrowsThePicture) {
    TextRequest plain{"Spin", "DejaVuSans", 40, 0};
    TextRequest ringed = plain;
    ringed.outlinePixels = 3;
    const engine::TextBitmap bare = draw(plain);
    const engine::TextBitmap outlined = draw(ringed);
    EXPECT_EQ(outlined.margin, 3);
    // The margin of 3 lies on both sides, hence 6 more in each direction.
    EXPECT_EQ(outlined.width, bare.width + 6);
    EXPECT_EQ(outlined.height, bare.height + 6);
    ASSERT_EQ(outlined.outline.size(), outlined.coverage.size());

    std::size_t ink = 0, ring = 0;
    for (std::size_t i = 0; i < outlined.coverage.size(); ++i) {
        EXPECT_GE(outlined.outline[i], outlined.coverage[i]) << "the outline lies under every glyph";
        // Each comparison adds 0 or 1, so these count pixels: ink at least half covered, and ring
        // where the outline is strong but the glyph has nothing.
        ink += outlined.coverage[i] > 127;
        ring += outlined.outline[i] > 127 && outlined.coverage[i] == 0;
    }
    EXPECT_GT(ink, 100u);
    EXPECT_GT(ring, ink / 2) << "a ring three pixels wide around the glyphs";
    // The margin stays clear of ink: the text's own box is where it was.
    for (int x = 0; x < outlined.width; ++x) {
        // Index x alone is the top row, which lies inside the margin.
        EXPECT_EQ(outlined.coverage[static_cast<std::size_t>(x)], 0) << x;
    }
}

TEST_F(TextRasterizerTest, GrowingSpreadsEachPixelOverADiscOfTheRadius) {
    // The dot sits 5 pixels from every border, so a radius of 3 is not clipped.
    std::vector<std::uint8_t> dot(11 * 11, 0);
    dot[5 * 11 + 5] = 255;
    const std::vector<std::uint8_t> grown = engine::TextRasterizer::grow(dot, 11, 11, 3);
    // Three to the right, (8, 5) is exactly at the radius and gets half coverage; (7, 6) is √5 ≈
    // 2.2 away and stays full.
    const auto at = [&](int x, int y) { return grown[static_cast<std::size_t>(y * 11 + x)]; };
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_EQ(at(8, 5), 127) << "the edge fades over its last pixel";
    EXPECT_EQ(at(7, 6), 255) << "2.2 pixels away, inside";
    EXPECT_EQ(at(9, 5), 0);
    EXPECT_EQ(at(8, 8), 0) << "4.2 pixels away, outside";
}

TEST_F(TextRasterizerTest, LineSpacingSetsTheStepFromLineToLine) {
    TextRequest single{"Jack\nasked", "DejaVuSans", 20, 0};
    TextRequest doubled = single;
    doubled.lineSpacing = 2.0f;
    const engine::TextBitmap one = draw({"Jack", "DejaVuSans", 20, 0});
    const engine::TextBitmap two = draw(single);
    const engine::TextBitmap wide = draw(doubled);
    // The height of one line cancels out, leaving the distance between two lines; doubled spacing
    // must then add two such steps.
    const int step = two.height - one.height;
    EXPECT_GT(step, 18);
    EXPECT_NEAR(wide.height - one.height, 2 * step, 1);

    // Wrapping between words keeps each line within the width.
    const engine::TextBitmap wrapped = draw({"Jack asked his mother for a bicycle", "DejaVuSans", 20, 150});
    EXPECT_LE(wrapped.width, 150);
    // One line plus two steps means the sentence took at least three lines.
    EXPECT_GE(wrapped.height, one.height + 2 * step);
}

TEST_F(TextRasterizerTest, CharacterSpacingWidensEachLineByTheSpacingBetweenItsCharacters) {
    struct Case {
        const char* text;
        // Characters in the longest line, not bytes: "Noël" takes five bytes in UTF-8 but counts
        // as four, and the line break in "Go\nhome" leaves "home" to set the width.
        int characters;
    };
    for (const Case& c : {Case{"Spin", 4}, Case{"Noël", 4}, Case{"Go\nhome", 4}}) {
        SCOPED_TRACE(c.text);
        TextRequest plain{c.text, "DejaVuSans", 24, 0};
        TextRequest spaced = plain;
        spaced.characterSpacing = 6.0f;
        TextRequest tight = plain;
        tight.characterSpacing = -2.0f;
        const engine::TextBitmap bare = draw(plain);
        // Four characters have three gaps, so the width grows by 18 pixels here and shrinks by 6
        // below.
        EXPECT_EQ(draw(spaced).width, bare.width + 6 * (c.characters - 1));
        EXPECT_EQ(draw(tight).width, bare.width - 2 * (c.characters - 1));
        EXPECT_EQ(draw(spaced).height, bare.height);
    }

    // The ink moves with the spacing: the last letter's rightmost column of ink ends that much further on.
    const auto lastInk = [](const engine::TextBitmap& bitmap) {
        // Columns are scanned from left to right, so the last one with ink wins; -1 means no ink
        // at all.
        int last = -1;
        for (int x = 0; x < bitmap.width; ++x) {
            for (int y = 0; y < bitmap.height; ++y) {
                if (bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)] > 127) {
                    last = x;
                }
            }
        }
        return last;
    };
    TextRequest spaced{"Spin", "DejaVuSans", 24, 0};
    spaced.characterSpacing = 10.0f;
    // Three gaps of 10 pixels lie before the last letter.
    EXPECT_NEAR(lastInk(draw(spaced)), lastInk(draw({"Spin", "DejaVuSans", 24, 0})) + 30, 1);

    // Wrapping counts the spacing: a line that fits unspaced breaks once spaced out.
    TextRequest wrapped{"Jack asked", "DejaVuSans", 20, draw({"Jack asked", "DejaVuSans", 20, 0}).width};
    // The wrap width is the text's own unspaced width, so it just fits on one line; nine gaps of 4
    // pixels then make it 36 too wide.
    const int oneLine = draw(wrapped).height;
    wrapped.characterSpacing = 4.0f;
    EXPECT_GT(draw(wrapped).height, oneLine);
}

} // namespace
