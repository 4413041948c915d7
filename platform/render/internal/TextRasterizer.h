#pragma once
// Turns a label's text into a picture of its coverage (one byte a pixel, rows from the top), with
// SDL2_ttf. Fonts are TrueType files found by name in the font folders: "DejaVuSans" is
// DejaVuSans.ttf of Debian's fonts-dejavu-core. A name that is not a plain file name (letters,
// digits, '-' and '_') or has no file is drawn in DejaVuSans, and said once in the log; without
// DejaVuSans no text is drawn, and the log says to install fonts-dejavu-core.
//
// Lines break at '\n' and, given a wrap width, between words (a word wider than the width keeps a line
// of its own); each line is set left, centred or right as the label's alignment says, one font line
// height times the request's line spacing below the last. Character spacing moves each character of a
// line that many pixels further from the one before it (kerning kept), widening the line by the
// spacing times one less than its characters; wrapping counts it. With an outline width the picture grows by
// that much on every side and carries a second channel: the glyphs grown by the width, with a smooth
// edge. Works without a window.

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
    int margin = 0;                     // the outline's room on each side
    std::vector<std::uint8_t> coverage; // width × height, rows from the top
    std::vector<std::uint8_t> outline;  // the same size: the glyphs grown by the outline width
};

class TextRasterizer {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr int kLargestPixelSize = 256;

    static constexpr int kWidestOutline = 16;

    static std::vector<std::filesystem::path> defaultFontFolders();
    // Coverage grown by `radius` pixels, smoothly: each pixel takes the most coverage within the
    // radius, fading over the last pixel.
    static std::vector<std::uint8_t> grow(const std::vector<std::uint8_t>& coverage, int width, int height,
                                          int radius);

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
