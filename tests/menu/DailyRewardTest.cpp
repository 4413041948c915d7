/*
 * Exercises the daily reward window from claim to payment, waiting and release. dailyScene builds
 * the scene text, open loads it and runs one frame, and tap presses buttons through the UI module
 * as a player would. Progress lives in the store as one status per entry plus the next claim time,
 * so a test can start mid-row by writing those keys before open, or call open again to act out
 * another visit. Time passes through clock jumps and played frames.
 */
#include "tests/menu/MenuFixture.h"

#include "DailyReward/internal/RewardD.h"
#include "DailyReward/internal/RewardTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiModule.h"
#include "shared/PrefKeys.h"

#include <limits>

using namespace menutest;
using Status = RewardD::ClaimStatus;

namespace {

// The amount becomes the text of the entry's label, which is where the payment is read from;
// watchVideo puts a rewarded ad between the press and the payment.
struct Entry {
    int amount;
    bool watchVideo = false;
};

// The ad controller and a daily window whose entries pay `entries` (in order); each entry's Claimed
// event shows its tick, its Paid event a burst. The window is open when the scene starts, as the
// menu's popup is.
std::string dailyScene(const std::vector<Entry>& entries, int resetSeconds = 0) {
    std::string days;
    // The separator is written before each entry but the first, which keeps the JSON list valid.
    // Entries are named E0, E1 and so on, and the tests find them by these names. Paths beginning
    // with "./" stay inside the entry, while Burst is one object shared by the whole row.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        days += std::string(i ? ", " : "") + R"({"name": "E)" + std::to_string(i) +
                R"(", "components": [{"type": "RewardD", "button": "./Button", "rewardText": "./Amount",
                   "isWatchVideo": )" +
                (entries[i].watchVideo ? "true" : "false") + R"(,
                   "Claimed": [{"target": "./Tick", "component": "ObjectSwitch", "call": "SetActive", "arg": true}],
                   "Paid": [{"target": "Burst", "component": "ObjectSwitch", "call": "SetActive", "arg": true}]}],
                 "children": [{"name": "Button", "components": [{"type": "Button"}]},
                              {"name": "Amount", "rect": {}, "components": [{"type": "Text", "text": ")" +
                std::to_string(entries[i].amount) + R"("}]},
                              {"name": "Tick", "active": false, "components": [{"type": "ObjectSwitch", "target": "."}]}]})";
    }
    // The timer is given its countdown and claim button by path but no list of entries; the tests
    // read those from rewardData in row order. A period of 86400 seconds is one day, and a reset
    // period of 0 makes the row restart after that same day.
    return R"({"scene": "Menu", "objects": [
      {"name": "Ads", "components": [{"type": "AdController"}]},
      {"name": "Burst", "active": false, "components": [{"type": "ObjectSwitch", "target": "."}]},
      {"name": "Daily", "components": [{"type": "RewardTimer", "DateTimeStoredPrefKey": "DailyRewardTime",
         "timeInSeconds": 86400, "resetTimeInSeconds": )" +
           std::to_string(resetSeconds) +
           R"(, "timeDisplayBar": "Daily/Countdown", "ClaimButton": "Daily/Claim"}],
       "children": [
        {"name": "Countdown", "components": [{"type": "TimeDisplayBar", "timerText": "Daily/Countdown/Label"}],
         "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]},
        {"name": "Claim", "components": [{"type": "Button"}]},
        {"name": "Days", "children": [)" +
           days + "]}]}]}";
}

// The middle entry needs a video, so a test that claims it must also play an ad, while the first
// and last pay at the press.
const std::vector<Entry> kThreeDays = {{50}, {100, true}, {200}};

class DailyRewardTest : public MenuFixture {
protected:
    // The store is left alone here, so statuses and the claim time from an earlier open carry over
    // into the new scene.
    void open(const std::vector<Entry>& entries = kThreeDays, int resetSeconds = 0) {
        load(dailyScene(entries, resetSeconds));
        // One frame also moves the clock to 1/60 second past 18:00:00. Claim times are cut to
        // whole seconds, so a countdown read soon after a claim is just under the full period.
        play(1.0 / 60);
    }
    RewardTimer& window() { return component<RewardTimer>("Daily"); }
    RewardD& entry(int i) { return component<RewardD>("Daily/Days/E" + std::to_string(i)); }
    engine::Button& button(int i) {
        return component<engine::Button>("Daily/Days/E" + std::to_string(i) + "/Button");
    }
    // Follows the timer's own list, so the result also confirms how many entries it found and in
    // which order.
    std::vector<Status> statuses() {
        std::vector<Status> out;
        for (auto& reward : window().rewardData) {
            out.push_back(reward->claimStatus());
        }
        return out;
    }
    // Read separately from the statuses because a button's state has to agree with its entry: only
    // an entry that is available to claim may be pressed.
    std::vector<bool> pressable() {
        std::vector<bool> out;
        for (auto& reward : window().rewardData) {
            out.push_back(reward->button->interactable());
        }
        return out;
    }
    // Click returns a reason when the press is refused, and that reason becomes the failure text.
    // ASSERT_FALSE leaves this helper only, so the calling test carries on after a failed tap.
    void tap(const std::string& path) {
        auto refusal = engine::UiModule::click(&object(path));
        ASSERT_FALSE(refusal) << *refusal;
    }
    std::string countdown() { return component<engine::TextGraphic>("Daily/Countdown/Label").text; }
    bool countdownShown() { return object("Daily/Countdown").activeSelf(); }
    int coins() { return store->getInt(PrefKeys::Coins); }
    // A rewarded video takes the controller's delay and the ad's length, then a frame to deliver.
    void watchVideo() { play(ads->settings().adSeconds + 3.0); }
};

TEST_F(DailyRewardTest, AFirstStartOffersTheFirstEntryWithTheCountdownHidden) {
    open();
    EXPECT_EQ(statuses(),
              (std::vector<Status>{Status::AvailableToClaim, Status::NotClaimed, Status::NotClaimed}));
    EXPECT_EQ(pressable(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(component<engine::Button>("Daily/Claim").interactable());
    EXPECT_FALSE(countdownShown());
    // The key joins the window's stored time key, "_Claim" and the entry's index, so index 2 gives
    // DailyRewardTime_Claim2. Tests write such keys directly.
    EXPECT_EQ(entry(2).Unique_claimPrefKey, "DailyRewardTime_Claim2");
    EXPECT_FALSE(window().enabled()) << "nothing to count down";
}

TEST_F(DailyRewardTest, AClaimPaysLetsTheNextEntryWaitAndCountsTheDayDown) {
    open();
    tap("Daily/Days/E0/Button");
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Claimed, Status::AwaitingClaim, Status::NotClaimed}));
    // The second entry is next in line but still waiting, so nothing can be pressed until the day
    // has passed.
    EXPECT_EQ(pressable(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(object("Daily/Days/E0/Tick").activeSelf());
    EXPECT_EQ(store->getString("DailyRewardTime"), "2026-12-25T18:00:00") << "a day on, cut to the second";
    frames(1);
    EXPECT_TRUE(countdownShown());
    // The claim came 1/60 second after 18:00:00 and the stored time is 18:00:00 the next day.
    // Slightly less than 24 hours remain, and the fraction is dropped, giving 23:59:59.
    EXPECT_EQ(countdown(), "23:59:59");
    clock->jump(3600);
    frames(1);
    EXPECT_EQ(countdown(), "22:59:59");

    // With the hour already jumped this makes 90000 seconds since the claim, well past the 86400
    // needed.
    clock->jump(86400);
    frames(1);
    EXPECT_FALSE(countdownShown());
    EXPECT_EQ(statuses(),
              (std::vector<Status>{Status::Claimed, Status::AvailableToClaim, Status::NotClaimed}));
    EXPECT_EQ(pressable(), (std::vector<bool>{false, true, false}));
}

// A balance at the largest value stays there; wrapping would leave the player deep in debt.
TEST_F(DailyRewardTest, AClaimOnTheLargestBalanceKeepsIt) {
    // Adding the entry's 50 to the largest int would overflow, so the sum has to stop at the limit
    // while the entry still counts as claimed.
    store->setInt(PrefKeys::Coins, std::numeric_limits<int>::max());
    open();
    tap("Daily/Days/E0/Button");
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(statuses()[0], Status::Claimed);
}

// The last minute of the year 9999: the next claim time stops at the last second the stored form can
// hold, and reads back as pending instead of releasing every entry at once.
TEST_F(DailyRewardTest, AClaimAtTheEndOfTimeStoresATimeThatReadsBack) {
    clock->set(*engine::LocalDateTime::fromFields(9999, 12, 31, 23, 59, 0));
    open();
    tap("Daily/Days/E0/Button");
    EXPECT_EQ(store->getString("DailyRewardTime"), "9999-12-31T23:59:59");
    frames(2);
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Claimed, Status::AwaitingClaim, Status::NotClaimed}));
    // The clock stands at 23:59:00 plus the frame played by open, and the stored time is 23:59:59.
    // About 58.98 seconds are left, shown as 58.
    EXPECT_EQ(countdown(), "00:00:58");
}

TEST_F(DailyRewardTest, TheAmountRisesWithAPlusForASecondAndReturnsToItsPlace) {
    open();
    auto& amount = component<engine::TextGraphic>("Daily/Days/E0/Amount");
    // Copied before the tap, because the payment starts moving the label from this position.
    const engine::Vec3 place = amount.transform().position();
    tap("Daily/Days/E0/Button");
    EXPECT_EQ(amount.text, "50+");
    // Thirty frames are half a second, by which time the label is about 50 units up. The next 31
    // bring the total to 61, just past the full second, so text and position must be restored.
    frames(30);
    EXPECT_NEAR(amount.transform().position().y - place.y, 50.0f, 2.0f);
    frames(31);
    EXPECT_EQ(amount.text, "50");
    EXPECT_EQ(amount.transform().position(), place);
}

TEST_F(DailyRewardTest, ARepeatedPaymentWhileTheAmountStillRisesPaysTheAmountAgain) {
    open();
    tap("Daily/Days/E0/Button");
    frames(10);
    // The label reads "50+" at this point, which is not a plain number. The second payment must
    // still come to 50, for 100 in total, without the warning about an unreadable amount.
    window().GiveReward(0); // a kept video callback run again, say
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(component<engine::TextGraphic>("Daily/Days/E0/Amount").text, "50+");
    EXPECT_FALSE(logged.contains(engine::LogLevel::Warning, "no whole number"));
}

TEST_F(DailyRewardTest, ACoinBurstFollowsAPaymentNotTheWindowOpeningOnAnEntryClaimedBefore) {
    open();
    tap("Daily/Days/E0/Button");
    EXPECT_TRUE(object("Burst").activeSelf());
    object("Burst").setActive(false);
    open(); // the next visit of the menu shows the entry claimed
    // The tick is inactive in the scene text, so seeing it active shows that the Claimed event ran
    // from the stored status. Burst hangs on the Paid event and has to stay off.
    EXPECT_TRUE(object("Daily/Days/E0/Tick").activeSelf());
    EXPECT_FALSE(object("Burst").activeSelf()) << "nothing was paid";
}

TEST_F(DailyRewardTest, ClosingTheWindowWhileTheAmountRisesPutsItBack) {
    open();
    auto& amount = component<engine::TextGraphic>("Daily/Days/E0/Amount");
    const engine::Vec3 place = amount.transform().position();
    tap("Daily/Days/E0/Button");
    frames(10);
    // No frame follows, so the label must be put back during the deactivation itself. Otherwise it
    // would keep the plus sign and its raised position when the window is shown again.
    object("Daily").setActive(false);
    EXPECT_EQ(amount.text, "50");
    EXPECT_EQ(amount.transform().position(), place);
}

TEST_F(DailyRewardTest, ReopeningTheMenuWhileAWaitIsPendingClosesTheWindowAtOnce) {
    open();
    tap("Daily/Days/E0/Button");
    // Daily is active in the scene text, so finding it inactive after one frame means the timer
    // saw the pending wait in the store and closed its own window.
    engine.scenes().loadScene(0);
    frames(1);
    EXPECT_FALSE(object("Daily").activeSelf());

    // With the day over, the same reload leaves the window open and releases the second entry.
    clock->jump(86400);
    engine.scenes().loadScene(0);
    frames(1);
    EXPECT_TRUE(object("Daily").activeSelf());
    EXPECT_EQ(statuses(),
              (std::vector<Status>{Status::Claimed, Status::AvailableToClaim, Status::NotClaimed}));
}

TEST_F(DailyRewardTest, AfterTheLastEntryTheRowStartsAgainAfterTheResetPeriod) {
    // Each pair is a reset period and the wait it should cause: 0 falls back to the daily 86400
    // seconds, and 3600 is used as given.
    const std::vector<std::pair<int, double>> cases = {{0, 86400}, {3600, 3600}};
    for (auto [reset, wait] : cases) {
        SCOPED_TRACE("reset " + std::to_string(reset));
        // The stored values put the row at its end: 0 reads back as Claimed and 3 as
        // AvailableToClaim. They are written on each pass because the previous one finished with
        // the first entry on offer again.
        store->setInt("DailyRewardTime_Claim0", 0);
        store->setInt("DailyRewardTime_Claim1", 0);
        store->setInt("DailyRewardTime_Claim2", 3);
        store->setString("DailyRewardTime", "");
        open(kThreeDays, reset);
        tap("Daily/Days/E2/Button");
        EXPECT_EQ(statuses(), (std::vector<Status>{Status::AwaitingClaim, Status::Claimed, Status::Claimed}));
        // One second before the wait is over the first entry must still be held back; the next
        // jump reaches the release. Only then do the other two change from Claimed to NotClaimed.
        clock->jump(wait - 1);
        frames(1);
        EXPECT_EQ(entry(0).claimStatus(), Status::AwaitingClaim);
        clock->jump(1);
        frames(1);
        EXPECT_EQ(statuses(),
                  (std::vector<Status>{Status::AvailableToClaim, Status::NotClaimed, Status::NotClaimed}));
        EXPECT_EQ(pressable(), (std::vector<bool>{true, false, false}));
    }
}

TEST_F(DailyRewardTest, AOneEntryWindowWaitsAndOffersItsEntryAgain) {
    // With a single entry the next in line is the entry itself, so one claim takes it through
    // Claimed, which shows the tick, and straight on to AwaitingClaim.
    open({{25}});
    tap("Daily/Days/E0/Button");
    EXPECT_TRUE(object("Daily/Days/E0/Tick").activeSelf()) << "claimed first";
    EXPECT_EQ(entry(0).claimStatus(), Status::AwaitingClaim) << "then waiting";
    clock->jump(86400);
    frames(1);
    EXPECT_EQ(entry(0).claimStatus(), Status::AvailableToClaim);
    EXPECT_TRUE(button(0).interactable());
}

TEST_F(DailyRewardTest, AWatchVideoEntryPaysOnlyWhenTheVideoGrantsItsReward) {
    // Starts with the first entry claimed and the second, which needs a video, ready to claim.
    store->setInt("DailyRewardTime_Claim0", 0);
    store->setInt("DailyRewardTime_Claim1", 3);
    open();
    // Closing the ad early grants no reward, so the entry must stay claimable and its button
    // pressable.
    ads->settings().viewer = engine::ViewerChoice::Close;
    tap("Daily/Claim"); // the general claim button presses the claimable entry
    watchVideo();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(entry(1).claimStatus(), Status::AvailableToClaim);
    EXPECT_TRUE(button(1).interactable());
    EXPECT_FALSE(component<engine::Button>("Daily/Claim").interactable()) << "used up until the next release";

    ads->settings().viewer = engine::ViewerChoice::Watch;
    AdController::Instance()->RequestAndLoadRewardedAd(); // each video is loaded once
    // Waits a little beyond the load time, so that the new video is ready before the button is
    // pressed.
    play(ads->settings().loadSeconds + 0.1);
    tap("Daily/Days/E1/Button");
    EXPECT_EQ(coins(), 0) << "nothing before the reward";
    watchVideo();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Claimed, Status::Claimed, Status::AwaitingClaim}));
}

TEST_F(DailyRewardTest, AVideoRewardArrivingAfterTheMenuHasGoneChangesNothing) {
    store->setInt("DailyRewardTime_Claim0", 0);
    store->setInt("DailyRewardTime_Claim1", 3);
    open();
    tap("Daily/Days/E1/Button");
    // The reward is still outstanding when the menu scene is replaced. The controller outlives the
    // change, so its callback can still be called, but the entry and window that asked for it are
    // gone and nothing may be paid.
    engine.scenes().loadScene(1);
    frames(1);
    AdController::Instance()->Rewardedcallback();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getString("DailyRewardTime"), "");
}

TEST_F(DailyRewardTest, StoredStatusesAreHeldWithinTheFourValues) {
    // Statuses run from 0 to 3. Reading 7 gives 3, AvailableToClaim, and writes are limited the
    // same way: -1 is stored as 0 and 9 as 3.
    store->setInt("DailyRewardTime_Claim1", 7);
    open();
    EXPECT_EQ(entry(1).claimStatus(), Status::AvailableToClaim);
    entry(1).setClaimStatus(static_cast<Status>(-1));
    EXPECT_EQ(store->getInt("DailyRewardTime_Claim1"), 0);
    entry(1).setClaimStatus(static_cast<Status>(9));
    EXPECT_EQ(store->getInt("DailyRewardTime_Claim1"), 3);
}

TEST_F(DailyRewardTest, AnUnreadableStoredTimeCountsAsNothingPendingAndIsLogged) {
    // Stored times have the form 2026-12-25T18:00:00, so this one cannot be parsed. The window
    // must stay open and offer the first entry rather than wait for an unknown time.
    store->setString("DailyRewardTime", "24/12/2026 18:00");
    open();
    EXPECT_TRUE(object("Daily").activeSelf());
    EXPECT_EQ(entry(0).claimStatus(), Status::AvailableToClaim);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "\"DailyRewardTime\" cannot be read"));
}

TEST_F(DailyRewardTest, AClaimOutOfRangeIsIgnored) {
    open();
    // Three entries have the indexes 0 to 2, so -1 and 3 are the nearest values outside on either
    // side.
    for (int index : {-1, 3}) {
        window().GiveReward(index);
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getString("DailyRewardTime"), "");
    EXPECT_EQ(entry(0).claimStatus(), Status::AvailableToClaim);
}

} // namespace
