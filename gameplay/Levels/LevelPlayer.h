#pragma once
// Whoever plays the levels (Santa). A level's goal tells it, when the goal comes on, that this is the
// level now on; the goal needs to know nothing more of the player, so the level code stays below the
// characters' code.

class LevelPlayer {
public:
    // Takes the goal of the level now on (the goal calls this when its level starts).
    virtual void Value() = 0;

protected:
    ~LevelPlayer() = default;
};
