#pragma once
// A consent form of the simulated consent service. load() needs an available form (after a
// successful consent update); show() puts the form up as a full-screen overlay, and once the
// simulated player has answered (at the end of the overlay, or when it is closed) the answer is
// stored as the device's consent status and `done` runs without an error.

#include "platform/ads/AdValues.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class ConsentInformation;

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<AdError> error)>;
    using ShowCallback = std::function<void(std::optional<AdError> error)>;

    static void load(ConsentInformation& consent, LoadCallback done);

    explicit ConsentForm(ConsentInformation& consent) : consent_(consent) {}

    void show(ShowCallback done);

private:
    ConsentInformation& consent_;
};

} // namespace engine
