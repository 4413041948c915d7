#include "platform/store/StoreModule.h"

#include "platform/store/PreferenceStore.h"

namespace engine {

StoreModule::StoreModule(std::shared_ptr<PreferenceStore> store, SteadyClock clock)
    : store_(std::move(store)), clock_(std::move(clock)) {}

void StoreModule::frameEnd(Engine&) {
    if (!store_->dirty()) {
        dirtySince_.reset();
        return;
    }
    const auto now = clock_();
    if (!dirtySince_) {
        dirtySince_ = now;
    } else if (now - *dirtySince_ >= kFlushDelay) {
        flush();
    }
}

void StoreModule::appStateChanged(Engine&, bool background) {
    if (background) {
        flush();
    }
}

// A failed flush keeps the store dirty; the next frame's end starts a new second before the retry.
void StoreModule::flush() {
    store_->flush();
    dirtySince_.reset();
}

} // namespace engine
