/*
 * Adds the concrete ad components to the engine's global type registry. SecondaryAdUnit is not
 * added: it is the shared base, and its field and operations are described through the two units
 * derived from it.
 */
#include "ads/AdsTypes.h"

#include "ads/AdController.h"
#include "internal/Adsshow.h"
#include "internal/GDPRScript.h"
#include "internal/Loadingadsoff.h"
#include "internal/SecondaryAdsInitializer.h"
#include "internal/SecondaryBannerAd.h"
#include "internal/SecondaryInterstitialAd.h"
#include "internal/SecondaryRewardedAd.h"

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
