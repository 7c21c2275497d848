/*
 * Runs a chain of pictures and a chain of text lines side by side on a black layer, each taking
 * its entries from the front of its own array. showNextImage arranges its own next call through
 * actions, while a schedule keeps calling showNextMessage. The time per picture is derived from
 * the number of lines, so init fills both arrays before it starts either chain. The last line
 * unlocks the touches, and from then on a tap pops the scene.
 */
#include "story/StaffRollScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "story/StoryParts.h"
#include "ui/Fonts.h"

using namespace engine;

namespace {

const std::vector<std::string> kPictures = {"omake5_1.jpg", "omake5_2.jpg", "omake5_3.jpg", "omake5_4.jpg",
                                            "omake5_5.jpg"};
// Role, line break, name; the last line stands alone.
const std::vector<std::string> kLines = {
    "Ultra Desinger\n沢渡 ミナト",    "MAX Desinger\n柚木 ハルカ",
    "Movie Professional\n灰原 ソウタ", "Hyper Media Creater\n真鍋 ツムギ",
    "Stylish System Engineer\n葛西 レン", "Film Location\n月見坂商店街 ひばり湖公園",
    "OYAJI\n？？？",                   "END"};

}  // namespace

Scene* StaffRollScene::createScene() {
    return Scene::createWithChild(create());
}

StaffRollScene* StaffRollScene::create() {
    return createAndInit<StaffRollScene>();
}

bool StaffRollScene::init() {
    if (!ColorLayer::initWithColor(Color4B{0, 0, 0, 255})) return false;
    m_is_touch_enable = false;
    // The bonus episode fades its music out before the credits, so the stored volume is set again
    // before the new music starts.
    Audio::getInstance()->setMusicVolume(KeyValueStore::getInstance()->getFloatForKey("current_bgm_vol", 0));
    m_image_array = kPictures;
    m_message_array = kLines;
    StoryParts::stopMusic();
    Util::setBackgroundMusic(kMusic);
    AppPlatform::hideBannerAd();

    TouchListener* listener = TouchListener::create();
    // Claims the touch even while leaving is locked, because the end of a touch is reported only
    // to a listener that claimed its start. leave decides whether it counts.
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { leave(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    const Size s = getContentSize();
    // The first picture is only read here, not taken off the array; showNextImage takes it and
    // starts its time. If the sprite cannot be made, the picture chain ends at once and the lines
    // still run.
    if (Sprite* picture = Sprite::create(m_image_array.front())) {
        picture->setPosition(s.width / 2, s.height / 2);
        addChild(picture, kPictureZ, kPictureTag);
    }
    schedule([this](float dt) { showNextMessage(dt); }, "credit_lines", kLineInterval);
    // Shares the running time of the lines equally among the pictures: with 8 lines and 5
    // pictures, each gets a fifth of (8 - kLinesHeldBack) * kSecondsPerLine. It has to be set
    // before showNextImage, which uses it for its delay.
    m_image_delay = float((double(m_message_array.size()) - kLinesHeldBack) * double(kSecondsPerLine) /
                          double(m_image_array.size()));
    showNextImage();
    return true;
}

void StaffRollScene::showNextImage() {
    auto* picture = dynamic_cast<Sprite*>(getChildByTag(kPictureTag));
    if (!picture) return;
    // Reached one call after the last picture: the sprite goes, only black stays behind the lines,
    // and no further call is arranged.
    if (m_image_array.empty()) {
        picture->removeFromParentAndCleanup(true);
        return;
    }
    const std::string next = m_image_array.front();
    m_image_array.erase(m_image_array.begin());
    Util::replaceSpriteImage(picture, next);
    // The next picture is decoded while this one shows, so its change costs no frame.
    if (!m_image_array.empty()) TextureCache::getInstance()->preloadImage(m_image_array.front());
    picture->runAction(Sequence::create(DelayTime::create(m_image_delay), CallFunc::create([this] {
                                            StoryParts::fadeThroughBlack(this, kBlockerZ, kChangeFade,
                                                                         kChangeWait, [this] { showNextImage(); },
                                                                         kChangeFade);
                                        })));
}

void StaffRollScene::showNextMessage(float) {
    // The schedule is not cancelled after the last line, so its later calls end here.
    if (m_message_array.empty()) return;
    const std::string text = m_message_array.front();
    m_message_array.erase(m_message_array.begin());
    // Asked after the line was taken off, so it is true just for the final entry, which gets the
    // larger role of ending the show.
    const bool last = m_message_array.empty();
    Label* label = Label::createWithTTF(text, Fonts::kGame, last ? kEndFont : kLineFont, Size(),
                                        TextHAlignment::CENTER);
    if (!label) return;
    label->setTextColor(Color4B{255, 255, 255, 255});
    const Size s = getContentSize();
    label->setPosition(s.width / 2, 0);
    addChild(label, kLineZ);
    if (!last) {
        label->runAction(Sequence::create(
            MoveTo::create(kLineRiseSeconds, Vec2(s.width / 2, s.height + label->getContentSize().height)),
            RemoveSelf::create()));
        return;
    }
    // The last line stops in the middle and stays. Touches are unlocked only after one more
    // picture time.
    label->runAction(Sequence::create(MoveTo::create(kEndArriveSeconds, Vec2(s.width / 2, s.height / 2)),
                                      CallFunc::create([] {
                                          if (Util::isSE()) Audio::getInstance()->playEffect("dora.mp3");
                                      }),
                                      DelayTime::create(m_image_delay),
                                      CallFunc::create([this] { m_is_touch_enable = true; })));
}

void StaffRollScene::leave() {
    // left_ stops a second tap from popping the scene underneath as well.
    if (!m_is_touch_enable || left_) return;
    left_ = true;
    Util::setBackgroundMusic("home.mp3");
    AppPlatform::showBannerAd();
    Director::getInstance()->popScene();
}
