// The status bar's hostess message: once a day in the room a hostess of the club writes; the
// day counts as done at OK, and yesterday's number one adds one gold wing then.
#include "ui/HeaderMenuLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/LimeChoice.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kLastLimeDayKey = "last_lime_check_day";
constexpr float kLimeFontSize = 14;
constexpr float kIconTopMargin = 10;
constexpr float kNameGap = 10;
constexpr int kLimeOkZ = 3;
constexpr int kNo1Wings = 1;
constexpr int kTextNo1Gift = 9;

}  // namespace

// The gate below reads a day that only the OK button writes, so a message left unanswered is drawn
// afresh at the next check. On a day already done, both girl numbers keep the values they had.
void HeaderMenuLayer::checkLime() {
    Util::checkKyabaData();
    const int today = Util::getDateInteger(0);
    // The test is >= and not ==, so a device clock set back to an earlier day brings no second
    // message. A missing key reads as 0 and lets the check go on.
    if (KeyValueStore::getInstance()->getIntegerForKey(kLastLimeDayKey, 0) >= today) return;

    LimeChoice::Inputs inputs;
    inputs.yesterdayGifts = Util::getKyabaYesterdayMitsugiInfo();
    inputs.no1OfLevel = [](int level) { return Util::getKyabaYesterdayNo1(level); };
    inputs.lastGiftDate = Util::getLastMistugiDate();
    inputs.lastGiftGirlNo = Util::getLastMistugiGirlNo();
    inputs.yesterday = Util::getDateInteger(-1);
    std::mt19937 generator = LimeChoice::freshGenerator();
    const LimeChoice choice = LimeChoice::choose(std::move(inputs), generator);
    // Both numbers must be stored before showLimeMessage runs, since it picks its text from them
    // and the OK button decides the gift by the first.
    limeNo1GirlNo = choice.no1GirlNo;
    limeThanksGirlNo = choice.thanksGirlNo;
    if (choice.girlNo != 0) showLimeMessage(choice.girlNo);
}

void HeaderMenuLayer::showLimeMessage(int girlNo) {
    KyabaData* girl = Util::getKyabaData(girlNo);
    if (!girl) return;  // a number the master data does not know: no message
    const int no = girl->getNo();
    const std::string name = girl->getName();
    // Number one wins over thanks, and the last text is for neither: with limeNo1GirlNo 0 and
    // limeThanksGirlNo 5 the thanks text is taken. The strings are copies, so they outlive the
    // release below.
    const std::string message = limeNo1GirlNo != 0      ? girl->getLime()
                                : limeThanksGirlNo != 0 ? girl->getLimeThanks()
                                                        : girl->getLimeEigyo();
    girl->release();

    ModalLayer* dimmer = addDimmer(kLimeZ, kTagLime);
    if (!dimmer) return;
    Node* panel = NineSliceSprite::create("lime_popup.png");
    if (!panel) panel = Node::create();
    panel->setAnchorPoint({0.5f, 0.5f});
    const Size area = dimmer->getContentSize();
    // The panel waits out of sight above the dimmer until the delayed slide, while the dimmer is
    // already in place.
    panel->setPosition(area.width / 2, PopupSlide::aboveTop(panel, area.height));
    dimmer->addChild(panel, 1, kTagPanel);
    AppPlatform::hideAdNative();
    panel->runAction(
        Sequence::create(DelayTime::create(kLimeSlideDelaySeconds),
                         CallFunc::create([this, dimmer, panel] { slideInPanel(dimmer, panel); })));

    const Size p = panel->getContentSize();
    char iconName[32];
    std::snprintf(iconName, sizeof iconName, "lime_icon%d.png", no);
    Sprite* icon = Sprite::createWithSpriteFrameName(iconName);
    const Size iconSize = icon ? icon->getContentSize() : Size();
    // For a 60 by 40 icon on a panel 200 high this gives x 60 and y 200 - 20 - 10 = 170. Without
    // an icon the size is zero, so the name still lands near the top left corner.
    const Vec2 iconAt(iconSize.width, p.height - iconSize.height / 2 - kIconTopMargin);
    if (icon) {
        icon->setPosition(iconAt);
        panel->addChild(icon, 1);
    }
    if (Label* label = BarParts::create(name, kLimeFontSize, BarParts::kWhite)) {
        // Half the icon, the gap and half the name are added because positions are centres: with
        // that 60 wide icon the name's left edge is at 60 + 30 + 10 = 100.
        label->setPosition(
            iconAt.x + iconSize.width / 2 + label->getContentSize().width / 2 + kNameGap, iconAt.y);
        panel->addChild(label, 1);
    }
    if (Label* label = BarParts::create(message, kLimeFontSize, BarParts::kBlack)) {
        label->setWidth(label->getContentSize().width);
        label->setPosition(p.width / 2, p.height / 2);
        panel->addChild(label, 1);
    }

    MenuItemSprite* ok = TintedButton::create("button4.png", nullptr);
    if (!ok) return;
    ok->setCallback([this, ok, dimmer, panel](Ref*) {
        // Disabled first, so a second tap during the slide out cannot credit the wing again.
        ok->setEnabled(false);
        // Copied at the press, so the credit and the popup after the slide agree even if the
        // member changes meanwhile.
        const bool no1 = limeNo1GirlNo != 0;
        // The gift and the day's message spent as one group: a kill never pays it twice.
        Util::transaction([no1] {
            if (no1) Util::addGoldWing(kNo1Wings);
            KeyValueStore* store = KeyValueStore::getInstance();
            // The day is taken at the press, not when the message opened: if the date changes
            // while it is open, the new day counts as done.
            store->setIntegerForKey(kLastLimeDayKey, Util::getDateInteger(0));
            store->flush();
        });
        BarParts::playPressSound();
        // The next popup waits until this one has slid out. The wing is already credited by then,
        // as showGoldWingMessage expects; without a gift no popup follows, so the ad hidden above
        // is asked back here.
        closePopup(dimmer, panel, [this, no1] {
            if (no1) {
                showGoldWingMessage(texts_.get(kTextNo1Gift), kNo1Wings);
            } else {
                showAdAgainInCasino();
            }
        });
    });
    Menu* menu = Menu::create(ok);
    menu->setPosition(p.width / 2, ok->getContentSize().height);
    panel->addChild(menu, kLimeOkZ, kTagLimeOk);
}
