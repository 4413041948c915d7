#pragma once
// Weak references between scene objects and components. A Ref reads as null from the moment its
// target is removed (removal itself is deferred to the end of the frame); calling through a null
// Ref raises MissingReferenceError, which the engine's safety net catches and logs.

#include "platform/engine/Errors.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects, their transforms and components.
class Referable {
public:
    Referable() : lifetime_(std::make_shared<Lifetime>()), ownsLifetime_(true) {}
    // Shares another's lifetime (a transform lives and dies with its object) without owning it.
    explicit Referable(std::shared_ptr<Lifetime> shared)
        : lifetime_(std::move(shared)), ownsLifetime_(false) {}
    virtual ~Referable() {
        if (ownsLifetime_) {
            lifetime_->alive = false;
        }
    }
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    bool alive() const { return lifetime_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

    // The engine calls this when removal is asked for; references read null from then on.
    void markRemoved() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
    bool ownsLifetime_;
};

[[noreturn]] void throwMissingReference(const std::type_info& type);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), lifetime_(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.get()), lifetime_(other.get() ? other.get()->lifetime() : nullptr) {}

    T* get() const { return (lifetime_ && lifetime_->alive) ? target_ : nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        target_ = nullptr;
        lifetime_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& deref() const {
        T* p = get();
        if (!p) {
            throwMissingReference(typeid(T));
        }
        return *p;
    }

    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

// The target of list[index]; null when the index is outside the list or the target is gone.
template <class T> T* refAt(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace engine
