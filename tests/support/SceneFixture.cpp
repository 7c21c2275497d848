/*
 * Puts a registered player on a fixed date with an empty frame cache and recorded sound, then
 * offers helpers that read the node tree and the records. Registration's own traffic is waited out
 * before the Java records are cleared, so command counts start with the test. Sound records are
 * not cleared.
 */
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"

using namespace engine;

void SceneFixture::SetUp() {
    GameFixture::SetUp();
    pinNoon(kToday);
    // An empty list still sets the scale and search order and empties the cache; suites add their
    // sheets through loadSheets.
    useSheets({});
    audio = recordAudio();
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    // Yesterday's club data is current, so no refresh is asked for.
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    java->clearRecords();
}

void SceneFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

void SceneFixture::loadSheets(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

std::vector<MenuItem*> SceneFixture::menuItems(Node* node) {
    std::vector<MenuItem*> items;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
        // The walk goes on below a menu item too, so nested items are listed after the one that
        // holds them. A null root gives an empty list.
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return items;
}

std::vector<std::string> SceneFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    // Texts come out parent first, then child by child, including labels placed inside other
    // labels.
    for (Node* child : node->getChildren())
        for (const std::string& t : labelTexts(child)) texts.push_back(t);
    return texts;
}

size_t SceneFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t SceneFixture::commandCount(const std::string& word) const {
    // Whole words are compared here, unlike the partial match in effects.
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}
