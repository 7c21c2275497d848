/*
 * Plays one story from a queue of steps and then leaves for the scene its mode calls for. init
 * settles the mode and story id, loads the queue and builds the picture, the empty message box and
 * the button. A tap either completes the line being typed or calls showNextMessage, which shows
 * the front step, or first changes the picture and leaves that step queued for the next tap.
 * m_image_name decides between the two, so it must match the picture on show. An empty queue leads
 * to endStory, and ended_ keeps that exit from being taken twice.
 */
#include "story/StoryScene.h"

#include "app/TitleScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/StoryData.h"
#include "state/Util.h"
#include "story/StoryParts.h"
#include "ui/BarParts.h"
#include "ui/LabelRPG.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kOpeningBackground = "level5_bg.png";
constexpr const char* kMessageBox = "ending_pop.png";
constexpr const char* kReturnButton = "button13.png";
constexpr const char* kSkipButton = "button8.png";
constexpr const char* kOpeningMusic = "home.mp3";
constexpr const char* kFirstMusic = "ending_1.mp3";
constexpr const char* kSecondMusic = "ending_2.mp3";
constexpr const char* kNoFace = "0";
constexpr float kBoxGap = 10;
constexpr float kButtonGap = 20;
constexpr float kFaceScale = 0.8f;
constexpr float kFaceLift = 2;
constexpr int kSkipShownOpening = 1;  // "show_opening" once the opening has been seen

// Reads a hand-over flag and clears it.
bool takeFlag(const char* key) {
    KeyValueStore* store = KeyValueStore::getInstance();
    const bool set = store->getBoolForKey(key, false);
    // Written and flushed only when it was set, so the next story does not see it again and an
    // unset flag costs no write.
    if (set) {
        store->setBoolForKey(key, false);
        store->flush();
    }
    return set;
}

// Replaces the story instead of pushing on top of it, so it does not stay on the scene stack. Only
// the album route pops.
void fadeTo(Scene* next) {
    if (next) Director::getInstance()->replaceScene(FadeTransition::create(StoryScene::kEndFadeSeconds, next));
}

}  // namespace

StoryScene::~StoryScene() {
    // Only steps still queued are released here; showNextMessage and the skip button release the
    // ones they take out.
    for (StoryData* step : m_story_data_array) step->release();
}

Scene* StoryScene::createScene() {
    return Scene::createWithChild(create());
}

StoryScene* StoryScene::create() {
    return createAndInit<StoryScene>();
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    StoryParts::stopMusic();
    m_image_name.clear();
    m_is_touch_lock = false;
    storyId_ = Util::getLevel();
    Util::setBackgroundMusic(kFirstMusic);
    // Must run between these lines: it may override the level as story id and the first music, and
    // the steps are then loaded by the final id.
    readMode();
    m_story_data_array = Util::getStoryDataArray(storyId_);

    std::string backgroundName;
    if (m_is_opening) {
        backgroundName = kOpeningBackground;
    } else if (m_is_game_over && !m_is_album) {
        // Game-over ids start above 90 and are not life levels, so these stories share the
        // backdrop of level 1.
        backgroundName = Util::formatText("level%d_bg.png", 1);
        // The restart is applied before the story plays, not at its end. storyId_ is already
        // chosen, so the new level does not affect it.
        restartAfterGameOver();
    } else {
        backgroundName = Util::formatText("level%d_bg.png", storyId_);
    }

    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    Sprite* background = Sprite::create(backgroundName);
    if (!background) {
        log("story background %s missing", backgroundName.c_str());
        // An empty sprite of the screen's size stands in, because the picture, box and button are
        // all placed from the background's size.
        background = Sprite::create();
        background->setContentSize(visible);
    }
    background->setPosition(origin + Vec2(visible.width / 2, visible.height / 2));
    background->setOpacity(kBackgroundOpacity);
    addChild(background, 0);
    background_ = background;

    TouchListener* listener = TouchListener::create();
    // Claiming the touch is what makes its end arrive; the story advances on release.
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { onTap(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    const Size b = background->getContentSize();
    if (!m_story_data_array.empty()) {
        // Set to the first step's picture in advance, so the first tap finds a match and types its
        // line without a fade.
        m_image_name = pictureName(m_story_data_array.front());
        if (Sprite* picture = Sprite::create(m_image_name)) {
            picture->setPosition(b.width / 2, b.height * 3 / 4);
            background->addChild(picture, kPictureZ, kPictureTag);
        }
    } else {
        log("story %d has no steps", storyId_);
    }
    Node* box = BarParts::frameOrEmpty(kMessageBox);
    // Puts the box's top edge 10 below the middle: with a background 960 high and a box 200 high,
    // y is 480 - 100 - 10 = 370 and the top is at 470.
    box->setPosition(b.width / 2, b.height / 2 - box->getContentSize().height / 2 - kBoxGap);
    background->addChild(box, kBoxZ, kBoxTag);
    addButton(background, box);
    return true;
}

// All three flags are read whatever the others say, so none is left over for a later story. They
// can combine: album with opening plays the opening's steps, but mode_ stays Album and the end
// returns to the album.
void StoryScene::readMode() {
    KeyValueStore* store = KeyValueStore::getInstance();
    m_is_album = takeFlag("isAlbum");
    if (m_is_album) {
        storyId_ = store->getIntegerForKey("level", storyId_);
        store->setIntegerForKey("level", 0);
        store->flush();
        mode_ = Mode::Album;
    }
    m_is_opening = takeFlag("isOpening");
    if (m_is_opening) {
        storyId_ = 0;
        Util::setBackgroundMusic(kOpeningMusic);
    }
    m_is_game_over = takeFlag("isGameOver");
    // The drawn number is added to 90, and pictureName takes it off again: story 92 shows
    // "gameover2.png".
    if (m_is_game_over) storyId_ = kGameOverBase + Util::getRand(1, kGameOverStories);
    if (!m_is_album) mode_ = m_is_opening ? Mode::Opening : m_is_game_over ? Mode::GameOver : Mode::Ending;
}

void StoryScene::restartAfterGameOver() {
    // The comparison is strict: four clears still give 30000, five give 70000.
    const int money = Util::getClearCount() > kRichRestartAbove ? kRichRestartMoney : kRestartMoney;
    Util::transaction([money] {
        Util::setLevel(kRestartLevel);
        Util::setMoney(money);
    });
}

std::string StoryScene::pictureName(const StoryData* step) const {
    // Tests the flag and not mode_, because an opening replayed from the album has Mode::Album.
    if (m_is_opening) return Util::formatText("opening%d.png", step->getPart());
    if (mode_ == Mode::GameOver) return Util::formatText("gameover%d.png", storyId_ - kGameOverBase);
    return Util::formatText("level%d_end_%d.png", step->getLevel(), step->getPart());
}

void StoryScene::addButton(Node* background, Node* box) {
    std::string name;
    switch (mode_) {
        case Mode::Album: name = kReturnButton; break;
        case Mode::Opening:
            // The opening can be skipped only once it has been seen; before that, as in a
            // game-over story, no button is added.
            if (Util::getUserDefaultInt("show_opening") == kSkipShownOpening) name = kSkipButton;
            break;
        case Mode::Ending: name = kSkipButton; break;
        case Mode::GameOver: break;
    }
    if (name.empty()) return;
    // Created without a callback because the callback needs the button itself, to disable it.
    MenuItemSprite* button = TintedButton::create(name, nullptr);
    if (!button) return;
    button->setName(kButtonName);
    button->setCallback([this, button](Ref*) {
        BarParts::playPressSound();
        // Disabled before leaving, so a second press cannot start a second exit.
        button->setEnabled(false);
        switch (mode_) {
            case Mode::Album: backToAlbum(); break;
            case Mode::Opening:
                // This exit bypasses endStory, so it sets the same guards itself.
                ended_ = true;
                m_is_touch_lock = true;
                fadeTo(RoomScene::createScene());
                break;
            default:
                // With the remaining steps released and the queue empty, showNextMessage goes
                // straight to endStory.
                for (StoryData* step : m_story_data_array) step->release();
                m_story_data_array.clear();
                showNextMessage();
                break;
        }
    });
    Menu* menu = Menu::create(button);
    const Size visible = Director::getInstance()->getVisibleSize();
    // Leaves a gap of 20 under the box: a box at y 370 and 200 high with a button 60 high gives
    // 370 - 100 - 30 - 20 = 220.
    const float y = box->getPositionY() - box->getContentSize().height / 2 -
                    button->getContentSize().height / 2 - kButtonGap;
    // The box's y is in the background's space; the menu's x is the screen's middle.
    const Vec2 screen = background->convertToWorldSpace(Vec2(0, y));
    menu->setPosition(background->convertToNodeSpace(Vec2(visible.width / 2, screen.y)));
    background->addChild(menu, kBoxZ, kButtonTag);
}

// Checked here and not in init, where this scene is not yet the running one and a replace or pop
// would act on the scene before it.
void StoryScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A story without steps cannot be shown: it ends at once.
    if (m_story_data_array.empty() && !ended_) endStory();
}

void StoryScene::onTap() {
    if (m_is_touch_lock || !background_) return;
    Node* box = background_->getChildByTag(kBoxTag);
    if (!box) return;
    // While the line is still typing, a tap only completes it; the next tap moves on.
    if (auto* line = dynamic_cast<LabelRPG*>(box->getChildByTag(kLineTag)); line && line->isMessageRemain()) {
        line->showAllMessage();
        return;
    }
    showNextMessage();
}

void StoryScene::showNextMessage() {
    if (!background_) return;
    if (m_story_data_array.empty()) {
        endStory();
        return;
    }
    StoryData* step = m_story_data_array.front();
    Node* box = background_->getChildByTag(kBoxTag);
    if (box) {
        // Cleared before the picture is compared, so the box is empty during a fade. kFaceTag
        // equals kButtonTag, but the face is a child of the box and the button's menu a child of
        // the background, so the lookups do not mix.
        box->removeChildByTag(kFaceTag);
        box->removeChildByTag(kLineTag);
    }
    const std::string name = pictureName(step);
    if (name == m_image_name) {
        // Only the queue entry goes here; step stays in use until its release below.
        m_story_data_array.erase(m_story_data_array.begin());
        if (box) {
            const std::string face = step->getImageName();
            if (face != kNoFace) {
                if (Sprite* sprite = Sprite::createWithSpriteFrameName(face)) {
                    const Size f = sprite->getContentSize();
                    sprite->setScale(kFaceScale);
                    // The x offset uses the unscaled width and y the scaled height: a 100 x 100
                    // face is drawn 80 x 80, 10 in from the right edge and 2 above the bottom.
                    sprite->setPosition(box->getContentSize().width - f.width / 2,
                                        f.height * kFaceScale / 2 + kFaceLift);
                    box->addChild(sprite, kFaceZ, kFaceTag);
                }
            }
            StoryParts::addTypedLine(box, step->getMessage(), kLineZ, kLineTag);
        }
        step->release();
        // Holds taps off for 0.5 s, so a quick double tap does not complete the line that has just
        // begun.
        m_is_touch_lock = true;
        runAction(Sequence::create(DelayTime::create(kTapLockSeconds),
                                   CallFunc::create([this] { m_is_touch_lock = false; })));
        return;
    }
    if (!m_is_opening) Util::setBackgroundMusic(kSecondMusic);
    // The step stays at the front of the queue. The name is captured by value because the callback
    // runs after this method has returned; the whole fade takes 1.5 s.
    StoryParts::fadeThroughBlack(this, kBlockerZ, kPictureFadeSeconds, 0,
                                 [this, name] { changeSceneImage(name); }, kPictureFadeSeconds);
}

bool StoryScene::changeSceneImage(const std::string& name) {
    if (name == m_image_name || !background_) return false;
    auto* picture = dynamic_cast<Sprite*>(background_->getChildByTag(kPictureTag));
    if (!picture) return false;
    Util::replaceSpriteImage(picture, name);
    // Recorded only after the swap; this is what lets the next tap match the waiting step and type
    // its line.
    m_image_name = name;
    return true;
}

void StoryScene::endStory() {
    if (ended_) return;
    ended_ = true;
    m_is_touch_lock = true;
    switch (mode_) {
        case Mode::Album: backToAlbum(); break;
        case Mode::Opening: fadeTo(RoomScene::createScene()); break;
        case Mode::GameOver:
            Util::setCurrentScene(SceneId::kRoom);
            fadeTo(TitleScene::createScene());
            break;
        case Mode::Ending: fadeTo(SyakkinRoulletScene::createScene()); break;
    }
}

void StoryScene::backToAlbum() {
    // Set here as well as in endStory, because the return button calls this method directly.
    ended_ = true;
    m_is_touch_lock = true;
    Util::setBackgroundMusic(kOpeningMusic);
    Director::getInstance()->popScene();
}
