#pragma once
// What makes one intro scene differ from another: the captions, the waits of the two stop
// sequences, the camera while Jack points, and the shape of each character's route. The director
// (IntroDirector) plays any script; each intro class only names its script.

#include "platform/engine/Math.h"

#include <string>
#include <utility>
#include <vector>

struct IntroScript {
    // One state of a character's route: walking to the waypoint of the same index.
    struct RouteState {
        enum class Kind {
            Walk, // arriving moves on to the next state
            Stop, // arriving starts the character's stop sequence (once); the state holds until it ends
            Fade, // Jack only: arriving moves on, fades the screen and ends the intro a moment later
            Last  // the end of the route
        };
        Kind kind = Kind::Walk;
        bool facesEveryFrame = false; // turns toward its waypoint every frame
        bool turnsOnArrival = true;   // Walk and Fade: faces the next waypoint on arrival
        bool idlesOnArrival = false;  // Last: "Walk" off and "Idle" on when it arrives
        std::string caption;          // shown on arrival when not empty
    };
    using Route = std::vector<RouteState>;

    // One step of a stop sequence: animator switches, maybe a caption, then a wait.
    struct Step {
        std::vector<std::pair<std::string, bool>> parameters;
        std::string caption;
        bool cameraOnShop = false; // the follow camera takes the pointing offsets
        double wait = 0.0;
    };

    std::string openingCaption;
    Route boyRoute;
    Route womanRoute;
    std::vector<Step> boyStop;    // after the last step Jack walks on (see IntroDirector)
    std::string boyResumeCaption; // shown as Jack walks on; empty for none
    std::vector<Step> womanStop;
    engine::Vec3 pointingOffset{0.0f};
    engine::Vec3 pointingLookAt{0.0f};
    double endDelay = 0.375; // from the fade waypoint to the end of the intro
};
