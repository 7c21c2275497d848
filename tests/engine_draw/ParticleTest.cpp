// Particle systems on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

// The tests share one small valid configuration and change single keys of it. Time moves only
// through harness_->advance(), so particle counts and lifetimes can be worked out from the numbers
// in burst().
class ParticleTest : public DrawTest {
protected:
    // 20 particles a second for 0.5 s makes about 10, well under the cap of 50. Each lives 0.3 s,
    // so the last one is gone by about 0.8 s.
    static ValueMap burst() {
        return ValueMap{{"duration", Value(0.5)},      {"emissionRate", Value(20.0)}, {"maxParticles", Value(50)},
                        {"life", Value(0.3)},          {"speed", Value(30.0)},         {"angleVariance", Value(180.0)},
                        {"startSize", Value(6.0)},     {"endSize", Value(2.0)},        {"gravityY", Value(-50.0)},
                        {"sourcePositionVarianceX", Value(5.0)}};
    }
};

TEST_F(ParticleTest, NonFiniteNumbersRefuseTheFile) {
    // One key at a time is replaced in a valid configuration, so a refusal can only come from that
    // key. 1e300 is finite as a double but far beyond the range of a float, so it has to be
    // refused along with nan and inf.
    for (const auto& [key, value] : std::vector<std::pair<std::string, Value>>{
             {"maxParticles", Value("nan")}, {"life", Value("inf")}, {"speed", Value(1e300)}}) {
        ValueMap config = burst();
        config[key] = value;
        EXPECT_EQ(ParticleSystem::createWithValueMap(config), nullptr) << key;
    }
    // The same rule through the file path: life is valid here, and maxParticles arrives as plist
    // text.
    const std::string path = harness_->writableDir() + "nan.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        "<plist><dict><key>maxParticles</key><real>nan</real><key>life</key><real>1</real></dict></plist>",
        path));
    EXPECT_EQ(ParticleSystem::create(path), nullptr);
}

TEST_F(ParticleTest, RemovesItselfAfterItsDurationAndLastParticle) {
    Scene* scene = runScene();
    ParticleSystem* sparks = ParticleSystem::createWithValueMap(burst());
    ASSERT_NE(sparks, nullptr);
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(32, 32);
    scene->addChild(sparks);
    // The width is twice the horizontal source variance, 2 * 5 = 10; no vertical variance is set,
    // so the height is 0.
    EXPECT_EQ(sparks->getContentSize(), Size(10, 0));
    harness_->advance(0.25f);
    EXPECT_TRUE(sparks->isActive());
    // After 0.25 s about 5 particles are out, and none has reached its 0.3 s life yet.
    EXPECT_GT(sparks->getParticleCount(), 2u);
    drawFrame();
    EXPECT_GT(renderer_->getDrawCallCount(), 2);
    // Now at 0.55 s, past the 0.5 s duration, but particles born near the end live until about 0.8
    // s.
    harness_->advance(0.3f);
    EXPECT_FALSE(sparks->isActive());
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // particles still playing out
    // At 0.95 s the last particle is gone and the system has left the scene. From here on only the
    // scene is asked, since sparks may no longer exist.
    harness_->advance(0.4f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the background is left
}

TEST_F(ParticleTest, StopEndsEmissionAndHiddenSystemsKeepRunning) {
    Scene* scene = runScene();
    ValueMap forever = burst();
    // A negative duration means no end: emission goes on until stopSystem().
    forever["duration"] = Value(-1.0);
    ParticleSystem* a = ParticleSystem::createWithValueMap(forever);
    ParticleSystem* b = ParticleSystem::createWithValueMap(forever);
    scene->addChild(a);
    scene->addChild(b);
    b->setVisible(false);
    harness_->advance(0.2f);
    EXPECT_EQ(a->getParticleCount(), b->getParticleCount());  // same seed, same run
    a->stopSystem();
    // Longer than the 0.3 s life, so the particles already out when emission stopped have all
    // died.
    harness_->advance(0.5f);
    EXPECT_EQ(a->getParticleCount(), 0u);
    EXPECT_EQ(a->getParent(), scene);  // no auto-remove asked
    EXPECT_GT(b->getParticleCount(), 0u);

    ValueMap lifeless = burst();
    lifeless["life"] = Value(0.0);
    EXPECT_EQ(ParticleSystem::createWithValueMap(lifeless), nullptr);
    EXPECT_EQ(ParticleSystem::create("no_such_particle.plist"), nullptr);
    EXPECT_NE(ParticleSystem::create("demo_sparkle.plist"), nullptr);
}

}  // namespace
}  // namespace draw_test
