// What the casino table benchmarks share: the headless set-up at 640 x 1136 with the
// headless renderer, every sheet of the table cached and a registered player at level 3
// past the casino's tutorials; a median and the menu items under a node in drawing order.
// Header only: each benchmark is its own program.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bench/HeadlessFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace TableBench {

// Null (reported under the benchmark's name) when no renderer could be made.
inline std::unique_ptr<engine::SDLRenderer> start(testing_support::Harness& harness,
                                                  const char* name) {
    auto renderer = HeadlessFrame::startRenderer(name);
    if (!renderer) return nullptr;
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "moc", "sound/bgm", "sound/se", "particle"});
    for (const char* sheet :
         {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "blackjack1.plist",
          "ending1.plist", "kyaba_parts1.plist", "items1.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    harness.setRenderer(renderer.get());
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(3);
    Util::setKyabaYesterdayNo1(1, 3, 1000, Util::getDateInteger(-1), 1);
    for (const char* tutorial : {"tutorial2", "tutorial10", "tutorial18", "tutorial37"})
        Util::setUserDefaultInt(tutorial, 1);
    return renderer;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The menu items under a node, in drawing order.
inline std::vector<engine::MenuItem*> menuItems(engine::Node* node) {
    std::vector<engine::MenuItem*> found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        n->sortChildren();
        if (auto* item = dynamic_cast<engine::MenuItem*>(n)) found.push_back(item);
        for (engine::Node* child : n->getChildren()) walk(child);
    };
    if (node) walk(node);
    return found;
}

}  // namespace TableBench
