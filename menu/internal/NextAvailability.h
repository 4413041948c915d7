#pragma once
// The stored time from which a reward may be taken again (the daily reward's next claim, the wheel's
// next spin), kept under a key of the preference store in the one stored-time text form. An empty
// value means nothing is pending; so does one that cannot be read back, which is logged.

#include <optional>
#include <string>

namespace engine {
class Component;
class LocalDateTime;
} // namespace engine

class NextAvailability {
public:
    // Reaches the store, the clock and the log through `owner`.
    NextAvailability(const engine::Component& owner, std::string key);

    // The text stored under the key, "" when there is none.
    std::string stored() const;
    void store(const std::string& text) const;

    engine::LocalDateTime now() const;
    // The stored time, when there is one that reads back.
    std::optional<engine::LocalDateTime> next() const;
    // Whether now is still before the stored time.
    bool pending() const;
    // Stores now plus `seconds`, to the whole second.
    void startWait(int seconds) const;
    // "HH:MM:SS" of the time left while a wait is pending, "" otherwise.
    std::string countdown() const;

private:
    const engine::Component& owner_;
    std::string key_;
};
