#pragma once
// The player's answer to the consent form: for each purpose the form asks about, whether the player
// agreed to it. "Consent" agrees to every purpose, "Do not consent" to none, "Manage options" to
// those the player switched on.

#include <map>
#include <string>
#include <vector>

namespace engine {

struct ConsentPurpose {
    std::string id;    // kept in the consent service's storage
    std::string title; // shown on the form
};

struct ConsentAnswer {
    std::map<std::string, bool> agreed; // by purpose id

    static const std::vector<ConsentPurpose>& purposes();
    static ConsentAnswer toAll(bool agreed);

    bool operator==(const ConsentAnswer&) const = default;
};

} // namespace engine
