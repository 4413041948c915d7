#pragma once
// Which device the game behaves as (--platform android|ios|desktop, default android). It picks the
// ad ids and anything else that differs between the stores.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Android, Ios, Desktop };

class DevicePlatform {
public:
    explicit DevicePlatform(Platform platform = Platform::Android) : platform_(platform) {}

    Platform current() const { return platform_; }

    // "android", "ios" or "desktop".
    static std::string_view name(Platform platform);
    // Reads the --platform option's text, exactly one of the names above. For anything else it
    // returns nothing and puts into `error` a message naming the value and the accepted ones.
    static std::optional<Platform> parse(std::string_view text, std::string& error);

private:
    Platform platform_;
};

} // namespace engine
