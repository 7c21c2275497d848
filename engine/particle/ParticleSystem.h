// A point emitter read from our particle plist subset: duration (seconds, -1 forever),
// emissionRate (per second), maxParticles, life and lifeVariance (seconds), speed and
// speedVariance (design units per second), angle and angleVariance (degrees, 90 is up),
// gravityX/gravityY, startSize/startSizeVariance/endSize (design units, endSize -1 keeps
// the start size), start/end colour (startColorRed..Alpha, endColorRed..Alpha, 0..1),
// sourcePositionVarianceX/Y, textureFileName, blendAdditive. Particles live in the node's
// space around the centre of its content box, so it moves and hides like any node.
// Randomness comes from its own seeded generator.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr uint32_t kDefaultSeed = 20240601u;
    static constexpr float kForever = -1;

    ParticleSystem();
    // Null when the file cannot be read or names nothing to emit.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithValueMap(const ValueMap& config);
    bool initWithValueMap(const ValueMap& config);

    // Stops emitting; live particles play out.
    void stopSystem();
    // Starts over: clears particles and emits again from time 0.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& own) override;

private:
    struct Particle {
        Vec2 position;          // node space
        Vec2 velocity;          // design units per second
        float life = 0;         // seconds left
        float lifetime = 0;     // seconds in all
        float startSize = 0;    // design units
        float endSize = 0;      // design units
        float color[4] = {};    // start RGBA, 0..1
        float colorDelta[4] = {};  // end minus start
    };
    float spread(float variance);
    void emitOne();

    std::vector<Particle> particles_;
    std::mt19937 random_{kDefaultSeed};
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    float duration_ = kForever;    // seconds of emission
    float elapsed_ = 0;            // seconds since start
    float emissionRate_ = 10;      // particles per second
    float emitDebt_ = 0;           // particles owed to the rate
    size_t maxParticles_ = 100;
    float life_ = 1, lifeVar_ = 0;           // seconds
    float speed_ = 0, speedVar_ = 0;         // design units per second
    float angle_ = 90, angleVar_ = 0;        // degrees
    Vec2 gravity_;                           // design units per second squared
    float startSize_ = 8, startSizeVar_ = 0, endSize_ = -1;  // design units
    float startColor_[4] = {1, 1, 1, 1};
    float endColor_[4] = {1, 1, 1, 0};
    Vec2 positionVar_;                       // design units
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
