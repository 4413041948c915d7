#pragma once
// The device clock the game reads for daily rewards and cool-downs. It either follows the device's
// own local time (plus any jump asked for), or, once set (headless runs, tests, --clock), shows the
// time it was set to and moves only with frame time and jumps.

#include "platform/services/LocalDateTime.h"

#include <optional>

namespace engine {

class LocalClock {
public:
    // Follows the device's own clock.
    LocalClock() = default;

    LocalDateTime now() const;

    // From now on the clock shows `time` and moves only by advance() and jump().
    void set(LocalDateTime time) {
        setTime_ = time;
        movedSeconds_ = 0.0;
    }
    bool followsDevice() const { return !setTime_; }

    // Frame time passing. Kept to the microsecond, so 60 frames of 1/60 s move the clock one second.
    // A clock that follows the device moves by itself and ignores this.
    void advance(double seconds);
    // A jump forward (or back, when negative), whichever clock is followed: the QA command
    // "clock +86400". The clock stops at the ends of LocalDateTime's range; a jump back from there
    // counts from the end it stopped at.
    void jump(double seconds);

    // The device's local time now.
    static LocalDateTime deviceNow();

private:
    void move(double& offset, LocalDateTime from, double seconds) const;

    std::optional<LocalDateTime> setTime_;
    // Frame time and jumps since set(), summed unrounded: rounding each frame to the microsecond
    // would drift (1/60 s is no whole number of microseconds).
    double movedSeconds_ = 0.0;
    double deviceOffsetSeconds_ = 0.0;
};

} // namespace engine
