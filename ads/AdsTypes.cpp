#include "ads/AdsTypes.h"

#include "ads/AdController.h"
#include "ads/Adsshow.h"
#include "ads/GDPRScript.h"
#include "ads/Loadingadsoff.h"
#include "ads/SecondaryAdsInitializer.h"
#include "ads/SecondaryBannerAd.h"
#include "ads/SecondaryInterstitialAd.h"
#include "ads/SecondaryRewardedAd.h"

void AdsTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<AdController>();
    types.add<SecondaryAdsInitializer>();
    types.add<SecondaryBannerAd>();
    types.add<SecondaryInterstitialAd>();
    types.add<SecondaryRewardedAd>();
    types.add<GDPRScript>();
    types.add<Adsshow>();
    types.add<Loadingadsoff>();
}
