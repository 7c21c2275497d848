/*
 * Plays the outcome of a repayment as a queue of text lines in a box, one line per tap, and then
 * switches to the room or a story. init reads the stored result, fills the queue and shows the
 * first line; showNextMessage takes lines from the queue and calls endOfLines when it is empty.
 * endOfLines either leaves or adds to the flow: first the moving-house talk, then the upgrade
 * choice, whose answer returns through upgradeEnd and queues one closing line. The flags
 * movingTalkQueued and upgradeAnswered carry the progress between these rounds, and busy blocks
 * taps.
 */
#include "repayment/HensaiResultScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "platform/AppPlatform.h"
#include "repayment/HensaiResultType.h"
#include "repayment/HistoryUpload.h"
#include "repayment/RepaymentParts.h"
#include "repayment/UpgradeLayer.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "ui/Fonts.h"
#include "ui/LabelRPG.h"

using namespace engine;
using namespace HensaiResultRules;

namespace {

constexpr const char* kSheets[] = {"hensai1.plist", "hensai2.plist"};
constexpr const char* kBackgroundFile = "bg_none.png";
constexpr const char* kSuccessFile = "hensai_success.png";
constexpr const char* kFailedFile = "hensai_failed.png";
constexpr const char* kBoxFrame = "ending_pop.png";
constexpr const char* kSeenTutorial = "tutorial36";
constexpr const char* kCryingFrame = "level%d_wife_3.png";
constexpr const char* kSobbingFrame = "level%d_wife_4.png";
constexpr const char* kLeavingFrame = "level%d_wife_5.png";
constexpr const char* kPortraitFrame = "level%d_wife.png";
constexpr float kBoxLift = 10;  // the box's top above the picture's bottom
constexpr float kLineFontSize = 16;
constexpr float kLineLeftMargin = 10;
constexpr float kLineSideMargin = 20;  // box width minus the label's
constexpr float kLineTopMargin = 10;   // box height minus the label's
constexpr float kShakeOffset = 15;
constexpr float kShakeStepSeconds = 0.025f;
constexpr unsigned kShakeRounds = 10;
constexpr int kCryingCycles = 5;  // crying and sobbing frames alternate this often per loop
constexpr float kWifeFrameSeconds = 0.375f;
constexpr float kWifeStaysSeconds = 2.0f;
constexpr float kWifeFadeSeconds = 1.5f;
constexpr float kPortraitScale = 0.8f;
constexpr float kPortraitLift = 2;
constexpr float kAfterInterstitialSeconds = 0.2f;

std::string levelFrame(const char* format, int level) {
    return Util::formatText(format, level);
}

}  // namespace

Scene* HensaiResultScene::createScene() {
    return Scene::createWithChild(create());
}

HensaiResultScene* HensaiResultScene::create() {
    return createAndInit<HensaiResultScene>();
}

bool HensaiResultScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("hensairesulttext");
    gameOver = false;
    busy = true;
    lineCount = 0;
    movingTalkQueued = movedUp = upgradeAnswered = false;
    // Kept because the level can change before the talk closes; upgradeEnd needs the level the
    // scene began with.
    startLevel = Util::getLevel();
    sheets.assign(std::begin(kSheets), std::end(kSheets));
    Util::loadSpriteFrame(sheets);
    if (Util::getUserDefaultInt(kSeenTutorial) == 0) Util::setUserDefaultInt(kSeenTutorial, 1);
    movingTalk = movingTalkTable(texts);

    Node* bg = RepaymentParts::background(kBackgroundFile);
    bg->setColor({0, 0, 0});
    addChild(bg, 0, kBackgroundTag);

    KeyValueStore* store = KeyValueStore::getInstance();
    // Read before addNodes, which picks the success or failure picture by it. With no stored value
    // the scene plays as not paid.
    resultType = store->getIntegerForKey(HensaiKeys::kResult, HensaiResultType::kNotPaid);
    paidAmount = store->getIntegerForKey(HensaiKeys::kMoney, 0);
    // The amount is used up here: paidAmount keeps it for sendHistory, and a later scene that
    // finds no new amount reads 0.
    store->setIntegerForKey(HensaiKeys::kMoney, 0);
    store->flush();

    addNodes(bg);

    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) {
        if (!busy) showNextMessage();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);

    // Paid results choose their lines by the remaining debt, the others by the level, so each call
    // passes 0 for the value its branch ignores.
    const ResultLines lines = isPaid(resultType)
                                  ? resultLineKeys(resultType, Util::getSyakin(), 0)
                                  : resultLineKeys(resultType, 0, Util::getLevel());
    for (int key : lines.keys) pendingLines.push_back(texts.get(key));
    // Must be set before the first showNextMessage, which leaves out the crying wife when the game
    // is over.
    gameOver = lines.gameOver;

    showNextMessage();
    sendHistory();
    return true;
}

void HensaiResultScene::addNodes(Node* bg) {
    const Size b = bg->getContentSize();
    Sprite* picture =
        Sprite::create(resultType != HensaiResultType::kNotPaid ? kSuccessFile : kFailedFile);
    // Without a picture the box hangs from the middle of the background instead.
    float pictureBottom = b.height / 2;
    if (picture) {
        const Size p = picture->getContentSize();
        picture->setPosition(b.width / 2, b.height / 2 + p.height / 4);
        bg->addChild(picture, kPictureZ);
        pictureBottom = picture->getPositionY() - p.height / 2;
    }
    Sprite* box = Sprite::createWithSpriteFrameName(kBoxFrame);
    if (!box) return;
    // With a background 480 high, a picture 200 high and a box 100 high, the picture's centre is
    // at 290 and its bottom at 190; the box's centre lands at 150 and its top at 200, overlapping
    // the picture by 10.
    box->setPosition(b.width / 2, pictureBottom - box->getContentSize().height / 2 + kBoxLift);
    bg->addChild(box, kBoxZ, kBoxTag);
    // The fixed rest position for shakeBox, since the box's own position changes during a shake.
    boxHome = box->getPosition();
}

// Advances the scene by one step. lineCount is raised before the checks, so the first line counts
// as 1, and it goes on counting when the queue is empty. The wife's two cues are tied to that
// count and belong to a failure that does not end the game.
void HensaiResultScene::showNextMessage() {
    Node* bg = getChildByTag(kBackgroundTag);
    Node* box = bg ? bg->getChildByTag(kBoxTag) : nullptr;
    if (!box) return;
    ++lineCount;
    if (resultType == HensaiResultType::kNotPaid && !gameOver) {
        if (lineCount == kCryingLine) showWifeCrying(bg);
        if (lineCount == kLeavingLine) sendWifeAway(bg);
    }
    if (pendingLines.empty()) {
        endOfLines(bg);
        return;
    }
    // A copy, because erasing the front element would leave a reference to it dangling.
    const std::string line = pendingLines.front();
    // The old label has to go first: both carry kLineTag, and the box shows one line at a time.
    bg->removeChildByTag(kLineTag);
    pendingLines.erase(pendingLines.begin());
    showLine(bg, box, line);
}

void HensaiResultScene::showLine(Node* bg, Node* box, const std::string& line) {
    const Vec2 at = box->getPosition();
    const Size b = box->getContentSize();
    LabelRPG* label = LabelRPG::createWithTTF(TTFConfig{Fonts::kGame, kLineFontSize}, "",
                                              TextHAlignment::LEFT, 0);
    if (label) {
        // Starts the text 10 in from the box's left edge and level with its top; the width below
        // is 20 less than the box, which leaves 10 on the right as well.
        label->setOriginalPosition({at.x - b.width / 2 + kLineLeftMargin, at.y + b.height / 2});
        label->setDimensions(b.width - kLineSideMargin, b.height - kLineTopMargin);
        label->setTextColor({0, 0, 0, 255});
    }
    if (resultType == HensaiResultType::kNotPaid) shakeBox(box);
    if (label) {
        label->setStringWithRunText(line, kTypeInterval);
        bg->addChild(label, kLineZ, kLineTag);
    }
    // Taps are ignored until the delay has passed, so a quick double tap can't skip a line. This
    // callback is what unlocks the scene again after endOfLines has set busy.
    busy = true;
    runAction(Sequence::create(DelayTime::create(kTapLockSeconds),
                               CallFunc::create([this] { busy = false; })));
}

// Each round takes four steps of 0.025 s, so ten rounds last one second. Stopping the old shake
// and returning to boxHome first keeps repeated shakes from adding up to a drift; every round also
// ends at boxHome.
void HensaiResultScene::shakeBox(Node* box) {
    box->stopAllActions();
    box->setPosition(boxHome);
    const Vec2 left{boxHome.x - kShakeOffset, boxHome.y};
    const Vec2 right{boxHome.x + kShakeOffset, boxHome.y};
    box->runAction(Repeat::create(
        Sequence::create(MoveTo::create(kShakeStepSeconds, left),
                         MoveTo::create(kShakeStepSeconds, boxHome),
                         MoveTo::create(kShakeStepSeconds, right),
                         MoveTo::create(kShakeStepSeconds, boxHome)),
        kShakeRounds));
}

void HensaiResultScene::showWifeCrying(Node* bg) {
    const int level = Util::getLevel() + 1;  // the level before the failure
    Sprite* wife = Sprite::createWithSpriteFrameName(levelFrame(kCryingFrame, level));
    if (!wife) return;
    const Size b = bg->getContentSize();
    wife->setPosition(b.width / 2, b.height / 2);
    bg->addChild(wife, kWifeZ, kWifeTag);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* crying = cache->getSpriteFrameByName(levelFrame(kCryingFrame, level));
    SpriteFrame* sobbing = cache->getSpriteFrameByName(levelFrame(kSobbingFrame, level));
    // The wife is already on screen here, so a missing frame leaves a still picture rather than
    // none.
    if (!crying || !sobbing) return;
    std::vector<SpriteFrame*> frames;
    // Five pairs make ten frames of 0.375 s, or 3.75 s for each pass of the endless loop.
    for (int i = 0; i < kCryingCycles; ++i) {
        frames.push_back(crying);
        frames.push_back(sobbing);
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, kWifeFrameSeconds);
    animation->setRestoreOriginalFrame(true);
    wife->runAction(RepeatForever::create(Animate::create(animation)));
}

// Swaps the wife to her leaving picture, fades her out and starts the forced work. The state is
// written even when no wife sprite is found, so the penalty does not depend on the picture.
void HensaiResultScene::sendWifeAway(Node* bg) {
    const int level = Util::getLevel() + 1;
    if (auto* wife = dynamic_cast<Sprite*>(bg->getChildByTag(kWifeTag))) {
        // The endless crying animation has to stop first, or its next frame would replace the
        // leaving picture.
        wife->stopAllActions();
        Util::replaceSpriteImageFromCache(wife, levelFrame(kLeavingFrame, level));
        wife->runAction(Sequence::create(DelayTime::create(kWifeStaysSeconds),
                                         FadeOut::create(kWifeFadeSeconds), RemoveSelf::create()));
    }
    // The forced work and the running shift it pushes back, as one group.
    Util::transaction([] {
        // A running shift is extended by the length of the forced work: with 600 seconds left, the
        // new value is 600 plus kForcedWorkSeconds. With work number 0 there is no shift to move.
        if (Util::getCurrentWorkNo() != 0)
            Util::setWorkEndTime(Util::getCurrentWorkRemainSec() + int(kForcedWorkSeconds));
        Util::setForceWork(true);
        Util::setForceWorkEndTime(int(kForcedWorkSeconds));
    });
}

// Runs each time the queue is empty, up to three times for a money payment that leaves debt: the
// first run queues the talk, the second opens the choice, and the third, with upgradeAnswered set,
// leaves for the room. The exit is worked out afresh each time from the current debt and level.
void HensaiResultScene::endOfLines(Node* bg) {
    busy = true;
    Util::unloadSpriteFrame(sheets);
    const Exit exit =
        exitFor(resultType, gameOver, Util::getSyakin(), Util::getLevel(), upgradeAnswered, movedUp);
    if (exit.next != Next::MovingTalk) {
        leaveFor(exit, bg);
    } else if (!movingTalkQueued) {
        queueMovingTalk(bg->getChildByTag(kBoxTag));
    } else {
        showUpgradeChoice(bg);
    }
}

void HensaiResultScene::queueMovingTalk(Node* box) {
    // Set before showNextMessage so that the next empty queue leads to the choice instead of the
    // same talk again.
    movingTalkQueued = true;
    const int level = Util::getLevel();
    const std::vector<std::string>& group = movingTalk[movingTalkGroup(level)];
    pendingLines.push_back(group[kTalkOpening]);
    pendingLines.push_back(group[kTalkWish]);
    if (Sprite* wife = Sprite::createWithSpriteFrameName(levelFrame(kPortraitFrame, level))) {
        wife->setScale(kPortraitScale);
        const Size w = wife->getContentSize();
        // Places the portrait in the box's lower right corner. The x offset uses the unscaled
        // width, so a frame 100 wide, drawn 80 wide, keeps a gap of 10 to the right edge.
        wife->setPosition(box->getContentSize().width - w.width / 2,
                          w.height * kPortraitScale / 2 + kPortraitLift);
        box->addChild(wife);
    }
    // The tap that led here has shown nothing yet, so the opening line follows at once; this also
    // sets the unlock for the next tap.
    showNextMessage();
}

void HensaiResultScene::showUpgradeChoice(Node* bg) {
    UpgradeLayer* choice = UpgradeLayer::create();
    // If the layer can't be made, the choice counts as a stay; otherwise busy would remain set and
    // the scene could not go on.
    if (!choice) {
        upgradeEnd(false);
        return;
    }
    const Size b = bg->getContentSize();
    choice->setPosition(b.width / 2, b.height / 2);
    addChild(choice, kUpgradeZ, kUpgradeTag);
}

void HensaiResultScene::leaveFor(const Exit& exit, Node* bg) {
    // Captures copies of the exit's values, because after a slide this runs a second later, when
    // the caller's Exit no longer exists.
    auto switchScene = [next = exit.next, fade = exit.fadeSeconds, ad = exit.interstitial] {
        if (next == Next::GameOverStory) {
            // Stored before the story scene is created, so the flag is already in place while that
            // scene sets itself up.
            KeyValueStore::getInstance()->setBoolForKey(HensaiKeys::kGameOver, true);
            KeyValueStore::getInstance()->flush();
        }
        Scene* scene =
            next == Next::Room ? RoomScene::createScene() : StoryScene::createScene();
        if (scene) Director::getInstance()->replaceScene(FadeTransition::create(fade, scene));
        if (ad) AppPlatform::showInterstitialAd(Util::getActionCount());
    };
    if (exit.slide == Slide::None) {
        switchScene();
        return;
    }
    const float height = bg->getContentSize().height;
    // For a background 480 high the target is -480 going down and 960 going up. The picture, box
    // and line are its children and move with it.
    const float y = exit.slide == Slide::Down ? -height : 2 * height;
    bg->runAction(MoveTo::create(kSlideSeconds, {bg->getPositionX(), y}));
    // The delay equals the slide's length, so the switch comes when the background has left the
    // screen.
    runAction(Sequence::create(DelayTime::create(kSlideSeconds), CallFunc::create(switchScene)));
}

void HensaiResultScene::upgradeEnd(bool answeredMovedUp) {
    // Must be set before showNextMessage; without it exitFor would ask for the moving-house talk
    // again once the closing line is read, and the choice would reopen.
    upgradeAnswered = true;
    const int level = Util::getLevel();
    if (Node* choice = getChildByTag(kUpgradeTag)) {
        choice->setVisible(false);
        choice->removeFromParentAndCleanup(true);
    }
    if (answeredMovedUp) {
        // Uses the group of the starting level, so the closing line belongs to the same talk as
        // the opening even if the move has raised the level.
        pendingLines.push_back(movingTalk[movingTalkGroup(startLevel)][kTalkMovedUp]);
        movedUp = true;
    } else {
        // Staying at level 6 with no clears gives the locked line, key 25, because one clear is
        // needed; with one clear it gives key 23.
        const int line = closingTalkLine(false, startLevel, Util::getClearCount());
        pendingLines.push_back(movingTalk[movingTalkGroup(level)][line]);
    }
    showNextMessage();
}

void HensaiResultScene::sendHistory() {
    // The flag is set before sending, so this scene sends its result at most once however often
    // this is called.
    if (historySent) return;
    historySent = true;
    HistoryUpload::send(paidAmount, resultType);
}

void HensaiResultScene::dissmissInterstitial() {
    scheduleOnce([this](float dt) { changeScene(dt); }, kAfterInterstitialSeconds, "changeScene");
}

void HensaiResultScene::changeScene(float) {}
