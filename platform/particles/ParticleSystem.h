#pragma once
// A particle emitter: falling snow around the camera, a sparkle over the gift, confetti at a win,
// chimney smoke. Set in a scene file (see README.md in this folder); the window's renderer draws the
// living particles as camera-facing quads, one instanced draw per sprite kind.
//
// Deterministic for a seed: every particle's random values come from the seed and its own number,
// and its place is worked out from its birth (no integration), so the particles at a given time are
// the same however often the system was looked at before. Headless runs only count the time; the
// particles are made when someone asks for them (the renderer, a test), never more than one
// lifetime back.
//
// Time starts at 0 when the component is enabled (switching its object on restarts it, bursts
// included). Births: `rate` a second, evenly spaced, and each burst [time, count] at its time; with
// `looping` both repeat every `duration` seconds, without it nothing is born after `duration`.
// `emitting` false stops births; those alive live on.
//
// Shapes (in the object's space, scaled and turned with it): "point", "sphere" (within `radius`),
// "box" (within `boxSize`, centred), "cone" (from a disc of `radius`, flying within `coneAngle`
// degrees of the object's up). Particles fly outward from the centre (sphere), along the object's up
// (point, box) or within the cone, at `startSpeed`, and fall with `gravity` (world units per second
// squared). With `followCamera` the emitter stands at the main camera plus its own local position (turned
// and scaled as the object is), wherever its parent is.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ParticleSprite {
    Vec3 position;
    float size;
    Vec4 color;
};

class ParticleSystem : public Component {
public:
    static void describe(TypeBuilder<ParticleSystem>& type);

    std::int64_t seed = 1;
    bool emitting = true;
    std::string shape = "point";
    float radius = 0.5f;
    Vec3 boxSize{1.0f};
    float coneAngle = 25.0f;
    bool followCamera = false;
    float rate = 10.0f;
    std::vector<Vec2> bursts; // [time, count]
    float duration = 5.0f;
    bool looping = true;
    Vec2 lifetime{1.0f, 2.0f}; // each range: [least, most], uniform between
    Vec2 startSpeed{1.0f, 2.0f};
    Vec3 gravity{0.0f};
    float sway = 0.0f;                    // sideways drift, in world units (snowflakes)
    Vec2 startSize{0.1f, 0.2f};           // world units across
    Vec2 sizeOverLife{1.0f, 1.0f};        // size times this, at birth and at death
    std::vector<Vec4> colors{Vec4(1.0f)}; // each particle takes one
    Vec2 fade{0.1f, 0.3f};                // share of its life spent fading in, and fading out
    int maxParticles = 1000;
    std::string sprite = "soft"; // "soft": a round glow; "square": flat (confetti)

    static const std::vector<std::string>& shapeNames();

    // Restarts at time 0 (as switching the object on does); Stop ends births.
    void Play();
    void Stop();

    float elapsed() const { return time_; }
    // Lets `seconds` pass (the engine does this every frame).
    void advanceTime(float seconds) { time_ += seconds; }
    // Makes the particles born since last asked and forgets the dead; then the living ones as they
    // stand now.
    std::vector<ParticleSprite> sprites();
    std::size_t living();

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        float birth;
        float lifetime;
        float size;
        Vec4 color;
        float phase;
    };

    void catchUp();
    // Births in [from, now).
    void bearBetween(float from, float now);
    void bear(std::uint64_t number, float birth, const glm::mat4& emitter);
    glm::mat4 emitterMatrix() const;
    Vec3 spawnOffset(std::uint64_t number, Vec3& direction) const;
    float randomIn(std::uint64_t number, int draw, Vec2 range) const;
    float random01(std::uint64_t number, int draw) const;

    float time_ = 0.0f;
    float bornUntil_ = 0.0f; // births before this time are made (or skipped as dead)
    std::vector<Particle> particles_;
};

} // namespace engine
