/*
 * Lays a label's text out in lines, draws them in white through SDL2_ttf and keeps the alpha as
 * one byte a pixel. rasterize() leads: it settles the font file, takes the open font from Fonts,
 * splits the text with layoutLines(), sizes the bitmap by the widest line, and has drawLine() and
 * blit() fill it. grow() then makes the outline from the finished coverage, so it must come last.
 * Wrapping, sizing and alignment measure with the same spacedWidth(), so a line fits the room made
 * for it. Open fonts and the names already reported outlast a call.
 */
#include "internal/TextRasterizer.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {

// The name becomes part of a path in fontFile(), so separators and dots are refused: "DejaVuSans"
// passes, "a/b" and "a.ttf" do not. The empty check is needed because all_of holds for no
// characters, and the unsigned parameter because isalnum is undefined for negative values.
bool plainFileName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// 0 for the left column of alignments, 0.5 for the centre, 1 for the right.
float lineShare(TextGraphic::Alignment alignment) {
    switch (alignment) {
    case TextGraphic::Alignment::UpperCenter:
    case TextGraphic::Alignment::MiddleCenter:
    case TextGraphic::Alignment::LowerCenter:
        return 0.5f;
    case TextGraphic::Alignment::UpperRight:
    case TextGraphic::Alignment::MiddleRight:
    case TextGraphic::Alignment::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// A failed measurement counts as width 0, like an empty text; rasterize() draws nothing when every
// line measures 0.
int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    return text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 ? 0 : width;
}

// Where each character (UTF-8 sequence) of a line starts, in bytes.
std::vector<std::size_t> characterStarts(const std::string& line) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are skipped: "aé" is 61 C3 A9 and
        // gives the starts 0 and 1.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    return starts;
}

int spacedWidth(TTF_Font* font, const std::string& line, float spacing) {
    const int plain = textWidth(font, line);
    if (spacing == 0.0f || plain == 0) {
        return plain;
    }
    const auto gaps = static_cast<float>(characterStarts(line).size() - 1);
    // Four characters 40 pixels wide with spacing 1.5 have 3 gaps: 4.5 rounds to 5, so 45. The
    // floor of 1 keeps a strongly negative spacing from making a visible line look empty to
    // rasterize().
    return std::max(1, plain + static_cast<int>(std::lround(spacing * gaps)));
}

// Lines at '\n', and between words where a line would be wider than `wrapWidth` (0: never).
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrapWidth, float spacing) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Equality is let in so that a text ending in '\n' still yields its last, empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        // find() returns the greatest size_t when there is no further '\n', so min() turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // Greedy: a word joins the line while the result still fits. With width 50, words of
            // 20 and spaces of 5, two words make 45 and stay together, and a third would make 70
            // and starts a new line. The space at the break is dropped. An empty line is never
            // pushed here, so a word that is too wide gets no blank line above it.
            if (!line.empty() && spacedWidth(font, longer, spacing) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = space + 1;
        }
        // Pushed even when empty, so a blank paragraph keeps its line's height.
        lines.push_back(line);
    }
    return lines;
}

// The blended surface is white, so its alpha channel is the coverage; laid into the bitmap at (x, y).
void blit(const SDL_Surface& surface, TextBitmap& bitmap, int left, int top) {
    const SDL_PixelFormat& format = *surface.format;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const int to = top + y;
        // Glyphs moved by negative spacing can reach outside the bitmap, so rows and columns
        // beyond it are cut off.
        if (to < 0 || to >= bitmap.height) {
            continue;
        }
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times 4.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const int across = left + x;
            if (across < 0 || across >= bitmap.width) {
                continue;
            }
            std::uint8_t& cell =
                bitmap.coverage[static_cast<std::size_t>(to) * static_cast<std::size_t>(bitmap.width) +
                                static_cast<std::size_t>(across)];
            // The greater value wins, since neighbouring characters' boxes may overlap and the
            // later one's clear pixels would otherwise wipe out the earlier one's ink.
            cell = std::max(cell, static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift));
        }
    }
}

// One line drawn in white into the bitmap with its left edge at `left`, character by character when
// spaced out: each character stands where the whole line would set it, moved by the spacing so far.
void drawLine(TTF_Font* font, const std::string& line, float spacing, TextBitmap& bitmap, int left, int top) {
    const SDL_Color white{255, 255, 255, 255};
    if (spacing == 0.0f) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
            blit(*surface, bitmap, left, top);
            SDL_FreeSurface(surface);
        }
        return;
    }
    const std::vector<std::size_t> starts = characterStarts(line);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
        const std::string character = line.substr(starts[i], end - starts[i]);
        // The width up to and including the character, less its own, keeps the kerning: if "A" and
        // "V" are 10 wide each and "AV" is 18, the V stands at 8, not 10.
        const int setAt = textWidth(font, line.substr(0, end)) - textWidth(font, character);
        // The whole offset is rounded, not each step, so fractions add up: spacing 0.4 moves the
        // sixth character by 2 pixels, where rounding each step would move it by 0. The last
        // character's shift equals what spacedWidth() added.
        const int moved = static_cast<int>(std::lround(spacing * static_cast<float>(i)));
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, character.c_str(), white)) {
            blit(*surface, bitmap, left + setAt + moved, top);
            SDL_FreeSurface(surface);
        }
    }
}

} // namespace

// Open fonts by file and pixel size; TTF is started for as long as any rasteriser lives.
struct TextRasterizer::Fonts {
    Fonts() : started(TTF_Init() == 0) {}
    // Fonts must be closed before TTF_Quit(). SDL2_ttf counts its starts, so only a successful one
    // is paired with a quit, and other rasterisers keep running.
    ~Fonts() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        if (started) {
            TTF_Quit();
        }
    }
    // The font stays owned by this cache and must not be closed by the caller. A failed open is
    // not remembered, so the next request tries again.
    TTF_Font* get(const std::filesystem::path& file, int pixelSize) {
        auto key = std::make_pair(file.string(), pixelSize);
        auto found = open.find(key);
        if (found != open.end()) {
            return found->second;
        }
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (font) {
            open.emplace(key, font);
        }
        return font;
    }

    bool started;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
};

// The rounded face for titles and buttons (fonts-comfortaa), DejaVu for the rest and as the fallback.
std::vector<std::filesystem::path> TextRasterizer::defaultFontFolders() {
    // Searched in this order by fontFile(); the first folder that has the file wins.
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/comfortaa",
            "/usr/local/share/fonts"};
}

std::vector<std::uint8_t> TextRasterizer::grow(const std::vector<std::uint8_t>& coverage, int width,
                                               int height, int radius) {
    std::vector<std::uint8_t> grown(coverage.size(), 0);
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t here = coverage[at(x, y)];
            // An empty pixel cannot raise any value, as the result starts at 0.
            if (here == 0) {
                continue;
            }
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int tx = x + dx, ty = y + dy;
                    if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                        continue;
                    }
                    // Full within radius - 0.5, then fading to nothing at radius + 0.5. For radius
                    // 2 and coverage 255, offset (1,1) gives the full 255, (2,0) has reach 0.5 and
                    // gives 127, and (2,2) is out of reach.
                    const float reach = static_cast<float>(radius) + 0.5f -
                                        std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    if (reach <= 0.0f) {
                        continue;
                    }
                    const auto value =
                        static_cast<std::uint8_t>(static_cast<float>(here) * std::min(reach, 1.0f));
                    std::uint8_t& cell = grown[at(tx, ty)];
                    cell = std::max(cell, value);
                }
            }
        }
    }
    return grown;
}

TextRasterizer::TextRasterizer(Log& log, std::vector<std::filesystem::path> fontFolders)
    : log_(log), folders_(std::move(fontFolders)), fonts_(std::make_unique<Fonts>()) {
    if (!fonts_->started) {
        log_.error(std::string("text cannot be drawn: SDL2_ttf did not start (") + TTF_GetError() + ")");
    }
}

// Defined here because the unique_ptr can only destroy Fonts where its definition is known.
TextRasterizer::~TextRasterizer() = default;

std::optional<std::filesystem::path> TextRasterizer::fontFile(const std::string& name) const {
    if (!plainFileName(name)) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : folders_) {
        std::filesystem::path file = folder / (name + ".ttf");
        // With an error code, a folder that is absent or unreadable counts as having no file
        // instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> TextRasterizer::fileOrDefault(const std::string& name) {
    if (std::optional<std::filesystem::path> file = fontFile(name)) {
        return file;
    }
    std::optional<std::filesystem::path> fallback = fontFile(kDefaultFont);
    // insert() succeeds only the first time a name is seen, so a label drawn again and again does
    // not fill the log.
    if (reported_.insert(name).second) {
        if (!fallback) {
            log_.error(std::string("text cannot be drawn: no ") + kDefaultFont +
                       ".ttf in the font folders; install fonts-dejavu-core (scripts/install-deps)");
        } else if (name != kDefaultFont) {
            log_.warning("no font file for the font \"" + name + "\"; its labels are drawn in " +
                         kDefaultFont);
        }
    }
    return fallback;
}

std::optional<TextBitmap> TextRasterizer::rasterize(const TextRequest& request) {
    if (request.text.empty() || !fonts_->started) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> file = fileOrDefault(request.font);
    if (!file) {
        return std::nullopt;
    }
    // A size of zero or less is drawn at 1 pixel.
    TTF_Font* font = fonts_->get(*file, std::clamp(request.pixelSize, 1, kLargestPixelSize));
    if (!font) {
        return std::nullopt;
    }
    const float spacing = request.characterSpacing;
    const std::vector<std::string> lines = layoutLines(font, request.text, request.wrapWidth, spacing);
    // At least one pixel, so zero or negative line spacing cannot make the height computed below
    // shrink with more lines.
    const int lineStep =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * request.lineSpacing)));
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, spacedWidth(font, line, spacing));
    }
    if (widest == 0) {
        return std::nullopt;
    }
    TextBitmap bitmap;
    bitmap.margin = std::clamp(request.outlinePixels, 0, kWidestOutline);
    bitmap.width = widest + 2 * bitmap.margin;
    // The last line needs the font's height rather than a step: 3 lines with step 30, font height
    // 22 and margin 2 make 60 + 22 + 4 = 86.
    bitmap.height = static_cast<int>(lines.size() - 1) * lineStep + TTF_FontHeight(font) + 2 * bitmap.margin;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height),
                           0);
    const float share = lineShare(request.alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Nothing to draw, but its index still moves the following lines down.
        if (lines[i].empty()) {
            continue;
        }
        const int width = spacedWidth(font, lines[i], spacing);
        const int left =
            bitmap.margin + static_cast<int>(std::lround(share * static_cast<float>(widest - width)));
        drawLine(font, lines[i], spacing, bitmap, left, bitmap.margin + static_cast<int>(i) * lineStep);
    }
    // Without an outline the channel is zeros of the same size, because both channels are read
    // with one index when uploaded.
    bitmap.outline = bitmap.margin > 0 ? grow(bitmap.coverage, bitmap.width, bitmap.height, bitmap.margin)
                                       : std::vector<std::uint8_t>(bitmap.coverage.size(), 0);
    return bitmap;
}

} // namespace engine
