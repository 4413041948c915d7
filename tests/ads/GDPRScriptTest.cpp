#include "tests/ads/AdsFixture.h"

#include "internal/GDPRScript.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/ui/UiModule.h"

using namespace adstest;

namespace {

class GDPRScriptTest : public AdsFixture {
protected:
    GDPRScript& startConsent() {
        start(scene(R"({"name": "Consent", "components": [{"type": "GDPRScript"}]})"));
        return component<GDPRScript>("Consent");
    }
    engine::ConsentInformation& consent() { return engine.service<engine::ConsentInformation>(); }
    bool formShown() {
        engine::SceneObject* form = engine.scenes().findObject("ConsentForm/Panel");
        return form && form->alive() && form->activeInHierarchy();
    }
    void click(const std::string& button) {
        ASSERT_EQ(engine::UiModule::click(engine.scenes().findObject("ConsentForm/Panel/" + button)),
                  std::nullopt);
        frames(2);
    }
};

TEST_F(GDPRScriptTest, AsksAsAnEeaUserNotUnderAgeWithTheTestDevice) {
    startConsent();
    ASSERT_TRUE(consent().lastRequest());
    const engine::ConsentRequestParameters& asked = *consent().lastRequest();
    EXPECT_FALSE(asked.tagForUnderAgeOfConsent);
    EXPECT_EQ(asked.consentDebugSettings.debugGeography, engine::DebugGeography::EEA);
    EXPECT_EQ(asked.consentDebugSettings.testDeviceHashedIds,
              std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
}

TEST_F(GDPRScriptTest, TheFormStaysUntilThePlayerAnswersThenAFreshFormIsKeptUnshown) {
    GDPRScript& script = startConsent();
    EXPECT_EQ(consent().consentStatus(), engine::ConsentStatus::Required);
    auto first = script._consentForm;
    ASSERT_NE(first, nullptr);
    seconds(30);
    EXPECT_TRUE(formShown()) << "nobody answers for the player";
    EXPECT_FALSE(consent().storedAnswer());

    click("Main/DoNotConsent");
    EXPECT_FALSE(formShown());
    EXPECT_EQ(consent().storedAnswer(), engine::ConsentAnswer::toAll(false));
    EXPECT_EQ(consent().consentStatus(), engine::ConsentStatus::Obtained);
    seconds(1.5);
    EXPECT_NE(script._consentForm, first);
    EXPECT_NE(script._consentForm, nullptr);
    EXPECT_FALSE(formShown()) << "the fresh form is not shown";
}

TEST_F(GDPRScriptTest, AnAnswerGivenEarlierKeepsTheFormWithoutShowingIt) {
    consent().storeAnswer(engine::ConsentAnswer::toAll(true));
    GDPRScript& script = startConsent();
    EXPECT_NE(script._consentForm, nullptr);
    EXPECT_FALSE(formShown());
}

struct ConsentFailure {
    const char* name;
    bool engine::AdSimulationSettings::*fails;
    bool formStored;
};

class GDPRFailureTest : public GDPRScriptTest, public ::testing::WithParamInterface<ConsentFailure> {};

TEST_P(GDPRFailureTest, AnErrorIsLoggedAndEndsTheChain) {
    settings().*GetParam().fails = true;
    GDPRScript& script = startConsent();
    seconds(2.0);
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(script._consentForm != nullptr, GetParam().formStored);
    EXPECT_FALSE(formShown());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GDPRFailureTest,
    ::testing::Values(ConsentFailure{"Update", &engine::AdSimulationSettings::consentUpdateFails, false},
                      ConsentFailure{"Load", &engine::AdSimulationSettings::consentFormLoadFails, false},
                      ConsentFailure{"Show", &engine::AdSimulationSettings::consentFormShowFails, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, OfflineTheUpdateErrorIsLoggedAndNoFormComes) {
    reachability->setReachable(false);
    GDPRScript& script = startConsent();
    seconds(2.0);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "No connection to the consent service."));
    EXPECT_EQ(script._consentForm, nullptr);
    EXPECT_FALSE(formShown());
}

TEST_F(GDPRScriptTest, LoadformShowsTheStoredFormAgainAndTheNewAnswerReplacesTheOld) {
    consent().storeAnswer(engine::ConsentAnswer::toAll(true));
    GDPRScript& script = startConsent();
    auto stored = script._consentForm;
    script.loadform();
    EXPECT_TRUE(formShown());
    frames(40);
    EXPECT_NE(script._consentForm, stored) << "a fresh form was loaded meanwhile";
    click("Main/DoNotConsent");
    EXPECT_EQ(consent().storedAnswer(), engine::ConsentAnswer::toAll(false));
}

TEST_F(GDPRScriptTest, LoadformWithoutAStoredFormShowsNothing) {
    settings().consentFormAvailable = false;
    GDPRScript& script = startConsent();
    script.loadform();
    frames(40);
    EXPECT_FALSE(formShown());
    EXPECT_EQ(script._consentForm, nullptr);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "No consent form is available"));
}

} // namespace
