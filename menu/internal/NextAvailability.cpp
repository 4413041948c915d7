/*
 * Holds no time itself: each question reads the stored text and the clock afresh, so a change to
 * the stored value shows at the next call.
 */
#include "internal/NextAvailability.h"

#include "platform/engine/Engine.h"
#include "platform/services/CountdownText.h"
#include "platform/services/LocalClock.h"
#include "platform/services/StoredTime.h"
#include "platform/store/PreferenceStore.h"

NextAvailability::NextAvailability(const engine::Component& owner, std::string key)
    : owner_(owner), key_(std::move(key)) {}

std::string NextAvailability::stored() const {
    return owner_.service<engine::PreferenceStore>().getString(key_, "");
}

void NextAvailability::store(const std::string& text) const {
    owner_.service<engine::PreferenceStore>().setString(key_, text);
}

engine::LocalDateTime NextAvailability::now() const {
    return owner_.service<engine::LocalClock>().now();
}

std::optional<engine::LocalDateTime> NextAvailability::next() const {
    return engine::StoredTime::read(key_, stored(), owner_.log());
}

bool NextAvailability::pending() const {
    const std::optional<engine::LocalDateTime> until = next();
    // The wait ends at the stored moment itself, since an equal time no longer counts as before
    // it.
    return until && now() < *until;
}

void NextAvailability::startWait(int seconds) const {
    store(engine::StoredTime::format((now() + seconds).wholeSecond()));
}

std::string NextAvailability::countdown() const {
    const std::optional<engine::LocalDateTime> until = next();
    // The clock is read once for both the test and the subtraction; calling pending() first would
    // read it twice, and the time left could then turn out negative.
    const engine::LocalDateTime current = now();
    if (!until || !(current < *until)) {
        return "";
    }
    return engine::countdownText(*until - current);
}
