#pragma once
// Turns a label's text into a picture of its coverage (one byte a pixel, rows from the top), with
// SDL2_ttf. Fonts are TrueType files found by name in the font folders: "DejaVuSans" is
// DejaVuSans.ttf of Debian's fonts-dejavu-core. A name that is not a plain file name (letters,
// digits, '-' and '_') or has no file is drawn in DejaVuSans, and said once in the log; without
// DejaVuSans no text is drawn, and the log says to install fonts-dejavu-core.
//
// Lines break at '\n' and, given a wrap width, between words; each line is set left, centred or right
// as the label's alignment says. Works without a window.

#include "internal/TextSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // width × height, rows from the top
};

class TextRasterizer {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr int kLargestPixelSize = 256;

    static std::vector<std::filesystem::path> defaultFontFolders();

    explicit TextRasterizer(Log& log, std::vector<std::filesystem::path> fontFolders = defaultFontFolders());
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Nothing for an empty text or when no font can be had.
    std::optional<TextBitmap> rasterize(const TextRequest& request);

private:
    struct Fonts;

    std::optional<std::filesystem::path> fontFile(const std::string& name) const;
    std::optional<std::filesystem::path> fileOrDefault(const std::string& name);

    Log& log_;
    std::vector<std::filesystem::path> folders_;
    std::unique_ptr<Fonts> fonts_;
    std::set<std::string> reported_;
};

} // namespace engine
