/*
 * Merges the state of several input sources into one snapshot, which the query methods look up
 * until the next poll. poll empties the snapshot and reads each source in turn, and reading also
 * clears the source's press latches. A second poll in the same frame would therefore lose the
 * presses the first one saw.
 */
#include "platform/input/Controls.h"

#include <cmath>

namespace engine {

float Controls::axis(std::string_view name) const {
    auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

bool Controls::buttonDown(std::string_view name) const {
    return down_.find(name) != down_.end();
}

bool Controls::button(std::string_view name) const {
    return held_.find(name) != held_.end();
}

bool Controls::keyHeld(Key key) const {
    return keysHeld_.count(key) != 0;
}

void Controls::attach(const std::shared_ptr<InputSource>& source) {
    // Removing it first keeps a source attached twice from being listed twice.
    detach(*source);
    attached_.push_back(source);
}

void Controls::detach(const InputSource& source) {
    std::erase_if(attached_, [&](const std::weak_ptr<InputSource>& held) {
        auto live = held.lock();
        return !live || live.get() == &source;
    });
}

std::vector<InputSource*> Controls::sources() {
    std::erase_if(attached_, [](const std::weak_ptr<InputSource>& held) { return held.expired(); });
    // The order settles ties in read(): with the keyboard at -1 and the gamepad at 1, the
    // keyboard's -1 stays.
    std::vector<InputSource*> out{&keyboard_.source(), &gamepad_.source(), &script_};
    for (const auto& held : attached_) {
        // Expired entries were erased above, so lock() gives a live source here.
        out.push_back(held.lock().get());
    }
    return out;
}

void Controls::poll() {
    axes_.clear();
    held_.clear();
    down_.clear();
    keysHeld_.clear();
    for (InputSource* source : sources()) {
        read(*source);
    }
}

void Controls::read(InputSource& source) {
    for (const auto& [name, value] : source.axes_) {
        auto [entry, added] = axes_.emplace(name, value);
        if (!added && std::fabs(value) > std::fabs(entry->second)) {
            entry->second = value;
        }
    }
    for (auto& [name, latch] : source.buttons_) {
        if (latch.held || latch.wentDown) {
            held_.insert(name);
        }
        if (latch.wentDown) {
            down_.insert(name);
        }
        latch.wentDown = false;
    }
    for (auto& [key, latch] : source.keys_) {
        if (latch.held || latch.wentDown) {
            keysHeld_.insert(key);
        }
        latch.wentDown = false;
    }
}

} // namespace engine
