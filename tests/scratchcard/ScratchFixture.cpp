#include "tests/scratchcard/ScratchFixture.h"

#include <ctime>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/ScratchCardLayer.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"

using namespace engine;

void ScratchFixture::SetUp() {
    GameFixture::SetUp();
    std::tm noon{};
    noon.tm_year = kToday / 10000 - 1900;
    noon.tm_mon = kToday / 100 % 100 - 1;
    noon.tm_mday = kToday % 100;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    Clock::pin(std::mktime(&noon));
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "sound/bgm", "sound/se"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    for (const char* sheet : {"parts1.plist", "parts2.plist", "ending1.plist"})
        frames->addSpriteFramesWithFile(sheet);
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);  // no club refresh in the room
    store()->setIntegerForKey("last_scratch_day", kYesterday);
}

void ScratchFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

ScratchCardLayer* ScratchFixture::runCard() {
    ScratchCardLayer* card = ScratchCardLayer::create();
    EXPECT_NE(card, nullptr);
    if (!card) return nullptr;
    const Size win = Director::getInstance()->getWinSize();
    card->setPosition(win.width / 2, win.height / 2);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->addChild(card);
    harness->run(scene);
    return card;
}

ScratchLayer* ScratchFixture::area(ScratchCardLayer* card, int tag) const {
    Node* image = card->getChildByTag(ScratchCardLayer::kCardTag);
    return image ? dynamic_cast<ScratchLayer*>(image->getChildByTag(tag)) : nullptr;
}

void ScratchFixture::begin(ScratchLayer* area) {
    const Vec2 centre = testing_support::Harness::worldCenter(area);
    harness->touchDown(centre);
    harness->touchMove(centre + Vec2(1, 0));
    harness->touchUp(centre + Vec2(1, 0));
}

void ScratchFixture::scratchFully(ScratchLayer* area) {
    const Size s = area->getContentSize();
    const Vec2 centre = testing_support::Harness::worldCenter(area);
    const Vec2 half{s.width / 2 - 2, s.height / 2 - 2};  // corner to corner, inside the mark
    harness->drag(centre - half, centre + half, 0.3f);
}

int ScratchFixture::markShown(ScratchLayer* area) {
    auto* mark = static_cast<Sprite*>(area->getChildByTag(ScratchLayer::kMarkTag));
    for (int n = 1; n <= 4; ++n) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(
            "scratch_mark" + std::to_string(n) + ".png");
        if (mark && frame && mark->getTextureRect() == frame->getRect() &&
            mark->getTexture() == frame->getTexture())
            return n;
    }
    return 0;
}

std::string ScratchFixture::text(int key) { return Util::getText("scratchtext").get(key); }

std::vector<std::string> ScratchFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    for (Node* child : node->getChildren())
        for (const std::string& t : labelTexts(child)) texts.push_back(t);
    return texts;
}

Node* ScratchFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}
