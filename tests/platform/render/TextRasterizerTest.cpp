#include "internal/TextRasterizer.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::TextRequest;

class TextRasterizerTest : public ::testing::Test {
protected:
    TextRasterizerTest() { log.setConsoleEnabled(false); }

    engine::TextBitmap draw(TextRequest request) {
        std::optional<engine::TextBitmap> bitmap = text.rasterize(request);
        EXPECT_TRUE(bitmap);
        return bitmap.value_or(engine::TextBitmap{});
    }

    engine::Log log;
    engine::LogRecorder logged{log};
    engine::TextRasterizer text{log};
};

TEST_F(TextRasterizerTest, TheFontSizeAndTheWrapWidthShapeThePicture) {
    const engine::TextBitmap small = draw({"Jack asked his mother", "DejaVuSans", 14, 0});
    const engine::TextBitmap large = draw({"Jack asked his mother", "DejaVuSans", 28, 0});
    const engine::TextBitmap wrapped = draw({"Jack asked his mother", "DejaVuSans", 28, large.width / 2});

    EXPECT_NEAR(large.height, 2 * small.height, 2);
    EXPECT_NEAR(large.width, 2 * small.width, 8);
    EXPECT_LE(wrapped.width, large.width / 2);
    EXPECT_GE(wrapped.height, 2 * large.height - 2);
    EXPECT_EQ(large.coverage.size(), static_cast<std::size_t>(large.width * large.height));
    EXPECT_GT(*std::max_element(large.coverage.begin(), large.coverage.end()), 200); // ink, not blank
    EXPECT_EQ(logged.count(engine::LogLevel::Warning), 0);
}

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
    engine::TextRasterizer bare(log, {noFonts.path()});
    EXPECT_FALSE(bare.rasterize({"Spin", "DejaVuSans", 20, 0}));
    EXPECT_FALSE(bare.rasterize({"Spin", "DejaVuSans", 20, 0}));
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(logged.contains("fonts-dejavu-core"));
}

} // namespace
