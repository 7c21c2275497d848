// Visitors: the door timer rings, the door waits 5 s (or, under the door tutorial, until
// tapped), and its tap brings in a visitor drawn by the visit rules, who gives or takes
// money at that moment and speaks through the room's bubble and tap machine.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomFigures.h"
#include "room/RoomScene.h"
#include "room/VisitRules.h"
#include "state/Util.h"
#include "state/VisitorData.h"
#include "ui/BarParts.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kDashLevel = 1;         // the door is run at, not rung
constexpr float kDoorSeconds = 5.0f;  // a door nobody opens leaves after this
constexpr float kDoorHeightsUp = 2;   // door's y above the middle, in door heights
constexpr int kDoorZ = 10;
constexpr int kDoorArrowZ = 1;
constexpr int kVisitorZ = 2;
constexpr float kVisitorFrameSeconds = 0.75f;
constexpr float kVisitorPauseSeconds = 1.0f;
constexpr float kWideRoomVisitorScale = 0.8f;
constexpr float kWideRoomVisitorShift = 5;  // right
constexpr int kNobodyText = 3;
constexpr const char* kLuckyKey = "lucky_visitor_count";
constexpr const char* kDoorTutorialKey = "tutorial16";

// Visitor 7, frame 1 gives "raihousya7_1.png". Even two ints of 11 characters need 37 bytes with
// the ending zero, so the buffer of 40 holds any pair.
std::string visitorFrame(int no, int frame) {
    char name[40];
    std::snprintf(name, sizeof name, "raihousya%d_%d.png", no, frame);
    return name;
}

// Null when either frame is missing; the caller then leaves the figure standing still. One round
// lasts 2 x 0.75 + 1 = 2.5 s.
Action* visitorIdle(int no) {
    Animation* animation = Animation::create();
    for (int frame = 1; frame <= 2; ++frame)
        if (!animation->addSpriteFrameWithName(visitorFrame(no, frame))) return nullptr;
    animation->setDelayPerUnit(kVisitorFrameSeconds);
    // Puts the figure's own picture, frame 1, back before the pause; otherwise the pause would be
    // spent on frame 2.
    animation->setRestoreOriginalFrame(true);
    return RepeatForever::create(
        Sequence::create(Animate::create(animation), DelayTime::create(kVisitorPauseSeconds)));
}

}  // namespace

void RoomScene::visitorTimer(float) {
    Node* background = getBackground();
    // One visit per room: visit() sets visitorPresent and nothing here clears it. A door still
    // waiting also blocks a second ring, since both would carry the same tag.
    if (!background || visitorPresent || background->getChildByTag(RoomTag::kDoor)) return;
    delFukidashi();
    ringDoor();
}

// The caller has already checked the background, which is used here without a test.
void RoomScene::ringDoor() {
    Node* background = getBackground();
    const bool dash = levelNow() == kDashLevel;
    if (Util::isSE()) Audio::getInstance()->playEffect(dash ? "dash.mp3" : "interphone01.mp3");
    MenuItemSprite* item =
        TintedButton::create(dash ? "houmon1.png" : "houmon2.png", [this](Ref*) { visit(); });
    if (!item) return;
    const Size door = item->getContentSize();
    Menu* menu = Menu::create(item);
    // With a background 480 high and a door 40 x 50, the menu stands at (20, 340), its left edge
    // on the background's.
    menu->setPosition(door.width / 2,
                      background->getContentSize().height / 2 + kDoorHeightsUp * door.height);
    // The tag is on the menu, not on the button, so removing the tagged node takes the whole door
    // away.
    background->addChild(menu, kDoorZ, RoomTag::kDoor);
    // Once the door leaves by itself its tag is free, and a later tick of the visitor timer can
    // ring again. Under the tutorial there is no such limit.
    if (Util::getUserDefaultInt(kDoorTutorialKey) != 0)
        menu->runAction(Sequence::create(DelayTime::create(kDoorSeconds), RemoveSelf::create()));
    else
        showDoorTutorial(menu, door.height);
}

void RoomScene::showDoorTutorial(Node* door, float doorHeight) {
    Node* background = getBackground();
    showTutorialMessage(kDoorTutorialKey);
    // Made only to learn the arrow's height and never added to the room. For a door at y 340, 50
    // high, and an arrow 30 high, the arrow centres on 300, its tip touching the door's lower edge
    // at 315.
    Sprite* probe = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!probe) return;
    addBlinkingArrow(background,
                     {door->getPositionX(),
                      door->getPositionY() - doorHeight / 2 - probe->getContentSize().height / 2},
                     false, kDoorArrowZ, RoomTag::kDoorArrow);
}

void RoomScene::visit() {
    BarParts::playPressSound();
    delFukidashi();
    // The flag is tested and set before any money moves, so a second call in the same room cannot
    // pay or charge again.
    if (visitorPresent) return;
    visitorPresent = true;
    if (Node* navigation = getChildByTag(RoomTag::kNavigation)) navigation->setVisible(false);
    Node* background = getBackground();
    if (!background) return;
    background->removeChildByTag(RoomTag::kDoor);
    // Read before the writes below set the key to 1; the draw and the tutorial clean-up both
    // depend on the old value.
    const bool firstVisit = Util::getUserDefaultInt(kDoorTutorialKey) == 0;
    if (firstVisit) {
        background->removeChildByTag(RoomTag::kDoorArrow);
        Util::setOnlyButton(0);
    }

    const int level = levelNow();
    const int lucky = Util::getUserDefaultInt(kLuckyKey);
    const int money = Util::getMoney();
    const bool needGiving = VisitRules::needsGiving(lucky, money, firstVisit);
    VisitorData* first = Util::getVisitorData(level);
    std::vector<VisitorData*> rows;
    // The whole list for the level is loaded only when a giver is needed and the first draw is not
    // one. Otherwise the rows stay empty.
    if (needGiving && first && !VisitRules::gives(first)) rows = Util::getVisitorDataArray(level);
    RefPtr<VisitorData> visitor(VisitRules::choose(first, std::move(rows), needGiving));
    if (visitor) visitor->release();  // the RefPtr holds the loader's reference now
    // A null visitor counts as nobody with a rate of 0, so no money is added below.
    const int no = visitor ? visitor->getNo() : VisitRules::kNobody;
    const float rate = visitor ? visitor->getRate() : 0.0f;
    const int change = VisitRules::moneyChange(rate, Util::getReturnMoneyOfMonth(level), money);
    // The visit's writes as one group: a lucky visit is spent with the money it brings.
    Util::transaction([&] {
        // Counts down only from 1 or more, so the stored count stops at 0.
        if (lucky >= 1) {
            log("lucky count %d", lucky - 1);
            Util::setUserDefaultInt(kLuckyKey, lucky - 1);
        }
        if (firstVisit) Util::setUserDefaultInt(kDoorTutorialKey, 1);
        if (rate != 0) Util::addMoney(change);
    });

    if (no == VisitRules::kNobody) {
        delFukidashi();
        showMessagePopup(texts.get(kNobodyText), {0, 0, 0});
        // No figure or bubble is made, so the asking state is skipped and the next tap goes
        // straight to the end of the visit.
        roomState = RoomState::kLeaving;
        return;
    }
    Node* figure = BarParts::frameOrEmpty(visitorFrame(no, 1));
    const Size own = figure->getContentSize();
    const Size area = background->getContentSize();
    // A figure 100 x 160 on a background 320 x 480 stands at (60, 336); the wide room moves it to
    // (65, 336).
    Vec2 at{own.width / 2 + own.width / 10, area.height / 2 + area.height / 5};
    if (level == RoomFigures::kWideRoomLevel) {
        figure->setScale(kWideRoomVisitorScale);
        at.x += kWideRoomVisitorShift;
    }
    figure->setPosition(at);
    if (Action* idle = visitorIdle(no)) figure->runAction(idle);
    // Added, and placed, before the bubble is shown: showFukidashi finds the speaker by this tag
    // and measures from his position. The visitor is not null here, because that case returned
    // above as nobody.
    background->addChild(figure, kVisitorZ, RoomTag::kVisitor);
    showFukidashi(visitor->getAsk(), RoomTag::kVisitor);
    // The money has already been booked; these two are kept for the later taps that show the
    // outcome.
    visitorMoney = change;
    visitorAnswer = visitor->getAnswer();
    roomState = RoomState::kRequested;
}
