// The machine's frame: its construction in the fixed order (texts, sheets, state, the
// stored machine, the body and its dressing by value, buttons, status bar and music, reels,
// pay table, bottom bar, item bar, first-visit tutorial, jackpot display, timers, fever
// offer, slam touches).
#include "casino/slot/SlotPlayScene.h"

#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPayLines.h"
#include "casino/slot/SlotPlayLimits.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kSlotNoKey = "slot_no";
constexpr const char* kBackground = "bg_none.png";
constexpr const char* kSheets[] = {"slot1.plist", "slotparts2.plist", "slotparts3.plist"};
// Alpha 0 keeps the layer itself invisible; the picture comes from the background sprite.
constexpr Color4B kClearColour{120, 0, 0, 0};
constexpr float kDefaultStepSeconds = 0.05f;

// Indices into the "slottext" table; the stake text is a format that takes the line mode and then
// the stake.
constexpr int kTextStake = 11;
constexpr int kTextFeverOffer = 12;
constexpr float kStakeFontSize = 12;
constexpr Color3B kYellow{255, 255, 0};
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

// The button rows below the reel window, from the body's centre.
constexpr float kButtonRowY = -110;
constexpr float kStakeRowY = -150;
constexpr float kStopGap = 70;   // between the stop buttons' centres
constexpr float kStartX = -125;  // the start button, left of the stop buttons
constexpr float kLineX = 110;    // the line button, right
// Shared by the stake frame and its label, so the two stay centred on each other.
constexpr float kStakeFrameX = -10;
constexpr float kPlateY = -116;  // the button plate's centre
constexpr uint8_t kPlateOpacity = 150;
constexpr float kDecorationFrameSeconds = 1.0f;
constexpr float kKirinLift = 50;
constexpr float kFireDrop = 112;
constexpr float kKumoDrop = 105;  // below the reel window's centre
constexpr Vec2 kSasaPlace{10, 80};

// The pay table: seven marks in a row above the reel window.
struct PayMark {
    int tag;
    const char* frame;
    // Printed under the mark as "x100" and so on; nothing in the pay table's construction
    // calculates with it.
    int rate;
};
// The order here is the order on screen from left to right, and the first entry gets the larger
// font.
constexpr PayMark kPayMarks[] = {
    {kTagAtariSeven, "slot_atari7.png", 100}, {kTagAtariBar, "slot_atari3.png", 50},
    {kTagAtariMelon, "slot_atari1.png", 20},  {kTagAtariBell, "slot_atari2.png", 10},
    {kTagAtariCherry3, "slot_atari4.png", 5}, {kTagAtariCherry2, "slot_atari5.png", 3},
    {kTagAtariCherry1, "slot_atari6.png", 1},
};
constexpr float kPayTableY = 118;  // above the body's centre
constexpr float kPayMarkGap = 44;  // between mark centres
constexpr float kFirstMarkFontSize = 18;
constexpr float kMarkFontSize = 14;

constexpr float kBottomBarLift = 80;  // above the body's bottom
constexpr float kHelpInset = 50;      // from the body's right edge
constexpr float kReturnInset = 40;    // from the body's left edge
constexpr float kPanelMargin = 20;    // the bottom panel, narrower than the screen
constexpr uint8_t kPanelOpacity = 150;
constexpr int kBottomPanelZ = 1;

// Turns the upward arrow picture round so that it points down at a button beneath it.
constexpr float kHalfTurn = -180;

constexpr float kJackpotFrameDrop = 10;  // below the status bar
constexpr float kJackpotFontSize = 18;
constexpr float kJackpotLabelDrop = 10;  // below the frame's centre
constexpr int kJackpotFrameZ = 8;
constexpr int kJackpotLabelZ = 9;

// These names go to Sprite::create, while those of betFrame are looked up as sprite frames. The
// default case serves the 100-yen machine.
const char* bodyFrame(int denomination) {
    switch (denomination) {
        case kMachine1000:
            return "slot1000bg.png";
        case kMachine5000:
            return "slot5000bg.png";
        case kMachine10000:
            return "slot10000bg.png";
        case kMachine50000:
            return "slot50000bg.png";
        default:
            return "slot100bg.png";
    }
}

const char* betFrame(int denomination) {
    switch (denomination) {
        case kMachine1000:
            return "slot1000_betframe.png";
        case kMachine5000:
            return "slot5000_betframe.png";
        case kMachine10000:
            return "slot10000_betframe.png";
        case kMachine50000:
            return "slot50000_betframe.png";
        default:
            return "slot100_betframe.png";
    }
}

// Two frames, each for a second, for ever.
void runTwoFrames(Sprite* sprite, const std::string& first, const std::string& second) {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName(first);
    animation->addSpriteFrameWithName(second);
    animation->setDelayPerUnit(kDecorationFrameSeconds);
    // The callers create the sprite with the first frame, so restoring the original picture after
    // a round fits the start of the next.
    animation->setRestoreOriginalFrame(true);
    if (Animate* animate = Animate::create(animation))
        sprite->runAction(RepeatForever::create(animate));
}

}  // namespace

Scene* SlotPlayScene::createScene() {
    return Scene::createWithChild(create());
}

SlotPlayScene* SlotPlayScene::create() {
    return createAndInit<SlotPlayScene>();
}

SlotPlayScene::~SlotPlayScene() = default;

// Builds the visit in an order that later steps rely on: sheets before any sprite made by frame
// name, denomination before the body, the body before everything hung on it, and the status bar
// before the jackpot frame that is placed below it.
bool SlotPlayScene::init() {
    m_texts = Util::getText("slottext");
    if (!ColorLayer::initWithColor(kClearColour)) return false;
    m_spriteSheets.assign(std::begin(kSheets), std::end(kSheets));
    // Has to come before the builders, which create their sprites by frame name and skip a sprite
    // that comes back null.
    Util::loadSpriteFrame(m_spriteSheets);

    m_isSpinning = 0;
    m_isPlayed = m_isTutorial = m_isAddPlayMovie = m_isSlotBank = m_isBangChance = m_isMovieWait =
        false;
    m_isReelMoving = {false, false, false};
    m_playCount = m_chanceCount = m_feverCount = m_useItem = m_freePlay = m_visitWin = 0;
    jackpotPool = m_jackpotShown = 0;

    KeyValueStore* store = KeyValueStore::getInstance();
    // Sets the value that picks the body, the decoration, the stake frame and the ink of the pay
    // table, so it is read before buildBody.
    denomination = SlotPlayLimits::denominationOf(store->getIntegerForKey(kSlotNoKey, 0));
    m_lineMode = kMinLineMode;
    // The stored choice is used up once read. Unless another machine is stored before the next
    // entry, that entry reads 0 and plays as the 100-yen machine.
    Util::transaction([store] {
        store->setIntegerForKey(kSlotNoKey, 0);
        store->flush();
        Util::setCurrentScene(SceneId::kSlot);
    });

    const Size visible = Director::getInstance()->getVisibleSize();
    buildBody(visible);

    if (HeaderMenuLayer* bar = HeaderMenuLayer::create()) {
        addChild(bar, kStatusBarZ, kTagStatusBar);
        bar->setMenu(false);
    }
    Util::setBackgroundMusic("slot.mp3");

    // One entry per reel must exist before a reel is used, because reelDelay indexes this vector
    // directly with reel - 1.
    m_reelDelay.assign(kReelCount, kDefaultStepSeconds);
    createReel();

    // The body is missing when its picture could not be created. The parts that hang on it are
    // then left out, yet init still succeeds.
    if (Node* machine = body()) {
        buildPayTable(machine);
        buildBottomBar(machine, visible);
    }
    showItemSelectLayer();
    if (Node* machine = body(); machine && Util::getUserDefaultInt("tutorial9") == 0)
        showFirstVisitTutorial(machine);
    if (Node* machine = body()) buildJackpotDisplay(machine);
    startTimers();
    // On a fever day the visit opens with the video offer, whose wording is entry 12 of the text
    // table.
    if (Util::isSlotFeverDay()) confirmAdMovieShow(m_texts.get(kTextFeverOffer));

    TouchListener* touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* touch) { return onSlamTouchBegan(touch); };
    touches->onTouchEnded = [this](Touch* touch) { onSlamTouchEnded(touch); };
    touches->onTouchCancelled = [this](Touch* touch) { onSlamTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                          this);
    return true;
}

// Places background and body at the screen's centre. m_machinePos and m_bet are set before
// buildButtons, which needs the first for the pay line and the second for the stake label.
void SlotPlayScene::buildBody(const Size& visible) {
    const Vec2 centre{visible.width / 2, visible.height / 2};
    if (Sprite* background = Sprite::create(kBackground)) {
        background->setPosition(centre);
        addChild(background, kBackgroundZ, kTagBackground);
    }
    Sprite* machine = Sprite::create(bodyFrame(denomination));
    // Without a body there is nothing to dress; m_bet stays 0 and body() returns null for later
    // callers.
    if (!machine) return;
    machine->setPosition(centre);
    addChild(machine, kBodyZ, kTagBody);
    m_machinePos = machine->getPosition();
    m_bet = SlotPlayLimits::betOf(denomination);
    dressBody(machine);
    buildButtons(machine);
}

// Adds what tells the machines apart. The 1000-yen machine has a button plate but no decoration,
// the 10000-yen machine has its fire but no plate, and the others have both.
void SlotPlayScene::dressBody(Node* machine) {
    const Size b = machine->getContentSize();
    bool plate = true;
    Sprite* decoration = nullptr;
    switch (denomination) {
        case kMachine1000:
            break;
        case kMachine5000:
            if ((decoration = Sprite::createWithSpriteFrameName("slot5000_kirin1.png"))) {
                // Anchored by its lower right corner, so the picture ends flush with the body's
                // right edge whatever its width.
                decoration->setAnchorPoint({1, 0});
                decoration->setPosition(b.width, kKirinLift);
                runTwoFrames(decoration, "slot5000_kirin1.png", "slot5000_kirin2.png");
            }
            break;
        case kMachine10000:
            plate = false;
            if ((decoration = Sprite::createWithSpriteFrameName("slot10000_fire1.png"))) {
                decoration->setPosition(b.width / 2, b.height / 2 - kFireDrop);
                runTwoFrames(decoration, "slot10000_fire1.png", "slot10000_fire2.png");
            }
            break;
        case kMachine50000:
            if ((decoration = Sprite::createWithSpriteFrameName("slot50000_kumo1.png"))) {
                decoration->setPosition(b.width / 2, b.height / 2 - kKumoDrop);
                runTwoFrames(decoration, "slot50000_kumo1.png", "slot50000_kumo2.png");
            }
            break;
        default:
            if ((decoration = Sprite::createWithSpriteFrameName("slot100_sasa.png"))) {
                // Anchored by its lower left corner, so kSasaPlace is the offset from the body's
                // corner. This decoration is a single still frame.
                decoration->setAnchorPoint({0, 0});
                decoration->setPosition(kSasaPlace);
            }
            break;
    }
    if (decoration) machine->addChild(decoration);
    if (plate) {
        if (Sprite* buttonPlate = Sprite::createWithSpriteFrameName("slot_buttonA_bg.png")) {
            buttonPlate->setPosition(b.width / 2, b.height / 2 + kPlateY);
            buttonPlate->setOpacity(kPlateOpacity);
            machine->addChild(buttonPlate);
        }
    }
}

// Fills one menu with start, stop and line buttons, then adds stake frame, stake label and pay
// line directly to the body. The buttons are therefore found through bodyButton, the other parts
// through the body's own tags.
void SlotPlayScene::buildButtons(Node* machine) {
    const Size b = machine->getContentSize();
    const float midX = b.width / 2;
    const float rowY = b.height / 2 + kButtonRowY;
    std::vector<MenuItem*> items;
    // A button whose picture is missing is skipped, so a later lookup of its tag can return null.
    auto add = [&](const char* frame, int tag, Vec2 at, MenuItem::Callback callback) {
        if (MenuItemSprite* item = TintedButton::create(frame, std::move(callback))) {
            item->setTag(tag);
            item->setPosition(at);
            items.push_back(item);
        }
    };
    add("slot_buttonB2.png", kTagStart, {midX + kStartX, rowY}, [this](Ref*) { pressStart(); });
    // Reels count from 1. Reel 1 gets tag 25 at 70 left of the centre, reel 2 tag 26 at the
    // centre, reel 3 tag 27 at 70 right. The callback captures reel by value, because the loop
    // variable is gone when the button is pressed.
    for (int reel = 1; reel <= kReelCount; ++reel)
        add("slot_buttonA.png", kTagStopFirst + reel - 1, {midX + (reel - 2) * kStopGap, rowY},
            [this, reel](Ref*) { reelStop(reel); });
    // Stands on the stake row, 40 below the start and stop buttons.
    add("slot_buttonC2.png", kTagLine, {midX + kLineX, b.height / 2 + kStakeRowY},
        [this](Ref*) { pressLine(); });
    Menu* menu = Menu::createWithArray(items);
    // With the menu at the origin, item positions are also body coordinates;
    // showFirstVisitTutorial relies on this when it places its arrows.
    menu->setPosition(0, 0);
    machine->addChild(menu, 1, kTagButtonMenu);

    if (Sprite* frame = Sprite::createWithSpriteFrameName(betFrame(denomination))) {
        frame->setPosition(midX + kStakeFrameX, b.height / 2 + kStakeRowY);
        machine->addChild(frame, 1, kTagBetFrame);
    }
    if (Label* stake = SlotParts::gameLabel("", kStakeFontSize, kYellow)) {
        stake->setPosition(midX + kStakeFrameX, b.height / 2 + kStakeRowY);
        machine->addChild(stake, 2, kTagBetLabel);
        // Must follow addChild, since refreshBetLabel finds the label by its tag on the body.
        refreshBetLabel();
    }
    if (Sprite* payLine = Sprite::createWithSpriteFrameName("payline1.png")) {
        // m_machinePos is the body's place in the scene, so it has to be converted before it can
        // position a child of the body.
        payLine->setPosition(machine->convertToNodeSpace(m_machinePos));
        machine->addChild(payLine, 2, kTagPayLine);
    }
}

// Writes the current line mode and total stake: with bet 1000 and line mode 2 the text receives 2
// and 2000. Call it after a change of m_bet or m_lineMode. It does nothing while body or label is
// missing.
void SlotPlayScene::refreshBetLabel() {
    Node* machine = body();
    auto* label = machine ? dynamic_cast<Label*>(machine->getChildByTag(kTagBetLabel)) : nullptr;
    if (label)
        label->setString(Util::formatText(m_texts.get(kTextStake), m_lineMode,
                                          SlotPlayLimits::stakeOf(m_bet, m_lineMode)));
}

// Looks in the button menu only. Help and return sit in the bottom menu under tags 1 and 2 and are
// not found here. Null when body, menu or button is missing.
Node* SlotPlayScene::bodyButton(int tag) const {
    Node* machine = body();
    Node* menu = machine ? machine->getChildByTag(kTagButtonMenu) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

void SlotPlayScene::buildPayTable(Node* machine) {
    const Size b = machine->getContentSize();
    const Color3B ink = denomination == kMachine10000 ? kBlack : kWhite;
    const int count = static_cast<int>(std::size(kPayMarks));
    for (int i = 0; i < count; ++i) {
        const PayMark& mark = kPayMarks[i];
        Sprite* picture = Sprite::createWithSpriteFrameName(mark.frame);
        // The place depends on i, so a missing picture leaves a gap and the other marks keep their
        // positions.
        if (!picture) continue;
        // Centres the row on the body: with seven marks the middle index is 3, so mark 0 stands at
        // -3 * 44 = -132, mark 3 at 0 and mark 6 at +132. Dividing by 2.0f keeps the half step
        // that an even number of marks would need.
        picture->setPosition(b.width / 2 + (i - (count - 1) / 2.0f) * kPayMarkGap,
                             b.height / 2 + kPayTableY);
        machine->addChild(picture, kPayTableZ, mark.tag);
        const std::string rate = Util::formatText("x%d", mark.rate);
        if (Label* label =
                SlotParts::gameLabel(rate, i == 0 ? kFirstMarkFontSize : kMarkFontSize, ink)) {
            const Size p = picture->getContentSize();
            // The label's top centre sits on the picture's lower edge, so the rate hangs below the
            // mark.
            label->setAnchorPoint({0.5f, 1});
            label->setPosition(p.width / 2, 0);
            picture->addChild(label);
        }
    }
}

void SlotPlayScene::buildBottomBar(Node* machine, const Size& visible) {
    const Size b = machine->getContentSize();
    std::vector<MenuItem*> items;
    MenuItemSprite* help =
        TintedButton::create("slot_button_help.png", [this](Ref*) { pressHelp(); });
    if (help) {
        help->setTag(kTagHelpButton);
        help->setPosition(b.width - kHelpInset, kBottomBarLift);
        items.push_back(help);
    }
    // Created without a callback because the callback needs the finished button, which it hands to
    // pressReturn.
    MenuItemSprite* back = TintedButton::create("button_return.png", nullptr);
    if (back) {
        back->setTag(kTagReturnButton);
        back->setCallback([this, back](Ref*) { pressReturn(back); });
        back->setPosition(kReturnInset, kBottomBarLift);
        items.push_back(back);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->setPosition(0, 0);
    machine->addChild(menu, kBottomMenuZ, kTagBottomMenu);
    if (NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("menuuebg.png")) {
        const float height = panel->getOriginalSize().height;
        // Only the width is stretched, to 20 less than the screen (620 on a screen 640 wide); the
        // height stays that of the original picture.
        panel->setContentSize({visible.width - kPanelMargin, height});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(b.width / 2, kBottomBarLift);
        panel->setOpacity(kPanelOpacity);
        // The low z keeps the panel behind the bottom menu at z 10.
        machine->addChild(panel, kBottomPanelZ);
    }
}

// Slides in the message and sets blinking arrows at the start and line buttons. It is given the
// "tutorial9" key but does not set that value here. The message belongs to the scene, the arrows
// to the body.
void SlotPlayScene::showFirstVisitTutorial(Node* machine) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (MessageLayer* message = MessageLayer::create()) {
        message->setTutorial("tutorial9");
        addChild(message, kPopupZ);
        PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
    }
    auto blinkingArrow = [&](Node* button, int tag, bool below) {
        Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
        // Either the picture or the button may be missing; that arrow is then left out and the
        // other is still tried.
        if (!arrow || !button) return;
        // Half of both heights is the distance between centres at which the edges touch: a button
        // 60 high and an arrow 40 high give 50.
        const float half = (button->getContentSize().height + arrow->getContentSize().height) / 2;
        arrow->setPosition(button->getPositionX(), button->getPositionY() + (below ? -half : half));
        if (!below) arrow->setRotation(kHalfTurn);
        SlotParts::blinkForever(arrow);
        machine->addChild(arrow, kArrowZ, tag);
    };
    // The start arrow stands under its button pointing up; the line arrow stands above its button
    // and is turned to point down.
    blinkingArrow(bodyButton(kTagStart), kTagStartArrow, true);
    blinkingArrow(bodyButton(kTagLine), kTagLineArrow, false);
}

// Hangs the jackpot frame just under the status bar and puts the amount on it, starting at "0".
// Without the frame picture there is no amount label either, so code that looks up
// kTagJackpotLabel must allow for null.
void SlotPlayScene::buildJackpotDisplay(Node* machine) {
    Sprite* frame = Sprite::createWithSpriteFrameName("slot_jpframe.png");
    if (!frame) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    float top = visible.height;
    if (Node* bar = getChildByTag(kTagStatusBar)) top = bar->getBoundingBox().getMinY();
    // Falls back to the screen's top edge when the bar's box gives no usable lower edge, which
    // would put the frame off the screen.
    if (top <= 0) top = visible.height;
    const Size f = frame->getContentSize();
    // Worked out in screen coordinates and then converted for the body. With top at 900 and a
    // frame 60 high, the centre is at 900 - 10 - 30 = 860, leaving a gap of 10 under the bar.
    const Vec2 at =
        machine->convertToNodeSpace({visible.width / 2, top - kJackpotFrameDrop - f.height / 2});
    frame->setPosition(at);
    machine->addChild(frame, kJackpotFrameZ, kTagJackpotFrame);
    if (Label* amount = SlotParts::gameLabel("0", kJackpotFontSize, kYellow)) {
        // As wide as the frame and centred, so the amount stays in the middle as its digits grow.
        amount->setDimensions(f.width, 0);
        amount->setAlignment(TextHAlignment::CENTER);
        amount->setPosition(at.x, at.y - kJackpotLabelDrop);
        // The label is a child of the body and not of the frame, hence the shared position at and
        // the z one above the frame's.
        machine->addChild(amount, kJackpotLabelZ, kTagJackpotLabel);
    }
}

// Sound effects of the scene that go through here are silent when the player's setting,
// Util::isSE, is off.
void SlotPlayScene::playEffect(const char* name, bool loop) const {
    if (Util::isSE()) Audio::getInstance()->playEffect(name, loop);
}

// Uses find because indexing the map would insert an empty record for an unknown tag. The map
// keeps ownership; the pointer is good only while the record stays in it.
const Reel* SlotPlayScene::reelAt(int tag) const {
    auto found = m_reelMap.find(tag);
    return found == m_reelMap.end() ? nullptr : found->second.get();
}

// reelIndex counts from 0, unlike the reel numbers of isReelStopped and reelDelay, which count
// from 1.
StripKinds SlotPlayScene::stripKinds(int reelIndex) const {
    StripKinds kinds{};
    for (int c = 0; c < kReelLength; ++c) {
        // Reel index 1 and strip index 5 give 10000 + 100 + 5 = 10105, which getLine turns back
        // into 1. The scheme holds while a strip has at most 100 cells.
        const int tag = kTagCellBase + reelIndex * kTagReelStride + c;
        const Reel* reel = reelAt(tag);
        // Record and sprite are both required: a cell whose sprite has left the scene counts as
        // Dummy even if its record is still in the map.
        kinds[c] = reel && getChildByTag(tag) ? slotSymbolOf(reel->getKind()) : SlotSymbol::Dummy;
    }
    return kinds;
}
