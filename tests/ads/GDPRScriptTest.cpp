#include "tests/ads/AdsFixture.h"

#include "internal/GDPRScript.h"
#include "platform/ads/ConsentInformation.h"

using namespace adstest;

namespace {

class GDPRScriptTest : public AdsFixture {
protected:
    GDPRScript& startConsent() {
        start(scene(R"({"name": "Consent", "components": [{"type": "GDPRScript"}]})"));
        return component<GDPRScript>("Consent");
    }
    engine::ConsentInformation& consent() { return engine.service<engine::ConsentInformation>(); }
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

TEST_F(GDPRScriptTest, RequiredConsentShowsTheFormAndAFreshFormIsKeptAfterTheAnswer) {
    GDPRScript& script = startConsent();
    EXPECT_EQ(showing(), "Consent form");
    auto first = script._consentForm;
    ASSERT_NE(first, nullptr);
    seconds(settings().adSeconds + 2.0);
    EXPECT_EQ(showing(), "") << "the fresh form is not shown";
    EXPECT_EQ(consent().consentStatus(), engine::ConsentStatus::Obtained);
    EXPECT_NE(script._consentForm, first);
    EXPECT_NE(script._consentForm, nullptr);
}

class GDPRStatusTest : public GDPRScriptTest, public ::testing::WithParamInterface<engine::ConsentStatus> {};

TEST_P(GDPRStatusTest, ConsentNotRequiredKeepsTheFormWithoutShowingIt) {
    settings().consentStatus = GetParam();
    GDPRScript& script = startConsent();
    EXPECT_NE(script._consentForm, nullptr);
    EXPECT_EQ(showing(), "");
}

INSTANTIATE_TEST_SUITE_P(Statuses, GDPRStatusTest,
                         ::testing::Values(engine::ConsentStatus::NotRequired,
                                           engine::ConsentStatus::Obtained, engine::ConsentStatus::Unknown));

struct ConsentFailure {
    const char* name;
    bool engine::AdSimulationSettings::*fails;
    bool formStored;
};

class GDPRFailureTest : public GDPRScriptTest, public ::testing::WithParamInterface<ConsentFailure> {};

TEST_P(GDPRFailureTest, AnErrorIsLoggedAndEndsTheChain) {
    settings().*GetParam().fails = true;
    GDPRScript& script = startConsent();
    seconds(settings().adSeconds + 2.0);
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(script._consentForm != nullptr, GetParam().formStored);
    EXPECT_EQ(showing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GDPRFailureTest,
    ::testing::Values(ConsentFailure{"Update", &engine::AdSimulationSettings::consentUpdateFails, false},
                      ConsentFailure{"Load", &engine::AdSimulationSettings::consentFormLoadFails, false},
                      ConsentFailure{"Show", &engine::AdSimulationSettings::consentFormShowFails, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, LoadformShowsTheStoredFormAgainAndLoadsAFreshOne) {
    settings().consentStatus = engine::ConsentStatus::Obtained;
    GDPRScript& script = startConsent();
    auto stored = script._consentForm;
    script.loadform();
    EXPECT_EQ(showing(), "Consent form");
    frames(40);
    EXPECT_NE(script._consentForm, stored);
}

TEST_F(GDPRScriptTest, LoadformWithoutAStoredFormShowsNothing) {
    settings().consentFormAvailable = false;
    GDPRScript& script = startConsent();
    script.loadform();
    frames(40);
    EXPECT_EQ(showing(), "");
    EXPECT_EQ(script._consentForm, nullptr);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "No consent form is available"));
}

} // namespace
