// The player's journey through consent and ads, each a QA script run in the real game from a fresh
// store: the consent form at the first start and from the settings, the screens that ask for ads,
// and a full-screen ad that stops the game while it is open.

#include "tests/e2e/ScriptedRunTest.h"

#include "platform/engine/Json.h"

#include <gtest/gtest.h>

namespace {

using e2e::GameRun;
using engine::Json;

class AdsJourneyTest : public e2e::ScriptedRunTest {
protected:
    GameRun play(const std::string& script, const std::vector<std::string>& more = {}) const {
        return runScript(script, more);
    }
    Json consentAnswer() const { return Json::parse(e2e::readFile(dir.path() / "prefs.consent.json")); }
};

TEST_F(AdsJourneyTest, TheConsentFormComesAtTheFirstStartNotAtTheNextAndAgainFromPrivacyOptions) {
    GameRun first = play("consent-first-start.qa");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(
        consentAnswer(),
        Json::parse(
            R"({"agreed": {"ad-measurement": false, "device-storage": false, "personalised-ads": true}})"));

    GameRun second = play("consent-second-start.qa");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(
        consentAnswer(),
        Json::parse(
            R"({"agreed": {"ad-measurement": false, "device-storage": false, "personalised-ads": false}})"));
    EXPECT_EQ(e2e::readFile(prefs).find("personalised-ads"), std::string::npos)
        << "nothing under the game's keys";
}

TEST_F(AdsJourneyTest, TheFailedAndClearedScreensAskForAnInterstitialAndThePauseScreenForTheBanner) {
    GameRun run = play("ads-screens.qa", {"--level", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(AdsJourneyTest, TheGameStandsStillBehindTheLevelStartAdAndTheFirstCaptionIsSeenAfterIt) {
    GameRun run = play("ad-pauses-the-game.qa");
    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
