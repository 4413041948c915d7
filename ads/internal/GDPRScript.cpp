/*
 * Runs the consent exchange as a chain of callbacks: onStart updates the consent information,
 * OnConsentInfoUpdated loads a form if one is available, OnLoadConsentForm stores it and may show
 * it, and OnShowForm loads the next. The callbacks capture an engine::Ref to the component and
 * test it first, so an answer that finds the component gone is dropped.
 */
#include "internal/GDPRScript.h"

#include "platform/ads/ConsentForm.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/engine/Engine.h"

void GDPRScript::describe(engine::TypeBuilder<GDPRScript>& type) {
    SE_FIELD(type, TestDeviceHashedId);
    SE_OP(type, LoadConsentForm);
    SE_OP(type, loadform);
}

void GDPRScript::onStart() {
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = engine::DebugGeography::EEA;
    parameters.consentDebugSettings.testDeviceHashedIds = {TestDeviceHashedId};
    engine::Ref<GDPRScript> self(this);
    service<engine::ConsentInformation>().update(parameters, [self](std::optional<engine::AdError> error) {
        if (self) {
            self->OnConsentInfoUpdated(error);
        }
    });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<engine::AdError>& error) {
    if (error) {
        log().error(error->describe());
        return;
    }
    if (service<engine::ConsentInformation>().isConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void GDPRScript::LoadConsentForm() {
    engine::Ref<GDPRScript> self(this);
    engine::ConsentForm::load(
        service<engine::ConsentInformation>(),
        [self](std::shared_ptr<engine::ConsentForm> form, std::optional<engine::AdError> error) {
            if (self) {
                self->OnLoadConsentForm(std::move(form), error);
            }
        });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                                   const std::optional<engine::AdError>& error) {
    if (error) {
        log().error(error->describe());
        return;
    }
    // The form is stored before the status is asked, because showStoredForm shows whatever
    // _consentForm holds. With a status other than Required it simply stays stored.
    _consentForm = std::move(form);
    if (service<engine::ConsentInformation>().consentStatus() == engine::ConsentStatus::Required) {
        showStoredForm();
    }
}

void GDPRScript::OnShowForm(const std::optional<engine::AdError>& error) {
    if (error) {
        log().error(error->describe());
        return;
    }
    // The new form goes through OnLoadConsentForm too, so it is shown at once if the status is
    // still Required.
    LoadConsentForm();
}

void GDPRScript::loadform() {
    LoadConsentForm();
    // While the load has not answered yet, this shows the form stored earlier. With none stored,
    // OnLoadConsentForm decides later whether the new one appears.
    if (_consentForm) {
        showStoredForm();
    }
}

// Needs a form in _consentForm, since it is dereferenced here.
void GDPRScript::showStoredForm() {
    engine::Ref<GDPRScript> self(this);
    _consentForm->show([self](std::optional<engine::AdError> error) {
        if (self) {
            self->OnShowForm(error);
        }
    });
}
