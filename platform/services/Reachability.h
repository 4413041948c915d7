#pragma once
// Whether the device can reach the internet (carrier data and local networks both count). The game
// here has no real connection to test; it is reachable unless told otherwise (--offline, the QA
// command "offline on").

namespace engine {

class Reachability {
public:
    explicit Reachability(bool reachable = true) : reachable_(reachable) {}

    bool reachable() const { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

} // namespace engine
