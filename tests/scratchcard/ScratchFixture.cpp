/*
 * Puts a playable card into a running scene and drives it with simulated touches. A test calls
 * runCard() first, looks up areas by tag and passes them to begin() or scratchFully(), which aim
 * at the area's world centre. The outcome is then read back from the nodes themselves: marks,
 * texts and buttons. The running scene owns those nodes, so the pointers handed out are borrowed.
 */
#include "tests/scratchcard/ScratchFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "room/ScratchCardLayer.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"

using namespace engine;

void ScratchFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"parts1.plist", "parts2.plist", "ending1.plist"});
    store()->setIntegerForKey("last_scratch_day", kYesterday);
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

// Null on a used card, which has no card image to hold areas.
ScratchLayer* ScratchFixture::area(ScratchCardLayer* card, int tag) const {
    Node* image = card->getChildByTag(ScratchCardLayer::kCardTag);
    return image ? dynamic_cast<ScratchLayer*>(image->getChildByTag(tag)) : nullptr;
}

// A touch alone scratches nothing, so one point of movement is added. The stroke box stays one
// brush square, short of fully scratched.
void ScratchFixture::begin(ScratchLayer* area) {
    const Vec2 centre = testing_support::Harness::worldCenter(area);
    harness->touchDown(centre);
    harness->touchMove(centre + Vec2(1, 0));
    harness->touchUp(centre + Vec2(1, 0));
}

// On an area of 100 x 60 points half is (48, 28), so the brush centres span up to 96 x 56, where
// 90 x 42 is enough to finish it.
void ScratchFixture::scratchFully(ScratchLayer* area) {
    const Size s = area->getContentSize();
    const Vec2 centre = testing_support::Harness::worldCenter(area);
    const Vec2 half{s.width / 2 - 2, s.height / 2 - 2};  // corner to corner, inside the mark
    harness->drag(centre - half, centre + half, 0.3f);
}

// Rectangle and texture are both compared, because frames on different sheets can have equal
// rectangles. Returns 0 when none of the four marks matches.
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

std::string ScratchFixture::text(int key) {
    return Util::getText("scratchtext").get(key);
}

Node* ScratchFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

Node* ScratchFixture::okButton(Node* node) {
    const auto items = menuItems(node);
    return items.empty() ? nullptr : items.front();
}
