#pragma once
// The one place the game asks for advertising. It sits on a scene object that also carries the
// secondary network's initializer and units, keeps that object alive across scene loads, and drives
// the primary network's six formats (standard banner, rectangle banner, interstitial, rewarded video,
// rewarded interstitial, app-open), falling back to the secondary units or trying them first.
//
// Every primary format is loaded once, at start-up; the controller never reloads an ad by itself
// (scene wiring of its events or load operations may). While an ad is fetched, or when a rewarded
// video cannot be had, it puts up notices made from its templates; each notice removes itself.
//
// Callers: AdController::Instance()->ShowInterstitialAd1() (menu, just before the gameplay scene
// loads), ShowRewardedAd(callback) (skip the intro, reward entries, the wheel), and the screen
// trigger's ShowInterstitialAd(), ShowInterstitialAd_SecondaryPriority(), ShowBannerRec() and
// HideBannerAdRec(). A reward callback runs on the main thread once the reward is earned, never
// otherwise.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/services/LocalDateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BannerView;
class FullScreenAd;
struct AdRequest;
enum class AdFormat;
enum class AppState;
} // namespace engine

class AdController : public engine::Component {
public:
    enum class BannerAdType {
        Banner = 0,
        SmartBanner = 1,
        Leaderboard = 2,
        IABBanner = 3,
        MediumRectangle = 4
    };
    enum class BannerAdPosition {
        Top = 0,
        Bottom = 1,
        Center = 2,
        TopRight = 3,
        TopLeft = 4,
        BottomRight = 5,
        BottomLeft = 6,
        Custom = 7
    };
    using BannerAdPositionRec = BannerAdPosition;

    static void describe(engine::TypeBuilder<AdController>& type);

    AdController();

    // Settings, set on the scene object.
    bool Test = true;
    bool RewardedInt = true;
    std::string Andriod_Banner_ID;
    std::string Andriod_Intertisial_ID;
    std::string Andriod_Rewarded_ID;
    std::string Andriod_Rewarded_Int_ID;
    std::string Andriod_Appopen_Int_ID;
    std::string Andriod_SecondaryAD_ID;
    std::string IOS_Banner_ID;
    std::string IOS_Intertisial_ID;
    std::string IOS_Rewarded_ID;
    std::string IOS_Rewarded_Int_ID;
    std::string IOS_Appopen_Int_ID;
    std::string IOS_SecondaryAD_ID;
    // The primary network's test ad units, asked for while Test is set.
    std::string Test_Andriod_Banner_ID = "test-android-banner";
    std::string Test_Andriod_Intertisial_ID = "test-android-interstitial";
    std::string Test_Andriod_Rewarded_ID = "test-android-rewarded";
    std::string Test_Andriod_Rewarded_Int_ID = "test-android-rewarded-interstitial";
    std::string Test_Andriod_Appopen_Int_ID = "test-android-app-open";
    std::string Test_IOS_Banner_ID = "test-ios-banner";
    std::string Test_IOS_Intertisial_ID = "test-ios-interstitial";
    std::string Test_IOS_Rewarded_ID = "test-ios-rewarded";
    std::string Test_IOS_Rewarded_Int_ID = "test-ios-rewarded-interstitial";
    std::string Test_IOS_Appopen_Int_ID = "test-ios-app-open";
    BannerAdType BannerType = BannerAdType::Banner;
    BannerAdPosition BannerPosition = BannerAdPosition::Top;
    BannerAdPositionRec BannerPositionRec = BannerAdPositionRec::Top;

    // How long a loaded app-open ad may be shown after its load, in seconds (4 hours).
    static constexpr double APPOPEN_TIMEOUT = 4.0 * 60.0 * 60.0;
    std::optional<engine::LocalDateTime> appOpenExpireTime;

    std::shared_ptr<engine::FullScreenAd> _appOpenAd;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bannerViewRec;
    std::shared_ptr<engine::FullScreenAd> interstitialAd;
    std::shared_ptr<engine::FullScreenAd> rewardedAd;
    std::shared_ptr<engine::FullScreenAd> rewardedInterstitialAd;

    engine::Event OnAdLoadedEvent;
    engine::Event OnAdFailedToLoadEvent;
    engine::Event OnAdOpeningEvent;
    engine::Event OnAdClosedEvent;

    // Notice templates, and the notice currently shown from each (null once it has removed itself).
    engine::Template AdloadingScreen;
    engine::Template nointernetconnect;
    engine::Template novideoload;
    engine::Template rewardgivenob;
    engine::Template reward_intob;
    engine::Ref<engine::SceneObject> ob;
    engine::Ref<engine::SceneObject> obnointernet;
    engine::Ref<engine::SceneObject> obnovideo;
    engine::Ref<engine::SceneObject> obrewardgiven;
    engine::Ref<engine::SceneObject> obreward_int;

    // Wait between asking for an ad and showing it; also the loading notice's lifetime.
    static constexpr float kDefaultDelay = 2.0f;
    float delay_in_ADs = kDefaultDelay;

    // The last callback handed to ShowRewardedAd; kept after it has run.
    std::function<void()> Rewardedcallback;
    std::function<void()> RewardedIntcallback;

    // Test devices handed to the primary network: "SIMULATOR" and one device id (the scene's
    // TestDeviceId setting replaces the second).
    static std::vector<std::string> TestDeviceIds;

    // The single controller; looks one up among the loaded scenes when none is stored. Null only
    // when no scene holds a controller.
    static AdController* Instance();
    // Forgets the stored controller and restores the class-wide defaults (tests).
    static void resetClassValues();

    void ShowInterstitialAd();
    void ShowInterstitialAd1();
    void ShowInterstitialAd_SecondaryPriority();
    void ShowRewardedAd(std::function<void()> callback);
    void ShowRewardedAd_SecondaryPriority();
    void ShowRewardedInterstitialAd();
    // Shows the rectangle banner after delay_in_ADs; hiding it also drops the shows still waiting, so
    // a screen closed within the delay does not leave the banner over what comes next.
    void ShowBannerRec();
    void HideBannerAdRec();
    void ShowBanner();
    void HideBanner();
    void RequestBannerAd();
    void RequestBannerAdRectangle();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    engine::AdRequest CreateAdRequest() const;
    void DestroyBannerAd();
    void DestroyInterstitialAd();
    bool IsAppOpenAdAvailable() const;
    void Showappopen();
    void DestroyAd();
    void LogResponseInfo();
    void OnAppStateChanged(engine::AppState state);
    void OpenAdInspector();
    void LoadConsentScene();

protected:
    void onCreate() override;
    void onStart() override;

private:
    static engine::Ref<AdController> _instance;
    // Every controller made, for Instance()'s look-up; removed ones read null.
    static std::vector<engine::Ref<AdController>> made_;
    static AdController* anyLiveController();

    std::vector<engine::RoutineId> waitingRecBannerShows_;

    std::string adUnitId(engine::AdFormat format) const;
    engine::LocalDateTime now() const;
    bool online() const;
    void initializePrimaryNetwork();
    void subscribeRectangleBannerEvents(engine::BannerView& banner);
    void subscribeFullScreenEvents(engine::FullScreenAd& ad);
    void loadFullScreenAd(engine::AdFormat format, std::shared_ptr<engine::FullScreenAd> AdController::*slot);
    void onAppOpenAdLoaded(std::shared_ptr<engine::FullScreenAd> ad);
    void showNotice(const engine::Template& from, engine::Ref<engine::SceneObject>& shown);
    void startInterstitial(const char* operation, engine::Routine (AdController::*routine)());
    void startRewarded(const char* operation, engine::Routine (AdController::*routine)());
    void showPrimaryInterstitialOrSecondary();
    bool showPrimaryInterstitial();
    void showPrimaryRewarded();
    void OnRewardGranted(double amount);
    void OnRewardedInterstitialReward();
    // A failure inside a show request goes no further than the log: the caller is never told.
    void ignoringFailures(const char* operation, const std::function<void()>& work);

    engine::Routine Int_primarypriority();
    engine::Routine Int_primarypriority1();
    engine::Routine Int_secondarypriority();
    engine::Routine reward_primarypriority();
    engine::Routine reward_secondarypriority();
    engine::Routine rewarded_Int();
    engine::Routine delayrecbanner();
};
