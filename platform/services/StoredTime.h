#pragma once
// The one text form of the next-availability times kept in the preference store: ISO 8601 local
// time to the second, "YYYY-MM-DDTHH:MM:SS". It does not depend on the device's language, so a
// change of language never misreads a stored time.

#include "platform/services/LocalDateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

class StoredTime {
public:
    // The fraction of the second is dropped.
    static std::string format(const LocalDateTime& time);
    // Strict: exactly "YYYY-MM-DDTHH:MM:SS" naming a real date and time, nothing around it.
    static std::optional<LocalDateTime> parse(std::string_view text);
    // For a value read from the store under `key`. Empty means nothing pending. Unreadable text also
    // counts as nothing pending, and is logged as a warning naming the key and the text.
    static std::optional<LocalDateTime> read(std::string_view key, std::string_view text, Log& log);
};

} // namespace engine
