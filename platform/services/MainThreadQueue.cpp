/*
 * Posting only appends an entry under the mutex; pollInput takes the whole batch at once and runs
 * it with the mutex released.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/engine/Engine.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> action, std::string what) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Entry{std::move(action), std::move(what), nullptr, false});
}

void MainThreadQueue::post(Component& owner, std::string operation, std::function<void()> action) {
    Ref<Component> ref(owner);
    std::lock_guard lock(mutex_);
    queue_.push_back(Entry{std::move(action), std::move(operation), std::move(ref), true});
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::pollInput(Engine& engine) {
    std::vector<Entry> due;
    {
        // An action may itself call post(), which would deadlock if the mutex were still held
        // while it ran.
        std::lock_guard lock(mutex_);
        due.swap(queue_);
    }
    for (Entry& entry : due) {
        Component* owner = entry.owner.get();
        // Entries posted without a component also have a null owner, so `owned` tells them from
        // removed ones.
        if (entry.owned && !owner) {
            continue;
        }
        engine.guarded(owner, entry.what, entry.action);
    }
}

} // namespace engine
