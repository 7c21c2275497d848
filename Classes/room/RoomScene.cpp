/*
 * Builds the room and runs its day. init reads the stored state, sets up the background, figures,
 * bars and tap listener, then either stops at a tutorial room or adds the item column and starts
 * the timers. A stored flag makes it a repayment day with the collector's entrance or an ordinary
 * day with visitors. Taps arrive in onRoomTap, where roomState decides what a tap does and is
 * moved on by it. The build order matters, because later steps find earlier nodes by tag.
 */
#include "room/RoomScene.h"

#include <algorithm>
#include <cstdio>

#include "economy/ItemSelectLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "room/HensaiRules.h"
#include "room/RoomFigures.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {

constexpr int kHelperCount = 6;  // hostesses of the help game
constexpr int kRainLevel = 1;
constexpr int kRainZ = 17;
constexpr float kWideTitleScale = 1.2f;
constexpr float kTitleBarGap = 10;  // under the status bar
constexpr float kTitleFontSize = 18;
constexpr float kTitleBarSeconds = 3.0f;  // shown after the build
constexpr float kArrowDelaySeconds = 1.0f;
constexpr float kArrowBlinkSeconds = 0.5f;  // each fade
constexpr int kArrowZ = 17;
constexpr float kCasinoArrowWidths = 1.5f;  // arrow x in arrow widths, over the casino button
constexpr float kWorkArrowWidths = 5.2f;    // over the work button
constexpr float kColumnMargin = 5;          // from the right edge
constexpr float kUpdatedColumnRaise = 6;
constexpr int kLuckyIconZ = 1;
constexpr float kLuckyJumpSeconds = 2.0f;
constexpr float kLuckyJumpHeight = 10;
constexpr unsigned kLuckyJumps = 5;
constexpr float kLuckyRestSeconds = 1.0f;
constexpr float kDoorSeconds = 10.0f;
constexpr float kLuckyDoorSeconds = 2.0f;
constexpr float kWifeTalkSeconds = 7.0f;
constexpr int kSilentWifeLevels[] = {5, 9};
constexpr float kForceWorkWatchSeconds = 0.5f;

bool wifeIsSilent(int level) {
    for (int silent : kSilentWifeLevels)
        if (level == silent) return true;
    return false;
}

// The visible area need not start at 0, 0: with an origin of 0, 40 and a size of 640 by 880 the
// centre is 320, 480.
Vec2 visibleCenter() {
    const Director* director = Director::getInstance();
    const Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + Vec2(size.width / 2, size.height / 2);
}

}  // namespace

Scene* RoomScene::createScene() {
    return Scene::createWithChild(create());
}

RoomScene* RoomScene::create() {
    return createAndInit<RoomScene>();
}

int RoomScene::levelNow() {
    return Util::getLevel();
}

Node* RoomScene::getBackground() const {
    return getChildByTag(RoomTag::kBackground);
}

// False comes back only if Layer::init fails; a missing picture just leaves its part out. The
// status bar has to be added before the title bar and the item column, which both hang under it.
bool RoomScene::init() {
    if (!Layer::init()) return false;
    Util::setCurrentScene(SceneId::kRoom);
    texts = Util::getText("roomtext");

    visitorMoney = 0;
    visitorPresent = false;
    moviePending = false;
    rightHelper = Util::getRand(1, kHelperCount);
    helperCandidates.clear();
    for (int helper = 1; helper <= kHelperCount; ++helper) helperCandidates.push_back(helper);
    helpsLeft = HensaiRules::kHelpTries;
    roomState = RoomState::kIdle;
    const int level = levelNow();
    // The last instalment can be smaller than the others: with 50000 a month and 30000 of debt
    // left, 30000 is due.
    dueAmount = std::min(Util::getReturnMoneyOfMonth(level), Util::getSyakin());

    KeyValueStore* store = KeyValueStore::getInstance();
    // Both flags count for one room. They are read into members before the transaction clears
    // them, so the next room is an ordinary one unless they are set again.
    hensaiMode = store->getBoolForKey("isHensai", false);
    allHensai = store->getBoolForKey("isAllHensai", false);
    Util::transaction([this, store] {
        store->setBoolForKey("isHensai", false);
        store->setBoolForKey("isAllHensai", false);
        store->flush();
        if (hensaiMode) Util::setCurrentScene(SceneId::kRoomRepayment);
    });

    buildBackground();
    if (RoomFigures::hasPictures(level)) buildFigures(level);
    if (level == kRainLevel) {
        if (ParticleSystem* rain = ParticleSystem::create("rain.plist")) {
            Node* background = getBackground();
            rain->setPosition(background->getContentSize().width / 2,
                              background->getContentSize().height);
            rain->setAutoRemoveOnFinish(true);
            background->addChild(rain, kRainZ);
        }
    }

    MainBars::addStatusBar(this, !hensaiMode);
    if (FooterMenuLayer* navigation = MainBars::addNavigationBar(this, SceneId::kRoom))
        navigation->setVisible(!hensaiMode);
    buildTitleBar(level);
    listenForTaps();

    // A tutorial room stops here, without the update or the timers, so the visitor timer does not
    // run during the lesson.
    if (!hensaiMode && showTutorialRoom()) return true;

    scheduleUpdate();
    // The column goes in before the timers start, since showLuckyDisplay finds it by its tag and
    // hides it.
    if (Node* column = buildItemColumn()) addChild(column, kColumnZ, RoomTag::kItemColumn);
    startTimers();
    return true;
}

// Leaves a background under its tag in either case, which the rest of init relies on. At level 3
// the file is level3_bg.png; if it cannot be used, a plain node stands in. Its anchor is moved to
// the middle because a bare node is otherwise placed by its lower left corner.
void RoomScene::buildBackground() {
    const int level = levelNow();
    Node* background = nullptr;
    if (RoomFigures::hasPictures(level)) {
        char file[32];
        std::snprintf(file, sizeof file, "level%d_bg.png", level);
        background = Sprite::create(file);
    }
    if (!background) {  // no picture for this level: an empty room of the visible size
        background = Node::create();
        background->setContentSize(Director::getInstance()->getVisibleSize());
        background->setAnchorPoint({0.5f, 0.5f});
    }
    background->setPosition(visibleCenter());
    addChild(background, 0, RoomTag::kBackground);
}

void RoomScene::buildFigures(int level) {
    using RoomFigures::Figure;
    Node* background = getBackground();
    const Size area = background->getContentSize();
    const bool working = Util::getCurrentWorkNo() != 0;
    // A hidden figure is still made and tagged, so it can be found later. Work or forced work
    // hides the wife on an ordinary day but not on a repayment day; the child shows on an ordinary
    // day without work.
    const struct {
        Figure figure;
        int tag;
        bool visible;
    } figures[] = {
        {Figure::Father, RoomTag::kFather, true},
        {Figure::Wife, RoomTag::kWife, hensaiMode || !(Util::isForceWork() || working)},
        {Figure::Child, RoomTag::kChild, !hensaiMode && !working},
    };
    for (const auto& entry : figures) {
        Sprite* sprite =
            Sprite::createWithSpriteFrameName(RoomFigures::frameName(entry.figure, level, 1));
        if (!sprite) continue;
        const RoomFigures::Place place =
            RoomFigures::place(entry.figure, level, area, sprite->getContentSize());
        sprite->setPosition(place.position);
        sprite->setVisible(entry.visible);
        if (Action* idle = RoomFigures::idle(entry.figure, level)) sprite->runAction(idle);
        background->addChild(sprite, place.z, entry.tag);
    }
    // The props are placed from the father, so they need him and come after the loop.
    if (Node* father = background->getChildByTag(RoomTag::kFather))
        RoomFigures::addProps(background, level, hensaiMode, father->getPosition());
}

// The bar hangs in the background but is measured from the status bar, so its point is converted.
// With the status bar's centre at 900, its height 80 and a bar 40 high, y is 900 - 40 - 10 - 20 =
// 830.
void RoomScene::buildTitleBar(int level) {
    Node* background = getBackground();
    Node* status = getChildByTag(RoomTag::kStatusBar);
    NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName("titlebar.png");
    if (!background || !status || !bar) return;
    Size size = bar->getContentSize();
    if (level == RoomFigures::kWideRoomLevel) {
        size.width *= kWideTitleScale;
        bar->setContentSize(size);
    }
    const float y = status->getPositionY() - status->getContentSize().height / 2 - kTitleBarGap -
                    size.height / 2;
    bar->setPosition(
        background->convertToNodeSpace({Director::getInstance()->getVisibleSize().width / 2, y}));
    if (Label* name =
            BarParts::create(Util::getCurrentLifeLevelName(), kTitleFontSize, BarParts::kBlack)) {
        name->setPosition(size.width / 2, size.height / 2);
        bar->addChild(name);
    }
    background->addChild(bar, kTitleBarZ);
    if (hensaiMode)
        bar->setVisible(false);
    else
        bar->runAction(Sequence::create(DelayTime::create(kTitleBarSeconds), Hide::create()));
}

// The touch is claimed with true at its start, since without that no end would be reported. It is
// not swallowed, so listeners behind the room still get it.
void RoomScene::listenForTaps() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { onRoomTap(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

// --- Tutorial rooms ----------------------------------------------------------------------

bool RoomScene::showTutorialRoom() {
    // Shows the first lesson that is due and returns true, or returns false for a normal room. The
    // flags are tested in a fixed order and only read here.
    Node* navigation = getChildByTag(RoomTag::kNavigation);
    // The probe sprite is never added; it gives the arrow's size. Places count in arrow widths, so
    // an arrow 40 wide stands at 1.5 * 40 = 60 for the casino and 5.2 * 40 = 208 for work.
    const auto arrowOverNavigation = [this, navigation](float widths) {
        Sprite* probe = Sprite::createWithSpriteFrameName("arrow_up.png");
        if (!probe || !navigation) return;
        const Size arrow = probe->getContentSize();
        addBlinkingArrow(
            this,
            {widths * arrow.width, navigation->getPositionY() +
                                       navigation->getContentSize().height / 2 + arrow.height / 2},
            true, kArrowZ, Node::kInvalidTag);
    };
    if (Util::getUserDefaultInt("tutorial1") == 0) {
        showTutorialMessage("tutorial1");
        arrowOverNavigation(kCasinoArrowWidths);
        return true;
    }
    if (Util::getUserDefaultInt("tutorial15") == 0) {
        showTutorialMessage("tutorial15");
        arrowOverNavigation(kWorkArrowWidths);
        return true;
    }
    if (Util::getUserDefaultInt("tutorial22") == 1 && Util::getUserDefaultInt("tutorial33") == 0) {
        // A player without item 2 gets one before the column is built. With one already owned
        // nothing is added, so entering again does not pile them up.
        const int owned = Util::getUserItemNum(2);
        if (owned < 1) Util::setUserItem(2, owned + 1);
        Node* column = buildItemColumn();
        if (column) addChild(column, kColumnZ);
        showTutorialMessage("tutorial33");
        Sprite* probe = Sprite::createWithSpriteFrameName("arrow_up.png");
        if (column && probe) {
            const float y = column->getPositionY() - column->getContentSize().height / 2 -
                            probe->getContentSize().height / 2;
            addBlinkingArrow(this, {column->getPositionX(), y}, false, kArrowZ, Node::kInvalidTag);
        }
        return true;
    }
    return false;
}

void RoomScene::showTutorialMessage(const std::string& name) {
    Node* background = getBackground();
    MessageLayer* message = MessageLayer::create();
    if (!background || !message) return;
    message->setTutorial(name);
    const Size area = background->getContentSize();
    background->addChild(message, kTutorialZ);
    PopupSlide::slideIn(message, area.width / 2,
                        Director::getInstance()->getVisibleSize().height / 2, area.height);
}

// The picture points up, so pointing down is done by flipping it. Two actions run side by side,
// one that shows the arrow after 1 s and one that blinks in rounds of 0.5 + 0.5 = 1 s.
void RoomScene::addBlinkingArrow(Node* parent, Vec2 position, bool pointingDown, int z, int tag) {
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!parent || !arrow) return;
    arrow->setFlippedY(pointingDown);
    arrow->setPosition(position);
    arrow->setVisible(false);
    arrow->runAction(Sequence::create(DelayTime::create(kArrowDelaySeconds), Show::create()));
    // One blink lasts as long as the wait, so it starts in step when the arrow shows.
    arrow->runAction(RepeatForever::create(
        Sequence::create(FadeOut::create(kArrowBlinkSeconds), FadeIn::create(kArrowBlinkSeconds))));
    parent->addChild(arrow, z, tag);
}

// --- Item column and timers --------------------------------------------------------------

Node* RoomScene::buildItemColumn() {
    // The column is returned without a parent, for the caller to add. Its size is read after
    // showItem has filled it. With 640 visible and a column 80 wide, x is 640 - 40 - 5 = 595.
    ItemSelectLayer* column = ItemSelectLayer::create();
    Node* status = getChildByTag(RoomTag::kStatusBar);
    if (!column || !status) return nullptr;
    column->showItem(Util::getCurrentScene(), ItemBarStyle::kColumn);
    const Size size = column->getContentSize();
    column->setPosition(
        Director::getInstance()->getVisibleSize().width - size.width / 2 - kColumnMargin,
        status->getPositionY() - status->getContentSize().height / 2 - size.height / 2);
    return column;
}

// New contents can change the height, so y is worked out again from the status bar; x stays. A
// tutorial's column has no tag and is not found here.
void RoomScene::updateItem() {
    auto* column = dynamic_cast<ItemSelectLayer*>(getChildByTag(RoomTag::kItemColumn));
    Node* status = getChildByTag(RoomTag::kStatusBar);
    if (!column || !status) return;
    column->showItem(Util::getCurrentScene(), ItemBarStyle::kColumn);
    column->setPositionY(status->getPositionY() - status->getContentSize().height / 2 -
                         column->getContentSize().height / 2 + kUpdatedColumnRaise);
}

void RoomScene::startTimers() {
    // A repayment day gets the collector's entrance and none of the timers below, so neither
    // visitors nor the wife's talk cut in.
    if (hensaiMode) {
        scheduleOnce([this](float dt) { startHensaiScene(dt); }, kRepaymentEntranceSeconds,
                     kHensaiStartKey);
        return;
    }
    // A count of one or more shortens the visitor timer from 10 s to 2 s.
    const bool lucky = Util::getUserDefaultInt("lucky_visitor_count") >= 1;
    if (lucky) showLuckyDisplay();
    schedule([this](float dt) { visitorTimer(dt); }, kVisitorTimerKey,
             lucky ? kLuckyDoorSeconds : kDoorSeconds);
    if (!wifeIsSilent(levelNow()))
        schedule([this](float dt) { wifeTalkTimer(dt); }, kWifeTalkTimerKey, kWifeTalkSeconds);
    if (Util::isForceWork())
        schedule([this](float dt) { checkWifeForceWork(dt); }, kForceWorkTimerKey,
                 kForceWorkWatchSeconds);
}

void RoomScene::showLuckyDisplay() {
    Node* column = getChildByTag(RoomTag::kItemColumn);
    Node* background = getBackground();
    Sprite* icon = Sprite::createWithSpriteFrameName("icon_item02.png");
    if (column) column->setVisible(false);
    if (!column || !background || !icon) return;
    const Vec2 at = background->convertToNodeSpace(column->getPosition());
    icon->setPosition(at.x, at.y - icon->getContentSize().height / 2);
    // The jump ends where it starts, so the icon hops in place; its position must be set before
    // this. Five hops in 2 s and 1 s of rest make a round of 3 s.
    icon->runAction(RepeatForever::create(Sequence::create(
        JumpTo::create(kLuckyJumpSeconds, icon->getPosition(), kLuckyJumpHeight, kLuckyJumps),
        DelayTime::create(kLuckyRestSeconds))));
    background->addChild(icon, kLuckyIconZ);
}

// --- Taps and reload ---------------------------------------------------------------------

void RoomScene::onRoomTap() {
    // checkTalkQue gets the tap first and can use it up. After that, a tap on an ordinary day
    // without a visitor does nothing.
    if (checkTalkQue()) return;
    if (hensaiMode)
        tapInRepayment();
    else if (visitorPresent)
        tapInVisit();
}

void RoomScene::tapInVisit() {
    // A visit takes two taps here: the first, in kRequested, shows the result and moves on to
    // kLeaving, the second reloads. kReloading matches neither branch, so more taps cannot start a
    // second reload.
    if (roomState == RoomState::kLeaving) {
        roomState = RoomState::kReloading;
        delFukidashi();
        goHome();
    } else if (roomState == RoomState::kRequested) {
        showVisitResult();
    }
}

// The minus sign is dropped for the loss text, so -5000 reads as 5000 in red; a gain is blue and
// zero black. A visitor's answer, if there is one, is queued to follow.
void RoomScene::showVisitResult() {
    delFukidashi();
    if (visitorMoney >= 1)
        showMessagePopup(Util::formatText(texts.get(1), Util::formatNumber(visitorMoney)),
                         {0, 0, 255});
    else if (visitorMoney < 0)
        showMessagePopup(Util::formatText(texts.get(2), Util::formatNumber(-visitorMoney)),
                         {255, 0, 0});
    else
        showMessagePopup(texts.get(3), {0, 0, 0});
    if (!visitorAnswer.empty()) visitorTalks.push_back(visitorAnswer);
    roomState = RoomState::kLeaving;
}

void RoomScene::tapInRepayment() {
    // While a help video is polled the room stays bare: its result opens the next popup.
    if (roomState != RoomState::kDeciding || moviePending || routeTaken) return;
    // Moved on before the popup is opened, so a second tap fails the test above and cannot open
    // another.
    roomState = RoomState::kPaying;
    delFukidashi();
    switch (HensaiRules::choosePopup(Util::getMoney(), dueAmount, Util::getSyakin())) {
        case HensaiRules::Popup::FallingShort:
            showHensaiNG_Confirm();
            break;
        case HensaiRules::Popup::Pay:
            showHensaiOK_Confirm();
            break;
        case HensaiRules::Popup::PayAll:
            showAllHensaiComfirm();
            break;
    }
}

void RoomScene::goHome() {
    // The callback captures nothing and builds a new room, so init reads the stored state afresh.
    runAction(Sequence::create(DelayTime::create(kReloadDelaySeconds), CallFunc::create([] {
                                   Director::getInstance()->replaceScene(FadeTransition::create(
                                       kReloadFadeSeconds, RoomScene::createScene()));
                               })));
}
