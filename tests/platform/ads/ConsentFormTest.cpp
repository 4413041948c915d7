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
#include <functional>
#include <sys/stat.h>

namespace {

// Runs the consent form in a bare engine and presses its buttons by path. The answer goes to a
// file in a temporary folder of the test's own.
class ConsentFormTest : public ::testing::Test {
protected:
    ConsentFormTest() {
        engine.log().setConsoleEnabled(false);
        auto queue = std::make_shared<engine::MainThreadQueue>();
        engine.provide(queue);
        engine.addModule(queue);
        engine.scenes().createScene("Test");
        // The file has to be in the settings before the install, because the module is given them
        // only there.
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
        // The debug geography makes the service act as inside the EEA, wherever the test runs.
        // Update and load both answer some frames later, so each is followed by 40 frames before
        // the next step relies on it. If no form arrives, the ASSERT leaves only this helper.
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
    // An empty result from click means that the button took the press; the two frames let the form
    // react before the test looks at it.
    void click(const std::string& button) {
        ASSERT_EQ(engine::UiModule::click(engine.scenes().findObject("ConsentForm/Panel/" + button)),
                  std::nullopt);
        frames(2);
    }
    // False covers a panel that is missing, destroyed or hidden, so this can also be asked after
    // the form has closed.
    bool shown(const std::string& path) {
        engine::SceneObject* found = engine.scenes().findObject("ConsentForm/Panel/" + path);
        return found && found->alive() && found->activeInHierarchy();
    }
    // The path must lead to an existing object with a Text; shown() is the one to use when that is
    // in question.
    std::string text(const std::string& path) {
        return engine.scenes().findObject("ConsentForm/Panel/" + path)->getComponent<engine::Text>()->text;
    }

    // The order of these members matters: the folder exists before the path is made from it and is
    // removed after the engine has gone, and the recorder needs the engine's log.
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

    // A second storage reads the file itself, so the answer must have reached the disk and not
    // just the running service.
    engine::ConsentStorage again(file, engine.log());
    EXPECT_EQ(again.answer(), engine::ConsentAnswer::toAll(true)) << "the next start finds the answer";
}

TEST_F(ConsentFormTest, ManageOptionsSwitchesEachPurposeAndConfirmsThoseSwitchedOn) {
    showForm();
    click("Main/ManageOptions");
    ASSERT_TRUE(shown("Options"));
    EXPECT_FALSE(shown("Main"));
    EXPECT_EQ(text("Options/personalised-ads/Switch/Label"), "Off");
    // One press turns personalised-ads on; two presses turn ad-measurement on and off again. Going
    // back and opening the options once more must keep these choices, since only then does Confirm
    // store them.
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
    // The form and the ads share one place on the screen, so an ad cannot begin while the form is
    // up.
    EXPECT_FALSE(engine.service<engine::AdsModule>().beginShow({"Interstitial", {}, {}}));
    form->show([this](std::optional<engine::AdError> error) { closed.push_back(error); });
    frames(1);
    // The one entry belongs to the second show. The first form is still open, so its own callback
    // has not come.
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0]);
    EXPECT_EQ(closed[0]->message, "Another ad or form is showing.");
}

// Whatever is in the answer's place, the game starts: no answer, the form asks again, the log names
// the file and what is wrong with it, and the file is left as it is for the next answer to replace.
TEST(ConsentStorageTest, AFileThatCannotBeReadAsksAgainAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // The contents are captured by value because the returned function runs later, when the
    // argument is gone.
    auto text = [](std::string contents) {
        return [contents](const std::filesystem::path& file) { std::ofstream(file) << contents; };
    };
    // Each reason is a part of the expected warning. The number 1 is refused and not taken as
    // true, and 70,000 characters exceed the limit of 65,536 bytes. Opening a named pipe for
    // reading normally waits for a writer, so the storage has to recognise it by its type or the
    // start would hang.
    const Case cases[] = {
        {"cut short by a stop halfway", text(R"({"agreed": {"device-storage": tr)"), "cut short or not JSON"},
        {"not JSON", text("agreed=yes"), "cut short or not JSON, at byte 1"},
        {"no answer in it", text("[true]"), "it holds no \"agreed\" object"},
        {"a value that is no answer", text(R"({"agreed": {"device-storage": 1}})"),
         "\"agreed\".device-storage is not true or false"},
        {"too large", text(R"({"agreed": {}, "x": ")" + std::string(70'000, 'x') + "\"}"),
         "larger than 64 KiB"},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "it is a folder"},
        {"a named pipe", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "it is a named pipe"},
    };
    // Each case has a folder and a log of its own, so a warning from an earlier one cannot satisfy
    // a later check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempDir dir;
        engine::Log log;
        log.setConsoleEnabled(false);
        engine::LogRecorder logged{log};
        const std::filesystem::path file = dir.path() / "prefs.consent.json";
        c.make(file);
        engine::ConsentStorage storage(file, log);
        EXPECT_FALSE(storage.answer());
        EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "\"" + file.string() + "\" cannot be read"));
        EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, c.reason));
        EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "the consent form asks again"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file)))
            << "left for the next answer";
    }
}

// The answer replaces what was there, whole, the player's alone whatever the umask; a temporary file
// that a stopped write left behind does not stand in the way and does not stay.
TEST(ConsentStorageTest, AnAnswerIsWrittenWholeForTheOwnerAlone) {
    enginetest::TempDir dir;
    engine::Log log;
    log.setConsoleEnabled(false);
    engine::LogRecorder logged{log};
    const std::filesystem::path file = dir.write("prefs.consent.json", R"({"agreed": {"device-storage": tr)");
    const std::filesystem::path leftover = dir.write("prefs.consent.json.new", R"({"agreed": {"device-sto)");
    // If the save wrote into this leftover and kept its mode, the wide permissions would end up on
    // the answer and the check below would fail.
    std::filesystem::permissions(leftover, std::filesystem::perms::all);
    // With a umask of zero nothing is taken away from the mode of a new file, so the narrow
    // permissions must come from the save itself. The umask holds for the whole process and is put
    // back right after.
    const mode_t previous = umask(0);
    engine::ConsentStorage(file, log).save(engine::ConsentAnswer::toAll(true));
    umask(previous);

    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // The first storage warned about the half-written file. Clearing the log shows that reading
    // the new answer brings no warning.
    logged.clear();
    EXPECT_EQ(engine::ConsentStorage(file, log).answer(), engine::ConsentAnswer::toAll(true));
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front().text;
}

TEST(ConsentStorageTest, AnAnswerThatCannotBeWrittenHoldsForTheRunAndSaysWhere) {
    enginetest::TempDir dir;
    engine::Engine engine;
    engine.log().setConsoleEnabled(false);
    engine::LogRecorder logged{engine.log()};
    // The parent folder does not exist, so the file cannot be created there. The answer still
    // counts in memory, and the player is not asked again during this run.
    const std::filesystem::path file = dir.path() / "no-such-folder" / "prefs.consent.json";
    engine::ConsentStorage storage(file, engine.log());
    storage.save(engine::ConsentAnswer::toAll(true));
    EXPECT_EQ(storage.answer(), engine::ConsentAnswer::toAll(true));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "could not be saved to \"" + file.string()));
    // The answer's file lies in the store's folder under the same base name: prefs.sqlite gives
    // prefs.consent.json.
    EXPECT_EQ(engine::ConsentStorage::besideStore("/data/prefs.sqlite"), "/data/prefs.consent.json");
}

} // namespace
