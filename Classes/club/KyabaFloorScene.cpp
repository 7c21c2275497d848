/*
 * Runs the table of one hostess. init takes her number from the key-value store, loads her data
 * and builds the fixed parts; after a delay showFloor brings in the avatar, the table and the
 * hostess, and the end of her walk calls greet, which starts the repeating talk. Later steps find
 * their nodes by tag under the background and give up when one they need is gone. kyabaData is set
 * once in init, and the methods that draw or talk rely on it being there. leaving_ lets a single
 * scene change through.
 */
#include "club/KyabaFloorScene.h"

#include <algorithm>
#include <random>

#include "club/ClubFloors.h"
#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/KyabaScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "platform/AppPlatform.h"
#include "state/KyabaData.h"
#include "state/KyabaQuestion.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

constexpr const char* kGoodsSheet = "kyaba_goods1.plist";
constexpr float kTitleBarGap = 10;  // below the status bar
constexpr float kNameSize = 18;
constexpr float kLevelSize = 14;
constexpr float kBubbleTextSize = 14;
constexpr uint8_t kBottomPanelOpacity = 200;
constexpr float kBottomPanelWidthScale = 0.7f;
constexpr float kBottomPanelHeightScale = 1.3f;
constexpr float kLevelLabelRise = 2;   // label heights above the bottom panel's centre
constexpr float kGoodsButtonDrop = 6;  // below the gauge frame
constexpr float kReturnInset = 10;
constexpr float kAvatarShift = 10;  // right of the centre, past half its width
constexpr float kAvatarDrop = 20;
constexpr float kTableDrop = 90;
constexpr float kHostessStop = 15;  // her rest right of the centre, past half her width
constexpr float kBubbleWidthScale = 1.1f;
constexpr float kBubbleGap = 15;  // left of her
constexpr float kBubbleRise = 30;
constexpr float kBubbleTextMargin = 15;
constexpr float kBubbleTextShift = 5;
constexpr float kHeartPulseUp = 1.03f;
constexpr float kHeartPulseDown = 0.75f;
// One key for schedule and unschedule: both must use it, or the talk could not be stopped.
constexpr const char* kTalkTimer = "talkKayabaTimer";

}  // namespace

Scene* KyabaFloorScene::createScene() {
    return Scene::createWithChild(create());
}

KyabaFloorScene* KyabaFloorScene::create() {
    return createAndInit<KyabaFloorScene>();
}

KyabaFloorScene::~KyabaFloorScene() {
    // Gives back the references the scene holds. kyabaData is null when init found no hostess,
    // hence the tests.
    if (kyabaData) kyabaData->release();
    if (kyabaQuestion) kyabaQuestion->release();
}

bool KyabaFloorScene::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Loaded before the hostess is looked up, so both ways out of the scene can unload the same
    // list.
    spriteSheets.push_back(kGoodsSheet);
    Util::loadSpriteFrame(spriteSheets);
    texts = Util::getText("kyabafloortext");

    KeyValueStore* store = KeyValueStore::getInstance();
    const int kyabaNo = store->getIntegerForKey(kHostessKey, 0);
    // Cleared and flushed right after reading, so the number serves a single visit and is not
    // picked up again by a later one.
    store->setIntegerForKey(kHostessKey, 0);
    store->flush();
    kyabaData = Util::getKyabaData(kyabaNo);
    // Reports success so that onEnterTransitionDidFinish gets to run. Nothing below has been built
    // or scheduled at this point, so no later step meets the null kyabaData.
    if (!kyabaData) return true;  // goes back to the entrance once shown

    clubLevel = kyabaData->getLevel();
    Sprite* bg = ClubParts::picture(ClubFloors::background(clubLevel));
    bg->setPosition(visible.width / 2, visible.height / 2);
    addChild(bg, 0, FloorNodeTag::kBackground);

    HeaderMenuLayer* status = HeaderMenuLayer::create();
    if (status) {
        status->setMenu(false);
        addChild(status, kStatusBarZ, FloorNodeTag::kStatusBar);
    }
    Audio::getInstance()->stopMusic();
    Util::setBackgroundMusic(ClubFloors::music(clubLevel));
    Util::doAction();

    // The order matters: addButtons needs the title bar's centre for the return button, and places
    // the goods button under the gauge frame that addSatisfaction adds, using that frame without a
    // null test.
    const Vec2 titleBar = addTitleBar(bg, status);
    addSatisfaction(bg);
    addButtons(bg, titleBar);
    scheduleOnce([this](float dt) { showFloor(dt); }, kFloorDelaySeconds, "showFloor");
    return true;
}

void KyabaFloorScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // With a hostess the scene simply stays. leaving_ keeps a repeated call from replacing the
    // scene twice.
    if (kyabaData || leaving_) return;
    // No hostess was handed over: nothing to show, no action spent; back to the entrance.
    leaving_ = true;
    Util::unloadSpriteFrame(spriteSheets);
    Director::getInstance()->replaceScene(KyabaScene::createScene());
}

Vec2 KyabaFloorScene::addTitleBar(Node* bg, Node* statusBar) {
    Sprite* bar = ClubParts::frame("titlebar.png");
    const Size size = bar->getContentSize();
    float y = bg->getContentSize().height - size.height / 2;
    if (statusBar) {
        const float statusBottom =
            statusBar->getPositionY() - statusBar->getContentSize().height / 2;
        // The status bar is a child of the layer, not of bg, so its lower edge is converted into
        // bg's space. With that edge at 440 and a title bar 30 high, the centre is 440 - 10 - 15 =
        // 415. Without a status bar the title sits at the top of bg.
        y = bg->convertToNodeSpace({0, statusBottom - kTitleBarGap - size.height / 2}).y;
    }
    const Vec2 centre{bg->getContentSize().width / 2, y};
    bar->setPosition(centre);
    bg->addChild(bar, kTitleBarZ, FloorNodeTag::kTitleBar);
    Label* name = ClubParts::label(kyabaData->getName(), kNameSize, BarParts::kBlack);
    name->setPosition(size.width / 2, size.height / 2);
    bar->addChild(name, 0, FloorNodeTag::kTitleName);
    // Hidden rather than removed, so the bar can still be found by its tag.
    bar->runAction(Sequence::create(DelayTime::create(kTitleHideSeconds), Hide::create()));
    return centre;
}

std::string KyabaFloorScene::manzokuLevelText() const {
    // A hostess met for the first time has no row yet and stands at level 0.
    const int level = std::max(0, Util::getKyabaManzokuLevel(kyabaData->getNo()));
    return Util::formatText(texts.get(FloorTextKey::kManzokuLevel), Util::formatNumber(level));
}

void KyabaFloorScene::addSatisfaction(Node* bg) {
    const Size area = bg->getContentSize();
    Node* panel = nullptr;
    if (NineSliceSprite* slice = NineSliceSprite::createWithSpriteFrameName("menuuebg.png")) {
        const Size original = slice->getOriginalSize();
        slice->setPreferredSize(
            {original.width * kBottomPanelWidthScale, original.height * kBottomPanelHeightScale});
        slice->setOpacity(kBottomPanelOpacity);
        panel = slice;
    } else {
        panel = ClubParts::frame("menuuebg.png");
    }
    panel->setPosition(area.width / 2, area.height / 4);
    bg->addChild(panel, kBottomPanelZ);

    Label* level = ClubParts::label(manzokuLevelText(), kLevelSize, BarParts::kBlack, 0,
                                    TextHAlignment::CENTER);
    // The label's height is known only once its text is set, so it is placed afterwards: a panel
    // centre at 160 and a label 16 high give 160 + 32 = 192.
    level->setPosition(area.width / 2,
                       panel->getPositionY() + kLevelLabelRise * level->getContentSize().height);
    bg->addChild(level, kGaugeZ, FloorNodeTag::kLevelLabel);

    Sprite* frame = ClubParts::frame("gauge_frame.png");
    // The frame shares the panel's centre, and the bar is added inside the frame, so moving the
    // panel's position moves the whole gauge.
    frame->setPosition(panel->getPosition());
    bg->addChild(frame, kGaugeZ, FloorNodeTag::kGaugeFrame);
    const int rate = Util::getKyabaManzokuRate(kyabaData->getNo());
    log("mitsugi_rate => %f", float(rate));
    if (rate > 0) ClubParts::addGaugeBar(frame, rate, FloorNodeTag::kGaugeBar);
}

void KyabaFloorScene::addButtons(Node* bg, Vec2 titleBar) {
    Node* frame = bg->getChildByTag(FloorNodeTag::kGaugeFrame);
    MenuItemSprite* goods = ClubParts::button("button6.png", [this](Ref*) {
        BarParts::playPressSound();
        showGoodsMenu(kyabaData->getLevel());
    });
    const float frameBottom = frame->getBoundingBox().getMinY();
    // Measured from the frame's lower edge: an edge at 150 and a button 40 high put the centre at
    // 150 - 6 - 20 = 124.
    const Vec2 goodsCentre{bg->getContentSize().width / 2,
                           frameBottom - kGoodsButtonDrop - goods->getContentSize().height / 2};
    bg->addChild(ClubParts::menuOf(goods, goodsCentre), kGoodsMenuZ);

    // The hint comes back on each visit while the flag is 0; GiftRecord::give sets it with a gift.
    if (Util::getUserDefaultInt("tutorial14") == 0) {
        ClubParts::addTutorial(bg, "tutorial14", kPopupZ, kTutorialDelaySeconds);
        // Created at the button's centre and then lowered by its own height, which is known only
        // once the arrow exists. Without its picture the hint window still appears.
        if (Sprite* arrow = ClubParts::addBlinkingArrow(bg, goodsCentre, kArrowZ,
                                                        FloorNodeTag::kArrow, kArrowDelaySeconds))
            arrow->setPositionY(goodsCentre.y - arrow->getContentSize().height);
    }

    MenuItemSprite* back = ClubParts::button("button_return.png", [this](Ref*) { leave(); });
    bg->addChild(
        ClubParts::menuOf(back, {back->getContentSize().width / 2 + kReturnInset, titleBar.y}),
        kReturnMenuZ, FloorNodeTag::kReturnMenu);
}

// Scheduled by init only when there is a hostess, so kyabaData can be used freely here.
void KyabaFloorScene::showFloor(float) {
    Node* bg = background();
    if (!bg) return;
    const Size area = bg->getContentSize();
    const Vec2 centre{area.width / 2, area.height / 2};
    const int level = Util::getLevel();
    const std::string first = Util::formatText("level%d_oyaji_4.png", level);
    Sprite* avatar = ClubParts::frame(first);
    const Size avatarSize = avatar->getContentSize();
    // With the centre at 160 and an avatar 100 wide this gives 160 - 50 + 10 = 120, so the right
    // edge reaches 10 past the centre.
    avatar->setPosition(centre.x - avatarSize.width / 2 + kAvatarShift,
                        centre.y + avatarSize.height / 2 - kAvatarDrop);
    bg->addChild(avatar, kAvatarZ, FloorNodeTag::kAvatar);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName(first);
    animation->addSpriteFrameWithName(Util::formatText("level%d_oyaji_5.png", level));
    animation->setDelayPerUnit(kAvatarFrameSeconds);
    // Going back to the original frame makes the pause after the animation show the first picture
    // again, so in each round it stays twice as long as the second.
    animation->setRestoreOriginalFrame(true);
    avatar->runAction(RepeatForever::create(
        Sequence::create(Animate::create(animation), DelayTime::create(kAvatarFrameSeconds))));

    Sprite* table = ClubParts::picture(Util::formatText("kyabatable%d.png", clubLevel));
    table->setPosition(centre.x, centre.y + table->getContentSize().height / 2 - kTableDrop);
    bg->addChild(table, kTableZ);

    Sprite* hostess = ClubParts::picture(Util::formatText("kyabajou%d_1.png", kyabaData->getNo()));
    const float width = hostess->getContentSize().width;
    // Her centre starts a full width right of the middle. With a width of 200 and the middle at
    // 160 she walks from 360 to 275, where her left edge stands 15 past the middle.
    hostess->setPosition(centre.x + width, avatar->getPositionY());
    bg->addChild(hostess, kHostessZ, FloorNodeTag::kHostess);
    hostess->runAction(Sequence::create(
        MoveTo::create(kWalkInSeconds,
                       {centre.x + width / 2 + kHostessStop, avatar->getPositionY()}),
        CallFunc::create([this] { greet(); })));
}

void KyabaFloorScene::greet() {
    Node* bg = background();
    if (auto* hostess =
            bg ? dynamic_cast<Sprite*>(bg->getChildByTag(FloorNodeTag::kHostess)) : nullptr)
        Util::replaceSpriteImage(hostess, Util::formatText("kyabajou%d_2.png", kyabaData->getNo()));
    const std::vector<std::string> welcomes = kyabaData->getWelcomes();
    // Without welcome lines she stays silent at first, but the talk timer starts all the same.
    if (!welcomes.empty()) {
        // Both bounds can be drawn, hence the - 1: three lines give an index from 0 to 2.
        const std::string& line = welcomes[size_t(Util::getRand(0, int(welcomes.size()) - 1))];
        showFukidashi(line);
        log("kyaba welcomes=> %s", line.c_str());
    }
    startTalk();
}

void KyabaFloorScene::startTalk() {
    unschedule(kTalkTimer);  // every 5 s from now
    schedule([this](float dt) { talkKayabaTimer(dt); }, kTalkTimer, kTalkSeconds);
}

// Stops further lines only; a bubble already shown stays until its own delay ends.
void KyabaFloorScene::stopTalk() {
    unschedule(kTalkTimer);
}

Node* KyabaFloorScene::popupLayer() const {
    Node* bg = background();
    return bg ? bg->getChildByTag(FloorNodeTag::kPopup) : nullptr;
}

void KyabaFloorScene::talkKayabaTimer(float) {
    Node* bg = background();
    // An open popup skips this turn without using up a line, and the timer keeps running.
    if (!bg || bg->getChildByTag(FloorNodeTag::kPopup)) return;
    // Lines are dealt like cards: the rest of the deck is kept in kyabaData between turns and a
    // new one is shuffled only when it is empty. With three lines in a new deck, each is shown
    // once before any comes again.
    std::vector<std::string> deck = kyabaData->getTalks();
    if (deck.empty()) {
        deck = Util::getKyabaTalk(kyabaData->getNo());
        std::mt19937 shuffler(Util::pickSeed());
        std::shuffle(deck.begin(), deck.end(), shuffler);
    }
    // Gives front() something to return when she has no lines. The filler is erased like any other
    // line, so the next turn asks for her lines again.
    if (deck.empty()) deck.push_back(texts.get(FloorTextKey::kNoTalk));
    showFukidashi(deck.front());
    deck.erase(deck.begin());
    kyabaData->setTalks(deck);
}

void KyabaFloorScene::showFukidashi(const std::string& text) {
    Node* bg = background();
    Node* hostess = bg ? bg->getChildByTag(FloorNodeTag::kHostess) : nullptr;
    if (!hostess) return;
    // At most one bubble stands at a time. The cleanup also stops the old bubble's pending
    // removal, which would otherwise act on a node already gone.
    bg->removeChildByTag(FloorNodeTag::kBubble, true);

    Node* bubble = nullptr;
    if (NineSliceSprite* slice = NineSliceSprite::createWithSpriteFrameName("fukidashi_left.png")) {
        const Size original = slice->getOriginalSize();
        slice->setPreferredSize({original.width * kBubbleWidthScale, original.height});
        bubble = slice;
    } else {
        bubble = ClubParts::frame("fukidashi_left.png");
    }
    const Size size = bubble->getContentSize();
    bubble->setPosition(hostess->getPositionX() - size.width / 2 - kBubbleGap,
                        hostess->getPositionY() + size.height / 2 + kBubbleRise);
    bg->addChild(bubble, kBubbleZ, FloorNodeTag::kBubble);
    Label* label = ClubParts::label(text, kBubbleTextSize, BarParts::kBlack,
                                    std::max(0.0f, size.width - kBubbleTextMargin));
    label->setPosition(size.width / 2 + kBubbleTextShift, size.height / 2);
    bubble->addChild(label);
    // The action runs on the bubble itself, so the captured pointer is valid whenever the callback
    // comes.
    bubble->runAction(
        Sequence::create(DelayTime::create(kBubbleSeconds), CallFunc::create([bubble] {
                             log("remove old fukidashi");
                             bubble->removeFromParentAndCleanup(true);
                         })));
}

// Shows n + 1 hearts one after another: with n = 2 the first heart's end starts the call with 1,
// that one the call with 0, and there it stops.
void KyabaFloorScene::kyabaHeartAction(int n) {
    Node* bg = background();
    if (!bg) return;
    log("heart action start");
    Node* hostess = bg->getChildByTag(FloorNodeTag::kHostess);
    if (!hostess) return;
    Sprite* heart = ClubParts::frame("kyabaheart.png");
    const Size own = heart->getContentSize();
    const Size her = hostess->getContentSize();
    // The heart is her child, so the position is in her own space, at her upper right corner, and
    // it would move along with her.
    heart->setPosition(her.width, her.height - own.height);
    hostess->addChild(heart);
    // The pulse has no end of its own; it stops when the second action removes the heart.
    heart->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(kHeartPulseSeconds, kHeartPulseUp),
                                               ScaleTo::create(kHeartPulseSeconds, kHeartPulseDown),
                                               ScaleTo::create(kHeartPulseSeconds, 1.0f))));
    heart->runAction(
        Sequence::create(MoveBy::create(kHeartRiseSeconds, {own.width / 4, own.height / 4}),
                         CallFunc::create([this, heart, n] {
                             heart->removeFromParentAndCleanup(true);
                             if (n > 0) kyabaHeartAction(n - 1);
                         })));
}

// Reads level and rate from the save, so a gift must be recorded before this is called.
void KyabaFloorScene::updateMitsugiLabel() {
    Node* bg = background();
    auto* label = bg ? dynamic_cast<Label*>(bg->getChildByTag(FloorNodeTag::kLevelLabel)) : nullptr;
    Node* frame = bg ? bg->getChildByTag(FloorNodeTag::kGaugeFrame) : nullptr;
    if (!label || !frame) return;
    // addGaugeBar adds a new bar each time, so the old one goes first; otherwise two bars with the
    // same tag would lie on each other.
    frame->removeChildByTag(FloorNodeTag::kGaugeBar, true);
    label->setString(manzokuLevelText());
    const int rate = Util::getKyabaManzokuRate(kyabaData->getNo());
    log("mitsugi_rate => %f", float(rate));
    ClubParts::addGaugeBar(frame, rate, FloorNodeTag::kGaugeBar);
}

void KyabaFloorScene::leave() {
    if (leaving_) return;  // one press leaves
    leaving_ = true;
    BarParts::playPressSound();
    // Unloaded before the next scene is created, so that this cannot take away frames the new
    // scene loads while it is being built.
    Util::unloadSpriteFrame(spriteSheets);
    Director::getInstance()->replaceScene(
        FadeTransition::create(kLeaveFadeSeconds, KyabaScene::createScene()));
    // Asked for only after the scene change has been requested, and only when the flag is exactly
    // 1.
    if (Util::getUserDefaultInt("tutorial28") == 1)
        AppPlatform::showInterstitialAd(Util::getActionCount());
}
