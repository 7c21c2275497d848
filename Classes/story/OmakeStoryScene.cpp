/*
 * Plays the bonus episode as a queue of steps. init loads the queue, and showNextMessage takes the
 * front step, applies its picture, music, sound and line, and schedules its own next call; once
 * the queue is empty that call leads to the credits. The waits and the music fade are actions on
 * this layer, so stopping its actions ends them all. The scene holds one reference to each queued
 * step and gives it up when the step is played or the scene is destroyed.
 */
#include "story/OmakeStoryScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "platform/AppPlatform.h"
#include "state/OmakeStoryData.h"
#include "state/Util.h"
#include "story/StaffRollScene.h"
#include "story/StoryParts.h"
#include "ui/BarParts.h"
#include "ui/SwallowingListener.h"

using namespace engine;

OmakeStoryScene::~OmakeStoryScene() {
    // Only steps not yet played are left here, as showNextMessage removes a step from the array
    // before releasing it.
    for (OmakeStoryData* step : m_story_data_array) step->release();
}

Scene* OmakeStoryScene::createScene() {
    return Scene::createWithChild(create());
}

OmakeStoryScene* OmakeStoryScene::create() {
    return createAndInit<OmakeStoryScene>();
}

bool OmakeStoryScene::init() {
    if (!ColorLayer::initWithColor(Color4B{0, 0, 0, 255})) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    // Saved before playback, because the fade during the last step lowers the volume.
    store->setFloatForKey("current_bgm_vol", Audio::getInstance()->getMusicVolume());
    store->flush();
    StoryParts::stopMusic();
    m_image_name.clear();
    AppPlatform::hideBannerAd();
    m_story_data_array = Util::getOmakeStoryDataArray();
    SwallowingListener::attach(this);

    const Size s = getContentSize();
    if (!m_story_data_array.empty()) {
        // The name is kept even if the picture cannot be created: the steps then still play over
        // black, whereas an empty name would lead straight to the credits.
        m_image_name = m_story_data_array.front()->getImageName();
        if (Sprite* picture = Sprite::create(m_image_name)) {
            picture->setPosition(s.width / 2, s.height / 2);
            addChild(picture, kPictureZ, kPictureTag);
        }
    } else {
        log("the bonus episode has no steps");
    }
    Node* box = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    if (!box) box = BarParts::frameOrEmpty("ending_pop.png");
    const Size frame = box->getContentSize();
    // Half the height of the frame picture: a frame 200 high gives a box 100 high, placed at y
    // 100. It stays hidden until the first line is due.
    box->setContentSize({frame.width, frame.height / 2});
    box->setPosition(s.width / 2, box->getContentSize().height);
    box->setVisible(false);
    addChild(box, kBoxZ, kBoxTag);
    if (!m_story_data_array.empty()) showNextMessage();
    AppPlatform::sendTrackingEvent("tracking_event_id_show_omake");
    return true;
}

void OmakeStoryScene::onEnterTransitionDidFinish() {
    ColorLayer::onEnterTransitionDidFinish();
    // Nothing to show: straight to the credits.
    if (m_image_name.empty()) toCredits();
}

void OmakeStoryScene::toCredits() {
    // Both the end of the transition and an empty queue lead here; the flag lets only the first
    // call replace the scene.
    if (leaving_) return;
    leaving_ = true;
    // The music fade stops here: the credits set the volume back as they are built.
    stopAllActions();
    if (Scene* credits = StaffRollScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kCreditsFade, credits));
}

void OmakeStoryScene::showNextMessage() {
    Node* box = getChildByTag(kBoxTag);
    if (!box) return;
    if (m_story_data_array.empty()) {
        toCredits();
        return;
    }
    OmakeStoryData* step = m_story_data_array.front();
    // The fields are copied out first because the step is released below, while the delayed
    // callbacks still need the message and the effect.
    const int effect = step->getEffect();
    const float nextTime = step->getNextTime();
    const std::string message = step->getMessage();
    const std::string se = step->getSE();
    // A new picture hides the box until its own line is due; with the same picture the box stays
    // and only the line changes.
    if (changeSceneImage(step->getImageName())) box->setVisible(false);
    box->removeChildByTag(kLineTag);
    const std::string bgm = step->getBGM();
    m_story_data_array.erase(m_story_data_array.begin());
    step->release();
    if (m_story_data_array.empty()) {
        // This was the last step, so the music starts to fade while the step is still showing.
        fadeOutBackgroundMusic();
    } else if (const std::string next = m_story_data_array.front()->getImageName(); next != m_image_name) {
        // Decoded while this step runs, so the change costs the frame loop nothing.
        TextureCache::getInstance()->preloadImage(next);
    }
    // Naming the current piece again lets it play on without a restart; an empty name stops the
    // music.
    Util::setBackgroundMusic(bgm);
    if (!se.empty() && Util::isSE()) Audio::getInstance()->playEffect(se);
    if (!message.empty()) {
        runAction(Sequence::create(DelayTime::create(kLineDelay), CallFunc::create([this, message] {
                                       Node* box = getChildByTag(kBoxTag);
                                       if (!box) return;
                                       box->setVisible(true);
                                       StoryParts::addTypedLine(box, message, kLineZ, kLineTag);
                                   })));
    }
    // The time counts from the start of the step, not from its line, which appears kLineDelay
    // later. With the fade effect, showNextMessage is handed to the fade as its callback instead
    // of being called directly.
    runAction(Sequence::create(DelayTime::create(nextTime), CallFunc::create([this, effect] {
                                   if (effect != kFadeEffect) {
                                       showNextMessage();
                                       return;
                                   }
                                   StoryParts::fadeThroughBlack(this, kBlockerZ, kEffectFade, kEffectFade,
                                                                [this] { showNextMessage(); }, kEffectFade);
                               })));
}

// True means the name changed and a picture node was there to take it. If the file cannot be
// loaded, the old image stays but the new name is still recorded, so later steps with that name do
// not try again.
bool OmakeStoryScene::changeSceneImage(const std::string& name) {
    if (name == m_image_name) return false;
    auto* picture = dynamic_cast<Sprite*>(getChildByTag(kPictureTag));
    if (!picture) return false;
    Util::replaceSpriteImage(picture, name);
    m_image_name = name;
    return true;
}

void OmakeStoryScene::fadeOutBackgroundMusic() {
    if (!Util::isBGM()) return;
    Audio* audio = Audio::getInstance();
    const float volume = audio->getMusicVolume();
    // Held at 0 so that the last step down cannot go negative: 0.05 less a step of 0.1 gives 0.
    if (volume > 0) audio->setMusicVolume(std::max(0.0f, volume - kMusicStep));
    // Schedules itself again even at volume 0; toCredits ends the chain by stopping the layer's
    // actions.
    runAction(Sequence::create(DelayTime::create(kMusicStepSeconds),
                               CallFunc::create([this] { fadeOutBackgroundMusic(); })));
}
