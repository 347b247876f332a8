/*
 * Turns a property list or a ready config into a node that simulates and draws short-lived
 * pictures. load() parses the file into a ParticleConfig; update() then moves the particles, drops
 * the expired ones and lets emit() add new ones through spawn(). Random values are drawn once, at
 * spawn, and kept in the particle, so move() and draw() work from fixed values and its age.
 * Updating stops by itself once emission is over and the last particle has gone, and restart()
 * sets it going again.
 */
#include "engine/ParticleSystem.h"

#include <fmt/format.h>

#include "base/Failure.h"
#include "base/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/files/PropertyList.h"
#include "engine/render/Painter.h"
#include "platform/Files.h"

using maths::interpolate;
using maths::radians;

namespace {

constexpr int MOST_PARTICLES = 5000;

float sample(Spread spread) {
    return spread.mean + spread.variance * static_cast<float>(Random::real(-1, 1));
}

// Clamps before the cast, as converting a float outside the byte's range is undefined. A channel
// of 250 with a variance of 20 may draw 262, which becomes 255.
uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

Color sample(Color mean, Color variance) {
    const auto vary = [](float middle, float reach) { return toChannel(sample({middle, reach})); };
    return {vary(mean.r, variance.r), vary(mean.g, variance.g), vary(mean.b, variance.b), vary(mean.a, variance.a)};
}

// emissionRate and removeWhenFinished are not read from the list and keep their defaults, so a
// loaded emitter derives its rate from maxParticles and stays in the tree unless the caller
// changes its config. Throws when no picture is named.
ParticleConfig parse(const PropertyList& list, std::string_view plist) {
    constexpr float BLEND_ONE = 1, RADIUS_EMITTER = 1, SIZE_AS_AT_START = -1;
    const auto number = [&](const std::string& key) { return list[key].number(); };
    const auto spread = [&](const std::string& key) { return Spread{number(key), number(key + "Variance")}; };
    const auto color = [&](const std::string& key) {
        // Channels are listed as fractions: 0.5 becomes 127.5 and is cut to 127.
        const auto channel = [&](const char* name) { return toChannel(number(key + name) * 255); };
        return Color{channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    };
    const std::string& picture = list["textureFileName"].text;
    if (picture.empty()) throw std::runtime_error("it names no picture");
    // A mean of exactly -1 is a marker, not a size: it leaves endSize empty, and spawn() then
    // reuses the size drawn for the start.
    const Spread endSize = spread("finishParticleSize");
    return {
        .picture = besideResource(plist, picture),
        .mode = number("emitterType") == RADIUS_EMITTER ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity,
        .maxParticles = static_cast<int>(number("maxParticles")),
        .duration = list["duration"].text.empty() ? ParticleConfig::FOREVER : number("duration"),
        .life = spread("particleLifespan"),
        .angle = spread("angle"),
        .positionVariance = {number("sourcePositionVariancex"), number("sourcePositionVariancey")},
        .startSize = spread("startParticleSize"),
        .endSize = endSize.mean == SIZE_AS_AT_START ? std::nullopt : std::optional(endSize),
        .startSpin = spread("rotationStart"),
        .endSpin = spread("rotationEnd"),
        .startColor = color("startColor"),
        .startColorVariance = color("startColorVariance"),
        .endColor = color("finishColor"),
        .endColorVariance = color("finishColorVariance"),
        .additive = number("blendFuncDestination") == BLEND_ONE,
        .gravity = {number("gravityx"), number("gravityy")},
        .speed = spread("speed"),
        .radialAcceleration = {number("radialAcceleration"), number("radialAccelVariance")},
        .tangentialAcceleration = {number("tangentialAcceleration"), number("tangentialAccelVariance")},
        .startRadius = spread("maxRadius"),
        .endRadius = spread("minRadius"),
        .rotationPerSecond = spread("rotatePerSecond"),
    };
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::load(std::string_view plist) {
    const auto file = Files::getInstance().find(plist);
    if (!file) {
        Failures::report(Failure::Kind::MissingPicture, fmt::format("missing particle file {}", plist));
        return {};
    }
    // A std::runtime_error, such as parse() throws, becomes a report and an empty result;
    // exceptions of other types pass on to the caller.
    try {
        return parse(PropertyList::load(*file), plist);
    } catch (const std::runtime_error& error) {
        Failures::report(Failure::Kind::DamagedFile, fmt::format("cannot read {}: {}", plist, error.what()));
        return {};
    }
}

// The frame is looked up through config_.picture because the parameter has been moved from by
// then, which relies on config_ being declared before frame_. Picture and additive are taken here
// once.
ParticleSystem::ParticleSystem(ParticleConfig config)
    : config_(std::move(config)), frame_(SpriteFrameCache::getInstance().getPicture(config_.picture)) {
    setAdditive(config_.additive);
    scheduleUpdate();
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(ParticleConfig config) {
    return make<ParticleSystem>(std::move(config));
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(std::string_view plist) {
    // The fallback has no particles and no duration, so the first update() ends its emission and
    // unschedules itself.
    return create(ParticleConfig::load(plist).value_or(ParticleConfig{.maxParticles = 0, .duration = 0}));
}

void ParticleSystem::restart() {
    particles_.clear();
    pictureChanged();
    emitting_ = true;
    elapsed_ = due_ = 0;
    // update() unschedules itself when all is over; without this a finished system would not start
    // again.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Tested before the expired are erased, so the frame in which the last particle goes is still
    // redrawn.
    if (!particles_.empty() || emitting_) pictureChanged();
    for (Particle& particle : particles_) move(particle, dt);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    // Emitting after the erasure refills the freed places in the same frame, and spares new
    // particles this frame's dt.
    if (emitting_) emit(dt);
    if (emitting_ || !particles_.empty()) return;
    unscheduleUpdate();
    if (config_.removeWhenFinished) removeFromParent();
}

void ParticleSystem::emit(float dt) {
    constexpr float SHORTEST_SPREAD = 0.001f;
    const bool endless = config_.duration < 0;
    const int most = std::clamp(config_.maxParticles, 0, MOST_PARTICLES);
    const float spread = endless ? config_.life.mean : std::min(config_.life.mean, config_.duration);
    // 50 particles with a mean life of 2 seconds come at 25 a second, which keeps the count near
    // its limit. With a duration of 0.5 the rate is 100, so that they fit into the emission.
    const float rate = config_.emissionRate > 0 ? config_.emissionRate : most / std::max(spread, SHORTEST_SPREAD);
    due_ += rate * dt;
    for (; due_ >= 1 && getParticleCount() < most; --due_) particles_.push_back(spawn());
    // The fraction carries over: 2.5 due spawns two and leaves 0.5. While the system is full the
    // backlog is cut to 1, so that places freed later do not release a burst.
    due_ = std::min(due_, 1.f);
    elapsed_ += dt;
    if (!endless && elapsed_ >= config_.duration) emitting_ = false;
}

ParticleSystem::Particle ParticleSystem::spawn() const {
    // Keeps age / life from dividing by zero in move() and draw().
    constexpr float SHORTEST_LIFE = 0.001f;
    const float angle = radians(sample(config_.angle));
    const float size = std::max(sample(config_.startSize), 0.f);
    Particle particle{
        .age = 0,
        .life = std::max(sample(config_.life), SHORTEST_LIFE),
        .position = {sample({0, config_.positionVariance.x}), sample({0, config_.positionVariance.y})},
        .velocity = maths::direction(angle) * sample(config_.speed),
        .radial = sample(config_.radialAcceleration),
        .tangential = sample(config_.tangentialAcceleration),
        .angle = angle,
        .turnRate = radians(sample(config_.rotationPerSecond)),
        .startRadius = sample(config_.startRadius),
        .endRadius = sample(config_.endRadius),
        .startSize = size,
        .endSize = config_.endSize ? std::max(sample(*config_.endSize), 0.f) : size,
        .startSpin = sample(config_.startSpin),
        .endSpin = sample(config_.endSpin),
        .startColor = sample(config_.startColor, config_.startColorVariance),
        .endColor = sample(config_.endColor, config_.endColorVariance),
    };
    // In radius mode the position follows from angle and radius, so without this step a new
    // particle would be drawn near the emitter for one frame. In gravity mode a dt of 0 changes
    // nothing.
    move(particle, 0);
    return particle;
}

void ParticleSystem::move(Particle& particle, float dt) const {
    particle.age += dt;
    // Mode and gravity are read from the config at each step, so a change to them also reaches
    // particles in flight.
    if (config_.mode == ParticleConfig::Mode::Radius) {
        particle.angle += particle.turnRate * dt;
        const float radius = interpolate(particle.startRadius, particle.endRadius, particle.age / particle.life);
        particle.position = -maths::direction(particle.angle) * radius;
        return;
    }
    const float distance = particle.position.length();
    // At the emitter itself there is no outward direction; the zero vector avoids a division by
    // zero and leaves gravity alone to act. At (10, 0) outwards is (1, 0) and round is (0, 1), so
    // positive tangential values push anticlockwise.
    const Vec2 outwards = distance > 0 ? particle.position / distance : Vec2();
    const Vec2 round(-outwards.y, outwards.x);
    particle.velocity += (config_.gravity + outwards * particle.radial + round * particle.tangential) * dt;
    particle.position += particle.velocity * dt;
}

void ParticleSystem::draw(Painter& painter) {
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        const float size = interpolate(particle.startSize, particle.endSize, t);
        // Spin is clockwise while directions turn anticlockwise, hence the minus. The axis and its
        // perpendicular form the rotation, and the picture is centred on the particle's position.
        const Vec2 axis = maths::direction(-radians(interpolate(particle.startSpin, particle.endSpin, t)));
        painter.transformed({axis.x, axis.y, -axis.y, axis.x, particle.position.x, particle.position.y}, [&] {
            painter.drawFrame(frame_, {-size / 2, -size / 2, size, size},
                              mixColors(particle.startColor, particle.endColor, t));
        });
    }
}
