/*
 * Maps platforms to their names and back. parse() compares the text with name() for each entry of
 * kPlatforms, so a platform left out of that array cannot be chosen.
 */
#include "platform/services/DevicePlatform.h"

#include <array>

namespace engine {

namespace {
constexpr std::array kPlatforms = {Platform::Android, Platform::Ios, Platform::Desktop};
} // namespace

std::string_view DevicePlatform::name(Platform platform) {
    switch (platform) {
    case Platform::Android:
        return "android";
    case Platform::Ios:
        return "ios";
    case Platform::Desktop:
        return "desktop";
    }
    return "?";
}

std::optional<Platform> DevicePlatform::parse(std::string_view text, std::string& error) {
    for (Platform platform : kPlatforms) {
        if (text == name(platform)) {
            return platform;
        }
    }
    // The accepted names are written out here by hand and must follow name().
    error = "--platform: unknown platform \"" + std::string(text) + "\"; use android, ios or desktop";
    return std::nullopt;
}

} // namespace engine
