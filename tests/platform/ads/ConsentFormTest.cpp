// The simulated consent service's form and the storage of the player's answer.

#include "platform/ads/ConsentForm.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/ads/ConsentStorage.h"
#include "platform/engine/Engine.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ConsentFormTest : public ::testing::Test {
protected:
    ConsentFormTest() {
        engine.log().setConsoleEnabled(false);
        auto queue = std::make_shared<engine::MainThreadQueue>();
        engine.provide(queue);
        engine.addModule(queue);
        engine.scenes().createScene("Test");
        engine::AdSimulationSettings settings;
        settings.consentFile = file;
        engine::AdsModule::install(engine, settings);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(1.0f / 60.0f);
        }
    }
    engine::ConsentInformation& consent() { return engine.service<engine::ConsentInformation>(); }

    // Updates as inside the EEA, loads a form and shows it; `closed` counts the show's callbacks.
    void showForm() {
        engine::ConsentRequestParameters asked;
        asked.consentDebugSettings.debugGeography = engine::DebugGeography::EEA;
        consent().update(asked, {});
        frames(40);
        engine::ConsentForm::load(consent(),
                                  [this](std::shared_ptr<engine::ConsentForm> loaded,
                                         std::optional<engine::AdError>) { form = std::move(loaded); });
        frames(40);
        ASSERT_NE(form, nullptr);
        form->show([this](std::optional<engine::AdError> error) { closed.push_back(error); });
        frames(1);
    }
    void click(const std::string& button) {
        ASSERT_EQ(engine::UiModule::click(engine.scenes().findObject("ConsentForm/Panel/" + button)),
                  std::nullopt);
        frames(2);
    }
    bool shown(const std::string& path) {
        engine::SceneObject* found = engine.scenes().findObject("ConsentForm/Panel/" + path);
        return found && found->alive() && found->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        return engine.scenes().findObject("ConsentForm/Panel/" + path)->getComponent<engine::Text>()->text;
    }

    enginetest::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.consent.json";
    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::ConsentForm> form;
    std::vector<std::optional<engine::AdError>> closed;
};

TEST_F(ConsentFormTest, TheFormAsksWithThreeAnswersAndKeepsTheAnswerInAFileOfItsOwn) {
    showForm();
    EXPECT_EQ(text("Main/Consent/Label"), "Consent");
    EXPECT_EQ(text("Main/DoNotConsent/Label"), "Do not consent");
    EXPECT_EQ(text("Main/ManageOptions/Label"), "Manage options");
    EXPECT_FALSE(shown("Options"));

    click("Main/Consent");
    EXPECT_FALSE(shown("Main")) << "the form has gone";
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], std::nullopt);
    EXPECT_EQ(consent().consentStatus(), engine::ConsentStatus::Obtained);

    engine::ConsentStorage again(file, engine.log());
    EXPECT_EQ(again.answer(), engine::ConsentAnswer::toAll(true)) << "the next start finds the answer";
}

TEST_F(ConsentFormTest, ManageOptionsSwitchesEachPurposeAndConfirmsThoseSwitchedOn) {
    showForm();
    click("Main/ManageOptions");
    ASSERT_TRUE(shown("Options"));
    EXPECT_FALSE(shown("Main"));
    EXPECT_EQ(text("Options/personalised-ads/Switch/Label"), "Off");
    click("Options/personalised-ads/Switch");
    click("Options/ad-measurement/Switch");
    click("Options/ad-measurement/Switch");
    EXPECT_EQ(text("Options/personalised-ads/Switch/Label"), "On");
    click("Options/Back");
    EXPECT_TRUE(shown("Main"));
    click("Main/ManageOptions");
    click("Options/Confirm");

    engine::ConsentAnswer expected = engine::ConsentAnswer::toAll(false);
    expected.agreed["personalised-ads"] = true;
    EXPECT_EQ(consent().storedAnswer(), expected);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(ConsentFormTest, NoAdShowsOverTheFormAndASecondFormFails) {
    showForm();
    EXPECT_FALSE(engine.service<engine::AdsModule>().beginShow({"Interstitial", {}, {}}));
    form->show([this](std::optional<engine::AdError> error) { closed.push_back(error); });
    frames(1);
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0]);
    EXPECT_EQ(closed[0]->message, "Another ad or form is showing.");
}

TEST(ConsentStorageTest, AFileThatCannotBeReadAsksAgainAndSaysWhy) {
    enginetest::TempDir dir;
    engine::Engine engine;
    engine.log().setConsoleEnabled(false);
    engine::LogRecorder logged{engine.log()};
    const std::filesystem::path file =
        dir.write("prefs.consent.json", R"({"agreed": {"device-storage": 1}})");
    engine::ConsentStorage storage(file, engine.log());
    EXPECT_FALSE(storage.answer());
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "\"agreed\".device-storage is not true or false"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, file.string()));

    storage.save(engine::ConsentAnswer::toAll(false));
    EXPECT_EQ(engine::ConsentStorage(file, engine.log()).answer(), engine::ConsentAnswer::toAll(false));
}

TEST(ConsentStorageTest, AnAnswerThatCannotBeWrittenHoldsForTheRunAndSaysWhere) {
    enginetest::TempDir dir;
    engine::Engine engine;
    engine.log().setConsoleEnabled(false);
    engine::LogRecorder logged{engine.log()};
    const std::filesystem::path file = dir.path() / "no-such-folder" / "prefs.consent.json";
    engine::ConsentStorage storage(file, engine.log());
    storage.save(engine::ConsentAnswer::toAll(true));
    EXPECT_EQ(storage.answer(), engine::ConsentAnswer::toAll(true));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "could not be saved to \"" + file.string()));
    EXPECT_EQ(engine::ConsentStorage::besideStore("/data/prefs.sqlite"), "/data/prefs.consent.json");
}

} // namespace
