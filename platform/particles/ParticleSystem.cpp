/*
 * Makes particles lazily: frames only add to a clock, and births are worked out when living or
 * sprites asks. Both go through catchUp, which finds the stretch of time not yet covered, has
 * bearBetween go through the rate and burst births in it, and drops the dead. Each birth has a
 * number that, with the seed, gives its random values, so no generator state is kept. A stored
 * particle holds only its birth values; sprites computes place, size and fade from its age.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rate-born and burst-born particles number themselves apart, so that each keeps its own random
// values whatever the other kind does.
constexpr std::uint64_t kBurstNumbers = 1ull << 62;

std::uint64_t mix(std::uint64_t value) { // splitmix64's finaliser
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// A linear ramp: share 0.05 with over 0.1 gives 0.5. A zero length means no fade, which also
// avoids the division.
float smoothFade(float share, float over) {
    return over > 0.0f ? std::clamp(share / over, 0.0f, 1.0f) : 1.0f;
}

} // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& type) {
    SE_FIELD(type, seed);
    SE_FIELD(type, emitting);
    SE_FIELD(type, shape);
    SE_FIELD(type, radius);
    SE_FIELD(type, boxSize);
    SE_FIELD(type, coneAngle);
    SE_FIELD(type, followCamera);
    SE_FIELD(type, rate);
    SE_FIELD(type, bursts);
    SE_FIELD(type, duration);
    SE_FIELD(type, looping);
    SE_FIELD(type, lifetime);
    SE_FIELD(type, startSpeed);
    SE_FIELD(type, gravity);
    SE_FIELD(type, sway);
    SE_FIELD(type, startSize);
    SE_FIELD(type, sizeOverLife);
    SE_FIELD(type, colors);
    SE_FIELD(type, fade);
    SE_FIELD(type, maxParticles);
    SE_FIELD(type, sprite);
    SE_OP(type, Play);
    SE_OP(type, Stop);
}

const std::vector<std::string>& ParticleSystem::shapeNames() {
    static const std::vector<std::string> names{"point", "sphere", "box", "cone"};
    return names;
}

// A shape the system does not know is said once, and emits from a point.
void ParticleSystem::onCreate() {
    const std::vector<std::string>& names = shapeNames();
    if (std::find(names.begin(), names.end(), shape) == names.end()) {
        log().warning("ParticleSystem on \"" + object().path() + "\": no shape named \"" + shape +
                      "\"; it emits from a point (the shapes are point, sphere, box, cone)");
        shape = "point";
    }
}

void ParticleSystem::onEnable() {
    Play();
}

void ParticleSystem::onFrame() {
    advanceTime(Component::time().deltaTime());
}

void ParticleSystem::Play() {
    time_ = 0.0f;
    // Must go back with time_; left ahead of the clock, it would hold off births until time passed
    // it again.
    bornUntil_ = 0.0f;
    emitting = true;
    particles_.clear();
}

void ParticleSystem::Stop() {
    emitting = false;
}

float ParticleSystem::random01(std::uint64_t number, int draw) const {
    // The draw number separates the values of one particle. The top 24 bits fit a float exactly,
    // so the result is at least 0 and below 1.
    const std::uint64_t bits =
        mix(mix(static_cast<std::uint64_t>(seed) ^ mix(number)) + static_cast<std::uint64_t>(draw));
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::randomIn(std::uint64_t number, int draw, Vec2 range) const {
    return range.x + (range.y - range.x) * random01(number, draw);
}

glm::mat4 ParticleSystem::emitterMatrix() const {
    glm::mat4 matrix = transform().localToWorldMatrix();
    if (followCamera) {
        if (const Camera* camera = Camera::main(scenes())) {
            // Only the translation changes: a camera at (10, 5, 0) and a local position of (0, 8,
            // 0) give (10, 13, 0). With no main camera the emitter stays at its object.
            matrix[3] = glm::vec4(camera->transform().position() + transform().localPosition(), 1.0f);
        }
    }
    return matrix;
}

// Where in the shape a particle starts (in the object's space), and which way it flies.
Vec3 ParticleSystem::spawnOffset(std::uint64_t number, Vec3& direction) const {
    const float u = random01(number, 1), v = random01(number, 2), w = random01(number, 3);
    const float around = glm::two_pi<float>() * u;
    direction = Vec3(0.0f, 1.0f, 0.0f);
    if (shape == "sphere") {
        const float z = 2.0f * v - 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vec3(ring * std::cos(around), z, ring * std::sin(around));
        // The cube root spreads particles evenly through the volume: an eighth of them, w below
        // 0.125, lie within half the radius.
        return direction * (radius * std::cbrt(w));
    }
    if (shape == "box") {
        return (Vec3(u, v, w) - 0.5f) * boxSize;
    }
    if (shape == "cone") {
        const float tilt = glm::radians(coneAngle) * std::sqrt(w);
        direction =
            Vec3(std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around));
        // The square root fills the disc evenly: v of 0.25 gives half the radius, which holds a
        // quarter of the area. Using the same angle as the tilt makes particles lean away from the
        // axis.
        const float out = radius * std::sqrt(v);
        return Vec3(out * std::cos(around), 0.0f, out * std::sin(around));
    }
    return Vec3(0.0f);
}

void ParticleSystem::bear(std::uint64_t number, float birth, const glm::mat4& emitter) {
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    Vec3 direction;
    const Vec3 offset = spawnOffset(number, direction);
    // A w of 0 leaves the emitter's position out, and normalizing keeps its scale out of the
    // speed. A zero scale leaves nothing to normalize, so the unturned direction is used.
    const Vec3 heading = glm::length(Vec3(emitter * glm::vec4(direction, 0.0f))) > 0.0f
                             ? glm::normalize(Vec3(emitter * glm::vec4(direction, 0.0f)))
                             : direction;
    Particle p;
    p.origin = Vec3(emitter * glm::vec4(offset, 1.0f));
    p.velocity = heading * randomIn(number, 4, startSpeed);
    p.birth = birth;
    // Kept above zero because sprites divides age by it.
    p.lifetime = std::max(randomIn(number, 5, lifetime), 1e-3f);
    p.size = randomIn(number, 6, startSize);
    const std::size_t pick =
        colors.empty()
            ? 0
            : std::min(static_cast<std::size_t>(random01(number, 7) * static_cast<float>(colors.size())),
                       colors.size() - 1);
    p.color = colors.empty() ? Vec4(1.0f) : colors[pick];
    p.phase = glm::two_pi<float>() * random01(number, 8);
    particles_.push_back(p);
}

// Births since last asked, oldest first; those that would be dead by now are skipped unmade.
void ParticleSystem::catchUp() {
    const float now = time_;
    // Nothing born longer ago than the longest lifetime can still live: at time 10 with lifetimes
    // up to 2, births before 8 are skipped.
    const float from = std::max(bornUntil_, now - lifetime.y);
    // The mark moves even while births are stopped, so the stretch covered here is not filled
    // later.
    bornUntil_ = now;
    if (emitting && from < now) {
        bearBetween(from, now);
    }
    // Comes after the births, since one just made may already be over: born 1.5 seconds ago with a
    // lifetime of 1.
    std::erase_if(particles_, [now](const Particle& p) { return now - p.birth >= p.lifetime; });
}

void ParticleSystem::bearBetween(float from, float now) {
    const glm::mat4 emitter = emitterMatrix();
    const float end = looping ? now : std::min(now, duration);
    if (rate > 0.0f && from < end) {
        // Birth n falls at n / rate, which lets a call carry on where the last one ended: at rate
        // 10, the stretch from 0.25 to 0.5 makes births 3 and 4, and the next call starts at 5.
        const auto first = static_cast<std::uint64_t>(std::ceil(from * rate));
        for (std::uint64_t n = first; static_cast<float>(n) / rate < end; ++n) {
            bear(n, static_cast<float>(n) / rate, emitter);
        }
    }
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        const float at = bursts[b].x;
        const int count = static_cast<int>(bursts[b].y);
        // With at 1, duration 5, from 5.5 and now 6.5, the first and last cycle are both 1, born
        // at 6. Before the first burst the floor is negative and the loop does not run.
        const int lastCycle =
            looping && duration > 0.0f ? static_cast<int>(std::floor((now - at) / duration)) : 0;
        const int firstCycle =
            looping && duration > 0.0f ? std::max(0, static_cast<int>(std::ceil((from - at) / duration))) : 0;
        for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
            const float birth = at + static_cast<float>(cycle) * duration;
            if (birth < from || birth >= now || (!looping && birth >= duration)) {
                continue;
            }
            for (int j = 0; j < count; ++j) {
                // Burst, cycle and index take separate bit ranges, so numbers stay distinct while
                // count and cycle are below 2 to the 20th.
                const std::uint64_t number = kBurstNumbers + (static_cast<std::uint64_t>(b) << 40) +
                                             (static_cast<std::uint64_t>(cycle) << 20) +
                                             static_cast<std::uint64_t>(j);
                bear(number, birth, emitter);
            }
        }
    }
}

std::size_t ParticleSystem::living() {
    catchUp();
    return particles_.size();
}

std::vector<ParticleSprite> ParticleSystem::sprites() {
    catchUp();
    std::vector<ParticleSprite> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const float age = time_ - p.birth;
        const float share = age / p.lifetime;
        Vec3 position = p.origin + p.velocity * age + 0.5f * gravity * age * age;
        if (sway != 0.0f) {
            position += sway * Vec3(std::sin(1.3f * age + p.phase), 0.0f, std::cos(0.9f * age + p.phase));
        }
        const float alpha = smoothFade(share, fade.x) * smoothFade(1.0f - share, fade.y);
        out.push_back({position, p.size * glm::mix(sizeOverLife.x, sizeOverLife.y, share),
                       Vec4(Vec3(p.color), p.color.a * alpha)});
    }
    return out;
}

} // namespace engine
