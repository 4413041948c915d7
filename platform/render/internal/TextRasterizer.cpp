#include "internal/TextRasterizer.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace engine {

namespace {

bool plainFileName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

int wrappedAlign(TextGraphic::Alignment alignment) {
    switch (alignment) {
    case TextGraphic::Alignment::UpperCenter:
    case TextGraphic::Alignment::MiddleCenter:
    case TextGraphic::Alignment::LowerCenter:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextGraphic::Alignment::UpperRight:
    case TextGraphic::Alignment::MiddleRight:
    case TextGraphic::Alignment::LowerRight:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// The blended surface is white, so its alpha channel is the coverage.
TextBitmap coverageOf(const SDL_Surface& surface) {
    TextBitmap bitmap;
    bitmap.width = surface.w;
    bitmap.height = surface.h;
    bitmap.coverage.reserve(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    const SDL_PixelFormat& format = *surface.format;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            bitmap.coverage.push_back(static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift));
        }
    }
    return bitmap;
}

} // namespace

// Open fonts by file and pixel size; TTF is started for as long as any rasteriser lives.
struct TextRasterizer::Fonts {
    Fonts() : started(TTF_Init() == 0) {}
    ~Fonts() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        if (started) {
            TTF_Quit();
        }
    }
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

std::vector<std::filesystem::path> TextRasterizer::defaultFontFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts"};
}

TextRasterizer::TextRasterizer(Log& log, std::vector<std::filesystem::path> fontFolders)
    : log_(log), folders_(std::move(fontFolders)), fonts_(std::make_unique<Fonts>()) {
    if (!fonts_->started) {
        log_.error(std::string("text cannot be drawn: SDL2_ttf did not start (") + TTF_GetError() + ")");
    }
}

TextRasterizer::~TextRasterizer() = default;

std::optional<std::filesystem::path> TextRasterizer::fontFile(const std::string& name) const {
    if (!plainFileName(name)) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : folders_) {
        std::filesystem::path file = folder / (name + ".ttf");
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
    TTF_Font* font = fonts_->get(*file, std::clamp(request.pixelSize, 1, kLargestPixelSize));
    if (!font) {
        return std::nullopt;
    }
    TTF_SetFontWrappedAlign(font, wrappedAlign(request.alignment));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, request.text.c_str(), white, static_cast<Uint32>(std::max(request.wrapWidth, 0)));
    if (!surface) {
        return std::nullopt;
    }
    TextBitmap bitmap = coverageOf(*surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

} // namespace engine
