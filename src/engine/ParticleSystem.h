#pragma once

#include <optional>

#include "engine/Node.h"
#include "engine/Texture.h"

/// A value drawn anew for each particle: mean ± variance.
struct Spread {
    float mean = 0;
    float variance = 0;
};

struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    static constexpr float FOREVER = -1;

    std::string picture;
    Mode mode = Mode::Gravity;
    int maxParticles = 50;
    float duration = FOREVER;  // of the emission, in seconds
    float emissionRate = 0;    // a second; 0 spreads maxParticles over a life, or over a shorter duration
    Spread life{1, 0};
    Spread angle{90, 0};  // degrees anticlockwise from the right
    Vec2 positionVariance{0, 0};
    Spread startSize{16, 0};
    std::optional<Spread> endSize;  // none: as it started
    Spread startSpin;
    Spread endSpin;
    Color startColor{255, 255, 255, 255};
    Color startColorVariance{0, 0, 0, 0};
    Color endColor{255, 255, 255, 0};
    Color endColorVariance{0, 0, 0, 0};
    bool additive = false;
    bool removeWhenFinished = false;

    /// Gravity mode: particles fly off at `angle`.
    Vec2 gravity{0, 0};
    Spread speed;
    Spread radialAcceleration;
    Spread tangentialAcceleration;

    /// Radius mode: particles circle the emitter, starting on the side opposite `angle`.
    Spread startRadius;
    Spread endRadius;
    Spread rotationPerSecond;

    /// Reads an emitter's property list. Nothing, and reported, when the file is missing or damaged.
    static std::optional<ParticleConfig> load(std::string_view plist);
};

/// Emits particles from its position; they move with the node.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleConfig config);
    static std::unique_ptr<ParticleSystem> create(ParticleConfig config);
    /// Emits nothing when the file cannot be read.
    static std::unique_ptr<ParticleSystem> create(std::string_view plist);

    /// Changes hold for the particles still to come, the picture and `additive` apart.
    ParticleConfig& config() { return config_; }
    /// Those in flight live on.
    void restart();
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

protected:
    void update(float dt) override;
    void draw(Painter& painter) override;

private:
    struct Particle {
        float age, life;
        Vec2 position, velocity;
        float radial, tangential;
        float angle, turnRate, startRadius, endRadius;
        float startSize, endSize, startSpin, endSpin;
        Color startColor, endColor;
    };

    void emit(float dt);
    Particle spawn() const;
    void move(Particle& particle, float dt) const;

    ParticleConfig config_;
    SpriteFrame frame_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float elapsed_ = 0;
    float due_ = 0;
};
