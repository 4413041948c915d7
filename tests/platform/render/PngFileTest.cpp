/*
 * Checks writing and reading PNG files through real files in a temporary folder. Written bytes are
 * read back with libpng itself, so a mistake shared by the writer and the reader cannot hide, and
 * the reader is then tried on a file from the writer. Failures must arrive as a RenderError that
 * names the file.
 */
#include "internal/PngFile.h"
#include "platform/render/RenderError.h"
#include "tests/platform/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <fstream>

namespace {

TEST(PngFileTest, WritesEveryPixelTopRowFirst) {
    enginetest::TempDir dir;
    const std::vector<std::uint8_t> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255, // top row
                                           10,  20, 30, 40, 50,  60, 70, 80, 90};
    const std::filesystem::path file = dir.path() / "shot.png";
    engine::PngFile::writeRgb(file, 3, 2, rgb);

    png_image image{};
    // libpng needs a zeroed struct with its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    // The format is chosen after the header is read and before the buffer is sized, since the size
    // depends on it: 3 x 2 pixels of 3 bytes make 18.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(read, rgb);
}

TEST(PngFileTest, ReadsAPictureBackAsRgbaTopRowFirst) {
    enginetest::TempDir dir;
    const std::filesystem::path file = dir.path() / "icon.png";
    engine::PngFile::writeRgb(file, 2, 1, {255, 0, 0, 1, 2, 3});
    const engine::PngPicture read = engine::PngFile::readRgba(file);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 1, 2, 3, 255})) << "opaque without alpha";
}

TEST(PngFileTest, AFileThatCannotBeReadIsNamedInTheError) {
    enginetest::TempDir dir;
    const std::filesystem::path notPng = dir.path() / "icon.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(notPng) << "not a picture";
    for (const std::filesystem::path& file : {dir.path() / "missing.png", notPng}) {
        try {
            engine::PngFile::readRgba(file);
            // Unlike FAIL, this lets the loop go on to the second file.
            ADD_FAILURE() << "no error for " << file;
        } catch (const engine::RenderError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("cannot read " + file.string()));
        }
    }
}

TEST(PngFileTest, AFileThatCannotBeWrittenIsNamedInTheError) {
    enginetest::TempDir dir;
    // The parent folder is never created, so the file cannot be opened for writing.
    const std::filesystem::path file = dir.path() / "missing" / "shot.png";
    try {
        engine::PngFile::writeRgb(file, 1, 1, {0, 0, 0});
        FAIL() << "no error";
    } catch (const engine::RenderError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(file.string()));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("folder exists"));
    }
}

} // namespace
