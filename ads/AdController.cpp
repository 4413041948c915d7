/*
 * Runs a game's ads from one surviving controller that asks a primary network first, or a
 * secondary network's scene components first, depending on the request. At start-up it initializes
 * the primary network and requests an ad per format, and the load callbacks store what arrives in
 * the controller's ad pointers. A full-screen show request checks the connection, puts up a notice
 * and starts a coroutine, which waits and then picks the ad from the state at that moment. Ad
 * callbacks hold an engine::Ref to the controller and test it first, so a late answer from the
 * network does nothing once the controller is gone.
 */
#include "ads/AdController.h"

#include "internal/SecondaryBannerAd.h"
#include "internal/SecondaryInterstitialAd.h"
#include "internal/SecondaryRewardedAd.h"
#include "platform/ads/AdValues.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace {

const char* const kConsentScene = "ConsentScene";
const char* const kTestDeviceId = "SIMULATOR";
const char* const kDefaultTestDeviceId = "0123456789ABCDEF0123456789ABCDEF";

// Which fields hold a format's ad unit ids: the maker's for each platform, and the network's test ids.
struct FormatIds {
    engine::AdFormat format;
    std::string AdController::*android;
    std::string AdController::*ios;
    std::string AdController::*testAndroid;
    std::string AdController::*testIos;
};

// One row per format, with columns in the order of FormatIds: Android, iOS, test Android, test
// iOS. The columns share one type, so the compiler accepts swapped entries and adUnitId would then
// return another platform's id. The standard and the rectangle banner both use the Banner row.
const std::array<FormatIds, 5> kFormatIds = {{
    {engine::AdFormat::Banner, &AdController::Andriod_Banner_ID, &AdController::IOS_Banner_ID,
     &AdController::Test_Andriod_Banner_ID, &AdController::Test_IOS_Banner_ID},
    {engine::AdFormat::Interstitial, &AdController::Andriod_Intertisial_ID, &AdController::IOS_Intertisial_ID,
     &AdController::Test_Andriod_Intertisial_ID, &AdController::Test_IOS_Intertisial_ID},
    {engine::AdFormat::Rewarded, &AdController::Andriod_Rewarded_ID, &AdController::IOS_Rewarded_ID,
     &AdController::Test_Andriod_Rewarded_ID, &AdController::Test_IOS_Rewarded_ID},
    {engine::AdFormat::RewardedInterstitial, &AdController::Andriod_Rewarded_Int_ID,
     &AdController::IOS_Rewarded_Int_ID, &AdController::Test_Andriod_Rewarded_Int_ID,
     &AdController::Test_IOS_Rewarded_Int_ID},
    {engine::AdFormat::AppOpen, &AdController::Andriod_Appopen_Int_ID, &AdController::IOS_Appopen_Int_ID,
     &AdController::Test_Andriod_Appopen_Int_ID, &AdController::Test_IOS_Appopen_Int_ID},
}};

// An empty result means the type has no size here, and RequestBannerAd then makes no banner. A
// value outside the enum, for example from scene data, ends the same way.
std::optional<engine::AdSize> sizeOf(AdController::BannerAdType type) {
    switch (type) {
    case AdController::BannerAdType::Banner:
        return engine::AdSize::banner();
    case AdController::BannerAdType::SmartBanner:
        return engine::AdSize::smartBanner();
    case AdController::BannerAdType::MediumRectangle:
        return engine::AdSize::mediumRectangle();
    case AdController::BannerAdType::Leaderboard:
    case AdController::BannerAdType::IABBanner:
        break;
    }
    return std::nullopt;
}

// Custom has no counterpart among the anchors, so callers must handle an empty result. The others
// convert by number: TopLeft is 4 and becomes the engine::AdPosition whose value is 4, so
// reordering either enum would move banners without a compile error.
std::optional<engine::AdPosition> anchorOf(AdController::BannerAdPosition position) {
    if (position == AdController::BannerAdPosition::Custom) {
        return std::nullopt;
    }
    // The first seven members name the network's anchors in the same order.
    return static_cast<engine::AdPosition>(static_cast<int>(position));
}

// std::to_chars gives the shortest text that reads back as the same value: 10.0 becomes "10",
// where std::to_string would give "10.000000". It writes no terminating zero, so the string is
// built from the start and end pointers. The std::to_string branch covers a value that does not
// fit the buffer.
std::string numberText(double value) {
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::to_string(value);
}

// Calling an empty std::function throws std::bad_function_call, so a callback that was never set
// is skipped here.
void run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

engine::Ref<AdController> AdController::_instance;
std::vector<engine::Ref<AdController>> AdController::made_;
// The TestDeviceId property reads and writes entry 1 with at(), which throws on a shorter list, so
// this must keep at least two entries. The list is handed over in initializePrimaryNetwork; a
// change made after that does not reach the network by itself.
std::vector<std::string> AdController::TestDeviceIds = {kTestDeviceId, kDefaultTestDeviceId};

// Lists the settings, events and operations made known to the engine's type registry.
// ShowRewardedAd, which takes a callback, is not among the operations, while
// ShowRewardedAd_SecondaryPriority, which takes no argument, is.
void AdController::describe(engine::TypeBuilder<AdController>& type) {
    SE_FIELD(type, Test);
    SE_FIELD(type, RewardedInt);
    SE_FIELD(type, Andriod_Banner_ID);
    SE_FIELD(type, Andriod_Intertisial_ID);
    SE_FIELD(type, Andriod_Rewarded_ID);
    SE_FIELD(type, Andriod_Rewarded_Int_ID);
    SE_FIELD(type, Andriod_Appopen_Int_ID);
    SE_FIELD(type, Andriod_SecondaryAD_ID);
    SE_FIELD(type, IOS_Banner_ID);
    SE_FIELD(type, IOS_Intertisial_ID);
    SE_FIELD(type, IOS_Rewarded_ID);
    SE_FIELD(type, IOS_Rewarded_Int_ID);
    SE_FIELD(type, IOS_Appopen_Int_ID);
    SE_FIELD(type, IOS_SecondaryAD_ID);
    SE_FIELD(type, Test_Andriod_Banner_ID);
    SE_FIELD(type, Test_Andriod_Intertisial_ID);
    SE_FIELD(type, Test_Andriod_Rewarded_ID);
    SE_FIELD(type, Test_Andriod_Rewarded_Int_ID);
    SE_FIELD(type, Test_Andriod_Appopen_Int_ID);
    SE_FIELD(type, Test_IOS_Banner_ID);
    SE_FIELD(type, Test_IOS_Intertisial_ID);
    SE_FIELD(type, Test_IOS_Rewarded_ID);
    SE_FIELD(type, Test_IOS_Rewarded_Int_ID);
    SE_FIELD(type, Test_IOS_Appopen_Int_ID);
    // Not a member: the scene's setting replaces the second entry of the class-wide list.
    type.property<std::string>(
        "TestDeviceId", [](const AdController&) { return TestDeviceIds.at(1); },
        [](AdController&, std::string id) { TestDeviceIds.at(1) = std::move(id); });
    SE_FIELD(type, BannerType);
    SE_FIELD(type, BannerPosition);
    SE_FIELD(type, BannerPositionRec);
    SE_FIELD(type, OnAdLoadedEvent);
    SE_FIELD(type, OnAdFailedToLoadEvent);
    SE_FIELD(type, OnAdOpeningEvent);
    SE_FIELD(type, OnAdClosedEvent);
    SE_FIELD(type, AdloadingScreen);
    SE_FIELD(type, nointernetconnect);
    SE_FIELD(type, novideoload);
    SE_FIELD(type, rewardgivenob);
    SE_FIELD(type, reward_intob);
    SE_FIELD(type, ob);
    SE_FIELD(type, obnointernet);
    SE_FIELD(type, obnovideo);
    SE_FIELD(type, obrewardgiven);
    SE_FIELD(type, obreward_int);
    SE_FIELD(type, delay_in_ADs);
    SE_OP(type, ShowInterstitialAd);
    SE_OP(type, ShowInterstitialAd1);
    SE_OP(type, ShowInterstitialAd_SecondaryPriority);
    SE_OP(type, ShowRewardedAd_SecondaryPriority);
    SE_OP(type, ShowRewardedInterstitialAd);
    SE_OP(type, ShowBannerRec);
    SE_OP(type, HideBannerAdRec);
    SE_OP(type, ShowBanner);
    SE_OP(type, HideBanner);
    SE_OP(type, RequestBannerAd);
    SE_OP(type, RequestBannerAdRectangle);
    SE_OP(type, RequestAndLoadInterstitialAd);
    SE_OP(type, RequestAndLoadRewardedAd);
    SE_OP(type, RequestAndLoadRewardedInterstitialAd);
    SE_OP(type, RequestAndLoadAppOpenAd);
    SE_OP(type, DestroyBannerAd);
    SE_OP(type, DestroyInterstitialAd);
    SE_OP(type, Showappopen);
    SE_OP(type, DestroyAd);
    SE_OP(type, LogResponseInfo);
    SE_OP(type, OpenAdInspector);
    SE_OP(type, LoadConsentScene);
}

// --- Single instance -------------------------------------------------------------------------------

AdController* AdController::Instance() {
    // True on first use and again after the stored controller has been removed, because its Ref
    // then reads null. When a caller gets here before the controller's own onCreate, the
    // controller is stored and kept across loads now; onCreate later finds itself already stored
    // and does nothing more.
    if (!_instance) {
        if (AdController* found = anyLiveController()) {
            _instance = found;
            found->scenes().keepAcrossLoads(found->object());
        }
    }
    return _instance.get();
}

AdController::AdController() {
    // Registers at construction, before onCreate, which is what lets anyLiveController find a
    // controller that has not started yet.
    made_.emplace_back(this);
}

// The first controller in the loaded scenes whose object is active, whether or not it has come to
// life yet (a component earlier in the scene may ask before the controller's own start-up).
AdController* AdController::anyLiveController() {
    // Drops the entries of removed controllers first, so the loop below can dereference each one
    // and the list does not grow with every scene load.
    std::erase_if(made_, [](const engine::Ref<AdController>& controller) { return !controller; });
    for (const auto& controller : made_) {
        // The order of the tests matters: a controller is registered from its constructor, so it
        // is asked whether it is attached before its object is used.
        if (controller->attached() && controller->object().live() &&
            controller->object().activeInHierarchy()) {
            return controller.get();
        }
    }
    return nullptr;
}

// made_ is left alone, so a controller that is still alive can be found again by the next
// Instance() call.
void AdController::resetClassValues() {
    _instance.reset();
    TestDeviceIds = {kTestDeviceId, kDefaultTestDeviceId};
}

// The first controller to get here, or the one Instance() has already stored, stays. A later one,
// such as the copy in a scene that is loaded again, destroys its whole scene object and not just
// this component.
void AdController::onCreate() {
    if (!_instance) {
        _instance = this;
        scenes().keepAcrossLoads(object());
        return;
    }
    if (_instance.get() != this) {
        object().destroy();
    }
}

// --- Start-up ---------------------------------------------------------------------------------------

void AdController::onStart() {
    // A duplicate that onCreate has marked for destruction must not initialize the network or
    // request ads a second time.
    if (_instance.get() != this) {
        return;
    }
    // Comes before the requests so that the network has its configuration and test devices when
    // they are made. The requests follow at once and do not wait for the initialization callback.
    initializePrimaryNetwork();
    RequestBannerAd();
    HideBanner();
    ShowBanner();
    RequestBannerAdRectangle();
    // The rectangle banner is loaded but kept out of sight until ShowBannerRec asks for it. The
    // pointer is null when BannerPositionRec is Custom.
    if (bannerViewRec) {
        bannerViewRec->hide();
    }
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadAppOpenAd();
    // With RewardedInt off, start-up leaves rewardedInterstitialAd null, and rewarded_Int then
    // turns to the secondary interstitial.
    if (RewardedInt) {
        RequestAndLoadRewardedInterstitialAd();
    }
    // The Ref reads null once the controller has been removed, whereas a captured this would
    // dangle if the network still held the callback. The other callbacks in this class follow the
    // same pattern.
    engine::Ref<AdController> self(this);
    service<engine::PrimaryAdNetwork>().subscribeAppState(*this, [self](engine::AppState state) {
        if (self) {
            self->OnAppStateChanged(state);
        }
    });
}

void AdController::initializePrimaryNetwork() {
    auto& network = service<engine::PrimaryAdNetwork>();
    network.setIosAppPauseOnBackground(true);
    // The ad handlers create scene objects and run game callbacks, so the network is told to raise
    // its events on the main thread.
    network.setRaiseAdEventsOnMainThread(true);
    network.setRequestConfiguration(TestDeviceIds);
    engine::Log& gameLog = log();
    // The callback captures the network and the log by reference and leaves the controller out, so
    // it does not depend on the controller still existing. The message is logged once from the
    // callback itself and once more from the network's update.
    network.initialize([&network, &gameLog] {
        gameLog.info("Initialization complete.");
        network.executeInUpdate([&gameLog] { gameLog.info("Initialization complete."); });
    });
}

// Looks up the format's row, then picks the column by platform and by Test. With Test on and the
// default fields, Rewarded on iOS gives "test-ios-rewarded". Without a DevicePlatform service the
// platform counts as Android; on a platform that is neither Android nor iOS the result is an empty
// string.
std::string AdController::adUnitId(engine::AdFormat format) const {
    const auto* platform = engine().findService<engine::DevicePlatform>();
    const engine::Platform current = platform ? platform->current() : engine::Platform::Android;
    for (const FormatIds& ids : kFormatIds) {
        if (ids.format != format) {
            continue;
        }
        if (current == engine::Platform::Android) {
            return this->*(Test ? ids.testAndroid : ids.android);
        }
        if (current == engine::Platform::Ios) {
            return this->*(Test ? ids.testIos : ids.ios);
        }
    }
    return {};
}

engine::AdRequest AdController::CreateAdRequest() const {
    return engine::AdRequest{};
}

// --- Banners ----------------------------------------------------------------------------------------

void AdController::RequestBannerAd() {
    const std::string id = adUnitId(engine::AdFormat::Banner);
    // Clears the screen for the new banner: a previous primary banner is destroyed, and if there
    // is none, a secondary banner that may be standing in for it is hidden.
    if (bannerView) {
        bannerView->destroy();
    } else if (auto* secondary = scenes().findFirst<SecondaryBannerAd>()) {
        secondary->HideBannerAd();
    }
    // Reset before the settings are checked, so a refused request leaves bannerView null.
    // ShowBanner and HideBanner read that null as the sign to use the secondary network. A banner
    // that was made but failed to load still counts as primary.
    bannerView.reset();
    const auto size = sizeOf(BannerType);
    const auto anchor = anchorOf(BannerPosition);
    if (!size || !anchor) {
        log().warning("AdController: no standard banner is made: BannerType and BannerPosition must name a "
                      "size and an anchor (not Leaderboard, IABBanner or Custom).");
        return;
    }
    bannerView = engine::BannerView::create(service<engine::PrimaryAdNetwork>(), id, *size, *anchor);
    engine::Ref<AdController> self(this);
    // Turns a pointer to one of the controller's events into a handler without arguments. The
    // event is looked up through self when the handler fires, not when it is made.
    auto raise = [self](engine::Event AdController::*event) {
        return [self, event] {
            if (self) {
                ((*self).*event).raise();
            }
        };
    };
    bannerView->onBannerAdLoaded = raise(&AdController::OnAdLoadedEvent);
    bannerView->onBannerAdLoadFailed =
        [fail = raise(&AdController::OnAdFailedToLoadEvent)](const engine::AdError&) { fail(); };
    bannerView->onAdFullScreenContentOpened = raise(&AdController::OnAdOpeningEvent);
    bannerView->onAdFullScreenContentClosed = raise(&AdController::OnAdClosedEvent);
    // Loading comes last so that the handlers are in place before the first result can arrive.
    bannerView->loadAd(CreateAdRequest());
}

void AdController::ShowBanner() {
    ignoringFailures("ShowBanner", [this] {
        if (bannerView) {
            bannerView->show();
        } else if (auto* secondary = scenes().findFirst<SecondaryBannerAd>()) {
            secondary->ShowBannerAd();
        }
    });
}

void AdController::HideBanner() {
    if (bannerView) {
        bannerView->hide();
    } else {
        // Called on the class, so no SecondaryBannerAd component has to be found in the scene
        // first.
        SecondaryBannerAd::hideNetworkBanner(engine());
    }
}

void AdController::DestroyBannerAd() {
    if (bannerView) {
        bannerView->destroy();
    }
}

void AdController::RequestBannerAdRectangle() {
    const std::string id = adUnitId(engine::AdFormat::Banner);
    if (bannerViewRec) {
        bannerViewRec->destroy();
    }
    bannerViewRec.reset();
    // The size is fixed to the medium rectangle, so BannerType plays no part here and only a
    // Custom position prevents the banner. bannerViewRec is then null, which the show and hide
    // methods check for.
    const auto anchor = anchorOf(BannerPositionRec);
    if (!anchor) {
        log().warning("AdController: no rectangle banner is made: BannerPositionRec must name an anchor (not "
                      "Custom).");
        return;
    }
    bannerViewRec = engine::BannerView::create(service<engine::PrimaryAdNetwork>(), id,
                                               engine::AdSize::mediumRectangle(), *anchor);
    subscribeRectangleBannerEvents(*bannerViewRec);
    bannerViewRec->loadAd(CreateAdRequest());
}

void AdController::subscribeRectangleBannerEvents(engine::BannerView& banner) {
    engine::Ref<AdController> self(this);
    // Builds a handler that logs and then raises the event; nullptr means log only, as for
    // impressions and clicks. The text is captured by value because the handler outlives this
    // method.
    auto logAndRaise = [self](std::string text, engine::Event AdController::*event) {
        return [self, text, event] {
            if (self) {
                self->log().info(text);
                if (event) {
                    ((*self).*event).raise();
                }
            }
        };
    };
    banner.onBannerAdLoaded = logAndRaise("Banner ad loaded.", &AdController::OnAdLoadedEvent);
    // Written out because this handler receives an argument that goes into the log line;
    // logAndRaise makes handlers without arguments. The same holds for onAdPaid below.
    banner.onBannerAdLoadFailed = [self](const engine::AdError& error) {
        if (self) {
            self->log().info("Banner ad failed to load with error: " + error.message);
            self->OnAdFailedToLoadEvent.raise();
        }
    };
    banner.onAdImpressionRecorded = logAndRaise("Banner ad recorded an impression.", nullptr);
    banner.onAdClicked = logAndRaise("Banner ad recorded a click.", nullptr);
    banner.onAdFullScreenContentOpened = logAndRaise("Banner ad opening.", &AdController::OnAdOpeningEvent);
    banner.onAdFullScreenContentClosed = logAndRaise("Banner ad closed.", &AdController::OnAdClosedEvent);
    banner.onAdPaid = [self](const engine::AdValue& value) {
        if (self) {
            self->log().info("Banner ad received a paid event. (currency: " + value.currencyCode +
                             ", value: " + std::to_string(value.value));
        }
    };
}

void AdController::ShowBannerRec() {
    // Each call starts its own wait and records its id, so that HideBannerAdRec can cancel a show
    // that has not happened yet.
    ignoringFailures("ShowBannerRec",
                     [this] { waitingRecBannerShows_.push_back(startRoutine(delayrecbanner())); });
}

engine::Routine AdController::delayrecbanner() {
    co_await engine::wait::seconds(delay_in_ADs);
    // Checked after the wait, because the banner may have been replaced or dropped in the
    // meantime.
    if (bannerViewRec) {
        bannerViewRec->show();
    }
}

void AdController::HideBannerAdRec() {
    // The list is emptied as it is read, so an id is not stopped again by the next call. With a
    // delay of 2 seconds, a show at 0 s and a hide at 1 s leave nothing to appear at 2 s; hiding
    // the banner alone would not prevent that.
    for (engine::RoutineId waiting : std::exchange(waitingRecBannerShows_, {})) {
        stopRoutine(waiting);
    }
    if (bannerViewRec) {
        bannerViewRec->hide();
    }
}

// --- Full-screen loads ------------------------------------------------------------------------------

void AdController::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    loadFullScreenAd(engine::AdFormat::Interstitial, &AdController::interstitialAd);
}

void AdController::RequestAndLoadRewardedAd() {
    loadFullScreenAd(engine::AdFormat::Rewarded, &AdController::rewardedAd);
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
    loadFullScreenAd(engine::AdFormat::RewardedInterstitial, &AdController::rewardedInterstitialAd);
}

void AdController::DestroyInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->destroy();
    }
}

// Shared by the interstitial and both rewarded formats. The slot is a pointer to member because
// the result arrives later and is stored through self, once the controller is known to exist
// still.
void AdController::loadFullScreenAd(engine::AdFormat format,
                                    std::shared_ptr<engine::FullScreenAd> AdController::*slot) {
    engine::Ref<AdController> self(this);
    engine::FullScreenAd::load(
        service<engine::PrimaryAdNetwork>(), format, adUnitId(format), CreateAdRequest(),
        [self, slot](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError>) {
            // A failed load brings no ad and leaves the slot as it was; the error is not logged.
            // The handlers are attached before the ad is moved into the slot, since the local
            // pointer is empty afterwards.
            if (self && ad) {
                self->subscribeFullScreenEvents(*ad);
                (*self).*slot = std::move(ad);
            }
        });
}

void AdController::subscribeFullScreenEvents(engine::FullScreenAd& ad) {
    engine::Ref<AdController> self(this);
    ad.onAdFullScreenContentOpened = [self] {
        if (self) {
            self->OnAdOpeningEvent.raise();
        }
    };
    ad.onAdFullScreenContentClosed = [self] {
        if (self) {
            self->OnAdClosedEvent.raise();
        }
    };
    // For this format the paid event also puts up the reward notice. OnRewardedInterstitialReward
    // asks for the same notice, and showNotice keeps a second copy from appearing while the first
    // is up.
    if (ad.format() == engine::AdFormat::RewardedInterstitial) {
        ad.onAdPaid = [self](const engine::AdValue&) {
            if (self) {
                self->showNotice(self->rewardgivenob, self->obrewardgiven);
            }
        };
    }
}

// --- Interstitials ----------------------------------------------------------------------------------

bool AdController::online() const {
    const auto* reachability = engine().findService<engine::Reachability>();
    // Without a Reachability service the device counts as online, so a missing service does not
    // block ads.
    return !reachability || reachability->reachable();
}

// The caller passes the reference that belongs to the template, which limits each kind of notice
// to one at a time. It reads null again once the notice has removed itself, and the next request
// can then make a new one.
void AdController::showNotice(const engine::Template& from, engine::Ref<engine::SceneObject>& shown) {
    if (shown) {
        return;
    }
    // A missing template costs the notice and a warning, nothing else: the method returns normally
    // and the caller carries on with the ad.
    if (!from.valid()) {
        log().warning("AdController: a notice template is not set; set the controller's notice templates in "
                      "its scene object.");
        return;
    }
    shown = &scenes().instantiate(from);
}

// Common path of the three interstitial requests, which differ in the routine they start. Offline,
// the request ends without any notice, unlike startRewarded, where the player is told.
void AdController::startInterstitial(const char* operation, engine::Routine (AdController::*routine)()) {
    ignoringFailures(operation, [this, routine] {
        if (!online()) {
            return;
        }
        showNotice(AdloadingScreen, ob);
        startRoutine((this->*routine)());
    });
}

void AdController::ShowInterstitialAd() {
    startInterstitial("ShowInterstitialAd", &AdController::Int_primarypriority);
}

void AdController::ShowInterstitialAd1() {
    startInterstitial("ShowInterstitialAd1", &AdController::Int_primarypriority1);
}

void AdController::ShowInterstitialAd_SecondaryPriority() {
    startInterstitial("ShowInterstitialAd_SecondaryPriority", &AdController::Int_secondarypriority);
}

engine::Routine AdController::Int_primarypriority() {
    co_await engine::wait::seconds(delay_in_ADs);
    showPrimaryInterstitialOrSecondary();
}

engine::Routine AdController::Int_primarypriority1() {
    // Ignores delay_in_ADs, so this variant does not hold up the ad by the configured delay. The
    // choice of ad is the same as in Int_primarypriority.
    co_await engine::wait::seconds(0.0);
    showPrimaryInterstitialOrSecondary();
}

engine::Routine AdController::Int_secondarypriority() {
    co_await engine::wait::seconds(delay_in_ADs);
    // Finding the component decides: its ShowAd is called without asking here whether an ad is
    // ready, and the primary interstitial is tried only when the scene has no such component.
    if (auto* secondary = scenes().findFirst<SecondaryInterstitialAd>()) {
        secondary->ShowAd();
    } else {
        showPrimaryInterstitial();
    }
}

// Returns true when show was called and false when there is no ad or it cannot be shown.
// showPrimaryInterstitialOrSecondary relies on false to move on to the secondary network.
bool AdController::showPrimaryInterstitial() {
    if (interstitialAd && interstitialAd->canShowAd()) {
        interstitialAd->show();
        return true;
    }
    return false;
}

void AdController::showPrimaryInterstitialOrSecondary() {
    if (showPrimaryInterstitial()) {
        return;
    }
    if (auto* secondary = scenes().findFirst<SecondaryInterstitialAd>()) {
        secondary->ShowAd();
    }
}

// --- Rewarded videos --------------------------------------------------------------------------------

void AdController::ShowRewardedAd(std::function<void()> callback) {
    // Stored before the connection is checked, so an offline request also replaces the previous
    // callback.
    Rewardedcallback = std::move(callback);
    startRewarded("ShowRewardedAd", &AdController::reward_primarypriority);
}

void AdController::ShowRewardedAd_SecondaryPriority() {
    startRewarded("ShowRewardedAd_SecondaryPriority", &AdController::reward_secondarypriority);
}

void AdController::startRewarded(const char* operation, engine::Routine (AdController::*routine)()) {
    ignoringFailures(operation, [this, routine] {
        if (!online()) {
            showNotice(nointernetconnect, obnointernet);
            return;
        }
        showNotice(AdloadingScreen, ob);
        startRoutine((this->*routine)());
    });
}

// Tries the primary ad, then the secondary component, then the no-video notice. The choice is made
// after the wait, so an ad that finishes loading during the delay can still be used.
engine::Routine AdController::reward_primarypriority() {
    co_await engine::wait::seconds(delay_in_ADs);
    if (rewardedAd) {
        showPrimaryRewarded();
    } else if (auto* secondary = scenes().findFirst<SecondaryRewardedAd>()) {
        secondary->ShowAd();
    } else {
        showNotice(novideoload, obnovideo);
    }
}

engine::Routine AdController::reward_secondarypriority() {
    co_await engine::wait::seconds(delay_in_ADs);
    if (auto* secondary = scenes().findFirst<SecondaryRewardedAd>()) {
        secondary->ShowAd();
    } else if (rewardedAd) {
        showPrimaryRewarded();
    } else {
        showNotice(novideoload, obnovideo);
    }
}

// rewardedAd must not be null; both callers test it immediately before, with no wait in between.
void AdController::showPrimaryRewarded() {
    engine::Ref<AdController> self(this);
    rewardedAd->show([self](const engine::Reward& reward) {
        if (self) {
            self->OnRewardGranted(reward.amount);
        }
    });
}

// The amount goes to the log only, as the callback takes no argument. The callback runs before the
// notice is put up.
void AdController::OnRewardGranted(double amount) {
    log().info("Rewarded ad granted a reward: " + numberText(amount));
    run(Rewardedcallback);
    showNotice(rewardgivenob, obrewardgiven);
}

// --- Rewarded interstitial --------------------------------------------------------------------------

void AdController::ShowRewardedInterstitialAd() {
    ignoringFailures("ShowRewardedInterstitialAd", [this] {
        if (!online()) {
            return;
        }
        // Uses its own notice in place of the loading screen that the other full-screen requests
        // show. Offline, the request ends silently.
        showNotice(reward_intob, obreward_int);
        startRoutine(rewarded_Int());
    });
}

engine::Routine AdController::rewarded_Int() {
    co_await engine::wait::seconds(delay_in_ADs);
    if (rewardedInterstitialAd) {
        engine::Ref<AdController> self(this);
        rewardedInterstitialAd->show([self](const engine::Reward&) {
            if (self) {
                self->OnRewardedInterstitialReward();
            }
        });
    } else if (auto* secondary = scenes().findFirst<SecondaryInterstitialAd>()) {
        secondary->ShowAd();
    }
}

void AdController::OnRewardedInterstitialReward() {
    // An unset RewardedIntcallback is skipped by run, and the notice still follows.
    run(RewardedIntcallback);
    showNotice(rewardgivenob, obrewardgiven);
}

// --- App-open ad ------------------------------------------------------------------------------------

void AdController::RequestAndLoadAppOpenAd() {
    const std::string id = adUnitId(engine::AdFormat::AppOpen);
    // The old ad goes before the new one is requested, so until the load succeeds _appOpenAd is
    // null and Showappopen reports that nothing is ready.
    if (_appOpenAd) {
        DestroyAd();
    }
    log().info("Loading app open ad.");
    engine::Ref<AdController> self(this);
    engine::FullScreenAd::load(
        service<engine::PrimaryAdNetwork>(), engine::AdFormat::AppOpen, id, CreateAdRequest(),
        [self](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
            if (!self) {
                return;
            }
            if (error) {
                self->log().error("App open ad failed to load an ad with error : " + error->describe());
            } else if (!ad) {
                self->log().error("Unexpected error: App open ad load event fired with  "
                                  "null ad and null error.");
            } else {
                self->onAppOpenAdLoaded(std::move(ad));
            }
        });
}

void AdController::onAppOpenAdLoaded(std::shared_ptr<engine::FullScreenAd> ad) {
    // The response is read before the next line moves the pointer away.
    log().info("App open ad loaded with response : " + ad->responseInfo());
    _appOpenAd = std::move(ad);
    // The lifetime counts from the load, not from the request: loaded at 09:00, the ad may be
    // shown until just before 13:00.
    appOpenExpireTime = now() + APPOPEN_TIMEOUT;
    engine::Ref<AdController> self(this);
    // The app-open handlers write to the log only. They do not raise OnAdOpeningEvent or
    // OnAdClosedEvent, which subscribeFullScreenEvents does for the other full-screen formats.
    auto logs = [self](std::string text) {
        return [self, text] {
            if (self) {
                self->log().info(text);
            }
        };
    };
    _appOpenAd->onAdPaid = [self](const engine::AdValue& value) {
        if (self) {
            self->log().info("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode +
                             ".");
        }
    };
    _appOpenAd->onAdImpressionRecorded = logs("App open ad recorded an impression.");
    _appOpenAd->onAdClicked = logs("App open ad was clicked.");
    _appOpenAd->onAdFullScreenContentOpened = logs("App open ad full screen content opened.");
    _appOpenAd->onAdFullScreenContentClosed = logs("App open ad full screen content closed.");
    _appOpenAd->onAdFullScreenContentFailed = [self](const engine::AdError& error) {
        if (self) {
            self->log().error("App open ad failed to open full screen content with error : " +
                              error.describe());
        }
    };
}

// Goes through the LocalClock service when there is one, so the expiry time and the check against
// it follow the same clock; otherwise the device's time is used.
engine::LocalDateTime AdController::now() const {
    const auto* clock = engine().findService<engine::LocalClock>();
    return clock ? clock->now() : engine::LocalClock::deviceNow();
}

bool AdController::IsAppOpenAdAvailable() const {
    // The tests run left to right, so neither the ad nor the expiry time is dereferenced while
    // unset. The comparison is strict: at exactly the expiry time the ad is no longer available.
    return _appOpenAd && _appOpenAd->canShowAd() && appOpenExpireTime && now() < *appOpenExpireTime;
}

void AdController::Showappopen() {
    if (IsAppOpenAdAvailable()) {
        log().info("Showing app open ad.");
        _appOpenAd->show();
    } else {
        log().error("App open ad is not ready yet.");
    }
}

// Clears the pointer as well, which makes IsAppOpenAdAvailable false. The expiry time may stay
// behind, because it is not read without an ad and the next load overwrites it.
void AdController::DestroyAd() {
    if (_appOpenAd) {
        log().info("Destroying app open ad.");
        _appOpenAd->destroy();
        _appOpenAd.reset();
    }
}

void AdController::LogResponseInfo() {
    if (_appOpenAd) {
        log().info(_appOpenAd->responseInfo());
    }
}

void AdController::OnAppStateChanged(engine::AppState state) {
    log().info("App State changed to : " + std::string(engine::toString(state)));
    // Coming to the foreground is what triggers the app-open ad. Showappopen does the checking, so
    // returning with no ad or an expired one only writes an error to the log.
    if (state == engine::AppState::Foreground) {
        Showappopen();
    }
}

// --- Scene controls ---------------------------------------------------------------------------------

void AdController::OpenAdInspector() {
    service<engine::PrimaryAdNetwork>().openAdInspector([](std::optional<engine::AdError>) {});
}

void AdController::LoadConsentScene() {
    scenes().loadScene(kConsentScene);
}

// Catches what derives from std::exception; anything else still reaches the caller. It covers the
// work done during the call itself. What a coroutine does when it resumes after its wait runs
// later, outside this try block.
void AdController::ignoringFailures(const char* operation, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        log().info(std::string("AdController.") + operation + " gave up: " + e.what());
    }
}
