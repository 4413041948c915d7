/*
 * Lists the purposes the consent form asks about and builds an answer giving each the same yes or
 * no.
 */
#include "platform/ads/ConsentAnswer.h"

namespace engine {

const std::vector<ConsentPurpose>& ConsentAnswer::purposes() {
    // The ids become keys in the saved answer, so renaming one orphans stored choices.
    static const std::vector<ConsentPurpose> kPurposes = {
        {"device-storage", "Store and read information on this device"},
        {"personalised-ads", "Choose ads that match your interests"},
        {"ad-measurement", "Measure how well ads work"},
    };
    return kPurposes;
}

ConsentAnswer ConsentAnswer::toAll(bool agreed) {
    ConsentAnswer answer;
    for (const ConsentPurpose& purpose : purposes()) {
        answer.agreed[purpose.id] = agreed;
    }
    return answer;
}

} // namespace engine
