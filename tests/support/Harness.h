// Headless test harness: a director with a chosen frame and design size, a temporary
// writable directory, the build's asset root, a virtual clock stepped in 1/60 s frames
// (Clock::microseconds follows it), and touch, drag and back-key input at design
// coordinates or on a found node.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Scene;
class Renderer;
}  // namespace engine

namespace testing_support {

class Harness {
public:
    struct Options {
        engine::Size frameSize{640, 1136};  // pixels
        engine::Size designSize{320, 568};  // design units
        std::string assetRoot;              // empty: the build's asset tree
    };
    static constexpr float kFrameSeconds = 1.0f / 60;

    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const std::string& writableDir() const { return writableDir_; }
    void setRenderer(engine::Renderer* renderer);

    // Runs the scene as the first scene (or replaces the running one) and steps one frame.
    void run(engine::Scene* scene);
    engine::Scene* runningScene() const;
    // Steps whole frames covering the given seconds (at least one frame).
    void advance(float seconds);
    void frames(int count);
    // Steps frames until the predicate holds or the seconds run out; true when it held.
    template <typename Predicate>
    bool advanceUntil(Predicate done, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kFrameSeconds) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // Input in design coordinates; each call steps one frame after queuing.
    void touchDown(engine::Vec2 point, int id = 0);
    void touchMove(engine::Vec2 point, int id = 0);
    void touchUp(engine::Vec2 point, int id = 0);
    // The platform takes the touch back (a call, the system's own gesture).
    void touchCancel(engine::Vec2 point, int id = 0);
    void tap(engine::Vec2 point);
    // Taps the centre of a node's content rectangle (world coordinates).
    void tap(const engine::Node* node);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds);
    void back();

    // Node lookup from the running scene: "3/12" follows child tags; findByName searches
    // the whole tree depth-first.
    engine::Node* findByTagPath(const std::string& path) const;
    engine::Node* findByName(const std::string& name) const;
    static engine::Vec2 worldCenter(const engine::Node* node);

private:
    std::string writableDir_;  // removed in the destructor
};

}  // namespace testing_support
