/*
 * Emits, moves and draws particles described by a value map. initWithValueMap checks the settings
 * and schedules update, which turns the emission rate into emitOne calls, then ages and moves the
 * live particles. Each particle stores its start values and the change over its life, so draw can
 * work out size and colour from its age alone. Emission and ageing are separate steps: after
 * stopSystem the live particles still play out, and only then can the node remove itself.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistNumbers.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr size_t kParticleLimit = 10000;  // cap on maxParticles from a file

}  // namespace

ParticleSystem::ParticleSystem() { anchorPoint_ = {0.5f, 0.5f}; }

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        log("particles: %s not found", plist.c_str());
        return nullptr;
    }
    const ValueMap config = files->getValueMapFromFile(path);
    if (config.empty()) {
        log("particles: %s cannot be read", plist.c_str());
        return nullptr;
    }
    return createWithValueMap(config);
}

ParticleSystem* ParticleSystem::createWithValueMap(const ValueMap& config) {
    return createAndInit<ParticleSystem>([&](ParticleSystem& p) { return p.initWithValueMap(config); });
}

bool ParticleSystem::initWithValueMap(const ValueMap& c) {
    PlistNumbers n(c);
    duration_ = n.get("duration", kForever);
    emissionRate_ = std::max(0.0f, n.get("emissionRate", emissionRate_));
    // Clamped as a float before the cast, because converting a negative float to size_t is
    // undefined. 25000 becomes 10000, and -5 becomes 0, which is refused below.
    maxParticles_ = size_t(std::clamp(n.get("maxParticles", float(maxParticles_)), 0.0f, float(kParticleLimit)));
    life_ = std::max(0.0f, n.get("life", life_));
    lifeVar_ = n.get("lifeVariance");
    speed_ = n.get("speed");
    speedVar_ = n.get("speedVariance");
    angle_ = n.get("angle", 90);
    angleVar_ = n.get("angleVariance");
    gravity_ = {n.get("gravityX"), n.get("gravityY")};
    startSize_ = std::max(0.0f, n.get("startSize", startSize_));
    startSizeVar_ = n.get("startSizeVariance");
    endSize_ = n.get("endSize", -1);
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int k = 0; k < 4; ++k) {
        startColor_[k] = std::clamp(n.get((std::string("startColor") + channels[k]).c_str(), startColor_[k]), 0.0f, 1.0f);
        endColor_[k] = std::clamp(n.get((std::string("endColor") + channels[k]).c_str(), endColor_[k]), 0.0f, 1.0f);
    }
    positionVar_ = {n.get("sourcePositionVarianceX"), n.get("sourcePositionVarianceY")};
    blend_ = n.get("blendAdditive") != 0 ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // One check after the reads covers them together; on failure the fields have already been
    // overwritten, so the object should not be used.
    if (!n.ok()) {
        log("particles: \"%s\" is not a finite number", n.badKey().c_str());
        return false;
    }
    if (maxParticles_ == 0 || life_ <= 0) {
        log("particles: nothing to emit (maxParticles or life is 0)");
        return false;
    }
    auto tex = c.find("textureFileName");
    Texture* texture = nullptr;
    if (tex != c.end() && !tex->second.asString().empty()) {
        texture = TextureCache::getInstance()->addImage(tex->second.asString());
        if (!texture) log("particles: texture %s missing, drawing squares", tex->second.asString().c_str());
    }
    setTexture(texture);
    // The box spans the emission area: variances of 30 and 10 give 60 by 20, and emitOne scatters
    // around its centre.
    setContentSize({positionVar_.x * 2, positionVar_.y * 2});
    particles_.reserve(maxParticles_);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture* texture) {
    // Null selects the white texture, so draw has a texture to read after a successful init.
    texture_ = texture ? texture : Texture::getWhiteTexture();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitDebt_ = 0;
}

// The random generator is not reseeded, so a second run differs from the first unless
// setRandomSeed is called.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
}

float ParticleSystem::spread(float variance) {
    // Zero variance uses no random number, so giving a setting a variance also shifts the numbers
    // the later ones receive for the same seed.
    if (variance == 0) return 0;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return variance * unit(random_);
}

void ParticleSystem::emitOne() {
    Particle p;
    p.position = {contentSize_.width / 2 + spread(positionVar_.x), contentSize_.height / 2 + spread(positionVar_.y)};
    const float angle = (angle_ + spread(angleVar_)) * kDegreesToRadians;
    const float speed = speed_ + spread(speedVar_);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // A large variance could make the life zero or negative; the floor also keeps draw from
    // dividing by zero.
    p.lifetime = p.life = std::max(0.01f, life_ + spread(lifeVar_));
    p.startSize = std::max(0.0f, startSize_ + spread(startSizeVar_));
    // A negative end size means the particle keeps its own start size, variance included.
    p.endSize = endSize_ < 0 ? p.startSize : endSize_;
    for (int k = 0; k < 4; ++k) {
        p.color[k] = startColor_[k];
        p.colorDelta[k] = endColor_[k] - startColor_[k];
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        // Fractions carry over between frames. At 10 per second and a step of 0.25 the debt is
        // 2.5: two particles are emitted and 0.5 stays for the next update.
        emitDebt_ += emissionRate_ * dt;
        while (emitDebt_ >= 1 && particles_.size() < maxParticles_) {
            emitOne();
            emitDebt_ -= 1;
        }
        // While the system is full the debt would keep growing and come out as a burst once
        // particles die, so at most one is kept owing.
        if (particles_.size() >= maxParticles_) emitDebt_ = std::min(emitDebt_, 1.0f);
        // Tested after emission, so even a duration of 0 gets one update's worth of particles.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put so the moved particle is handled next.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes first and the new value moves the particle. From rest, with gravity
        // -100 and a step of 0.1, velocity becomes -10 and the position moves by -1.
        p.velocity = p.velocity + gravity_ * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    // Also applies after a manual stopSystem. The parent test skips a system that is not attached
    // to anything.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        retain();  // alive until the frame's pool drain, past this call
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& own) {
    if (particles_.empty() || own.opacity == 0) return;
    TexturedQuad q;
    q.texture = texture_.get();
    q.source = texture_->isWhite() ? Rect(1, 1, 1, 1)
                                   : Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    for (const Particle& p : particles_) {
        // Runs from 0 at birth towards 1. With 0.5 of 2 seconds left the age is 0.75, so a size
        // going from 8 to 0 is now 2.
        const float age = 1 - p.life / p.lifetime;
        const float size = p.startSize + (p.endSize - p.startSize) * age;
        if (size <= 0) continue;
        Color4B c;
        uint8_t* channels[4] = {&c.r, &c.g, &c.b, &c.a};
        const uint8_t node[4] = {own.color.r, own.color.g, own.color.b, own.opacity};
        // The clamped colour is scaled by the node's own colour and opacity, and adding 0.5 rounds
        // to nearest: 0.5 on a node value of 255 gives 128.
        for (int k = 0; k < 4; ++k)
            *channels[k] = uint8_t(std::clamp(p.color[k] + p.colorDelta[k] * age, 0.0f, 1.0f) * node[k] + 0.5f);
        if (c.a == 0) continue;
        // Shifted by half the size so the square is centred on the particle's position.
        q.quad = {p.position.x - size / 2, p.position.y - size / 2, size, size};
        renderer.drawTexture(q, own.transform, c, blend_);
    }
}

}  // namespace engine
