#pragma once
// Engine events: a list of handlers, raised without an argument or with one. Handlers come from code
// (addListener) or from scene-file bindings ({"target": path, "component": Type, "call": operation,
// "arg": value}); a binding without "arg" on an event with an argument receives the event's value.
// A handler that throws is logged and the others still run.

#include "platform/engine/Json.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;

struct EventBinding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    Json argument; // null when the binding passes the event's own value (or none)
    bool fixedArgument = false;
    std::string description; // "Type.operation on path", for messages
};

namespace detail {
void invokeBinding(const EventBinding& binding, const Json* eventValue);
void reportHandlerError(const char* what, const std::string& context);
template <class A> Json toEventJson(const A& value) {
    return Json(value);
}
} // namespace detail

template <class... A> class EventOf {
    static_assert(sizeof...(A) <= 1, "events carry at most one argument");

public:
    using Handler = std::function<void(A...)>;

    int addListener(Handler handler) {
        int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void removeListener(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    void addBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    EventBinding& bindingAt(std::size_t index) { return bindings_.at(index); }

    // Code listeners plus scene bindings.
    std::size_t handlerCount() const { return handlers_.size() + bindings_.size(); }
    bool empty() const { return handlerCount() == 0; }

    void raise(A... args) {
        auto handlers = handlers_; // a handler may add or remove listeners
        for (auto& [id, handler] : handlers) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                detail::reportHandlerError(e.what(), "event listener");
            }
        }
        auto bindings = bindings_;
        for (const auto& binding : bindings) {
            try {
                if constexpr (sizeof...(A) == 1) {
                    Json value = detail::toEventJson(args...);
                    detail::invokeBinding(binding, &value);
                } else {
                    detail::invokeBinding(binding, nullptr);
                }
            } catch (const std::exception& e) {
                detail::reportHandlerError(e.what(), binding.description);
            }
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    std::vector<EventBinding> bindings_;
    int nextId_ = 1;
};

using Event = EventOf<>;

} // namespace engine
