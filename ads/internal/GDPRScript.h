#pragma once
// Asks the consent service, each time the component starts, whether a consent form is needed, loads
// one when the service has one, and shows it when consent is required. After the player answers, a
// fresh form is loaded and kept (not shown). Every error is logged and ends the chain; ads are
// requested regardless, the controller does not wait for consent.

#include "platform/ads/AdValues.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class ConsentForm;
}

class GDPRScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GDPRScript>& type);

    // The test device's hashed id handed to the consent service (32 upper-case hexadecimal digits).
    std::string TestDeviceHashedId = "0123456789ABCDEF0123456789ABCDEF";

    std::shared_ptr<engine::ConsentForm> _consentForm;

    void OnConsentInfoUpdated(const std::optional<engine::AdError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                           const std::optional<engine::AdError>& error);
    void OnShowForm(const std::optional<engine::AdError>& error);
    // For scene controls: loads a fresh form and shows the stored one again, if any.
    void loadform();

protected:
    void onStart() override;

private:
    void showStoredForm();
};
