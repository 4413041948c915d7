#pragma once
// A consent form of the simulated consent service. load() needs an available form (after a
// successful consent update) and prepares its view; show() puts the form up over the game until the
// player answers it; the answer goes to the service's own storage, the form goes, and `done` runs
// without an error. Another form or a full-screen ad showing makes show() fail.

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
