/*
 * Assembles the offer in init and then waits for one press. The popup starts its slide first and
 * the sign, the text lines and the buttons are hung on it afterwards, so they travel with it and
 * are laid out in its own coordinates. Both buttons lead to answer, where a flag lets the first
 * press through, and the end of the slide-out removes the layer. The share-wait methods are
 * separate from this path and reach their labels through tags on the popup.
 */
#include "ui/GoldWingAskLayer.h"

#include "economy/BuyScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/PopupSlide.h"
#include "ui/SwallowingListener.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextDebt = 1;
constexpr int kTextShort = 2;
constexpr int kTextAsk = 3;
constexpr int kTextHours = 4;
constexpr int kTextMinutes = 5;
constexpr int kTextSnsWait = 6;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr const char* kPopupFrame = "popup.png";
constexpr const char* kSignFrame = "shophane.png";
constexpr const char* kBuyButton = "button1.png";
constexpr const char* kCloseButton = "button11.png";
constexpr const char* kMenuHeightFrame = "button4.png";  // the menu stands this high
constexpr const char* kPressSound = "infl.mp3";
constexpr Size kMissingPopupSize{170, 160};

// Returns null when the label cannot be created, so callers test the result before placing it.
Label* blackLabel(const std::string& text) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, GoldWingAskLayer::kFontSize);
    if (label) label->setColor({0, 0, 0});
    return label;
}

// A line centred at x right under the line above it (at aboveY, aboveHeight high).
float lineBelow(Node* popup, Label* line, float x, float aboveY, float aboveHeight) {
    const float y = aboveY - aboveHeight / 2 - line->getContentSize().height;
    line->setPosition(x, y);
    popup->addChild(line, 0);
    return y;
}

// The panel, widened; a plain node of the usual size stands in when the picture is
// missing, so that the buttons still come up and the offer can be closed.
Node* createPopup() {
    Node* popup = nullptr;
    Size own = kMissingPopupSize;
    if (NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName(kPopupFrame)) {
        own = panel->getOriginalSize();
        popup = panel;
    } else {
        log("gold-wing popup picture %s missing", kPopupFrame);
        popup = Node::create();
    }
    popup->setContentSize({own.width * GoldWingAskLayer::kPopupWidthFactor, own.height});
    popup->setAnchorPoint({0.5f, 0.5f});
    return popup;
}

}  // namespace

GoldWingAskLayer::~GoldWingAskLayer() = default;

GoldWingAskLayer* GoldWingAskLayer::create() {
    return createAndInit<GoldWingAskLayer>();
}

bool GoldWingAskLayer::init() {
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    setAnchorPoint({0.5f, 0.5f});
    setAnchorPositions(true);
    texts_ = Util::getText("goldwingasktext");

    SwallowingListener::attach(this);

    window_ = Director::getInstance()->getWinSize();
    Node* popup = createPopup();
    addChild(popup, kPopupZ, kPopupTag);
    PopupSlide::slideIn(popup, window_.width / 2, window_.height / 2, window_.height);

    const Size p = popup->getContentSize();
    // Without the sign the text starts at half the panel's height. With a sign 20 high on a panel
    // 160 high it starts at 160 - 3 * 20 = 100, level with the sign.
    float signY = p.height / 2;
    if (Sprite* sign = Sprite::createWithSpriteFrameName(kSignFrame)) {
        const Size s = sign->getContentSize();
        signY = p.height - kSignRows * s.height;
        sign->setPosition(p.width / 2 - kSignColumns * s.width, signY);
        popup->addChild(sign, 0);
    }
    Label* first = blackLabel(texts_.get(kTextShort));
    Label* second = blackLabel(texts_.get(kTextAsk));
    Label* debt =
        blackLabel(Util::formatText(texts_.get(kTextDebt), Util::formatNumber(Util::getSyakin())));
    // All three lines or none, since each one is placed from the height of the line above it.
    if (first && second && debt) {
        first->setPosition(p.width / 2 + kFirstLineShift, signY);
        popup->addChild(first, 0);
        // The debt is formatted first but stands last: its place depends on where the second line
        // ended up.
        const float secondY =
            lineBelow(popup, second, p.width / 2, signY, first->getContentSize().height);
        lineBelow(popup, debt, p.width / 2, secondY, second->getContentSize().height);
    }

    MenuItemSprite* buy = TintedButton::create(kBuyButton, [this](Ref*) { answer(true); });
    MenuItemSprite* close = TintedButton::create(kCloseButton, [this](Ref*) { answer(false); });
    if (buy && close) {
        Menu* menu = Menu::create(buy, close);
        menu->alignItemsHorizontallyWithPadding(kButtonGap);
        SpriteFrame* frame =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(kMenuHeightFrame);
        // The height of a button picture that is not shown sets the menu's y, with the buy
        // button's own height as the substitute.
        menu->setPosition(p.width / 2,
                          frame ? frame->getOriginalSize().height : buy->getContentSize().height);
        popup->addChild(menu, 0);
    } else {
        log("gold-wing buttons missing");
    }
    return true;
}

void GoldWingAskLayer::update(float) {}

void GoldWingAskLayer::answer(bool buy) {
    if (answered_) return;  // one answer: a second press during the slide-out does nothing
    answered_ = true;
    if (Util::isSE()) Audio::getInstance()->playEffect(kPressSound);
    if (buy) {
        // Pushing keeps the current scene on the stack beneath the packs, so the offer still
        // exists and its slide-out is started below in this case as well.
        if (Scene* packs = BuyScene::createScene()) Director::getInstance()->pushScene(packs);
    }
    Node* popup = getChildByTag(kPopupTag);
    if (!popup) return;
    // The layer goes only when the slide reports its end; removing it at once would take the
    // popup, its child, off the screen without any movement.
    PopupSlide::slideOut(popup, window_.height, [this] { removeFromParentAndCleanup(true); });
}

std::string GoldWingAskLayer::convertSecToHour(int seconds) {
    // 3725 seconds give 1, 2 and 5 for the hours text; 125 seconds give 2 and 5 for the minutes
    // text. Exactly 3600 already counts as an hour and gives 1, 0 and 0.
    if (seconds <= 0) return "0";
    const int hours = seconds / kSecondsPerHour;
    const int minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const int rest = seconds % kSecondsPerMinute;
    if (hours >= 1) return Util::formatText(texts_.get(kTextHours), hours, minutes, rest);
    return Util::formatText(texts_.get(kTextMinutes), minutes, rest);
}

// Shows exactly one of the two children, and changes nothing unless the popup and both of them are
// found.
void GoldWingAskLayer::updateSnsPostRemain(float) {
    Node* popup = getChildByTag(kPopupTag);
    if (!popup) return;
    Node* waiting = popup->getChildByTag(kSnsRemainTag);
    Node* ready = popup->getChildByTag(kSnsReadyTag);
    if (!waiting || !ready) return;
    const int remain = Util::getSnsPostRemainTime();
    if (remain < 1) {
        ready->setVisible(true);
        waiting->setVisible(false);
        return;
    }
    ready->setVisible(false);
    waiting->setVisible(true);
    // A waiting node that is no label is still shown and hidden above; just its text is skipped.
    // The remaining time is at least 1 here, so the "0" of convertSecToHour does not occur.
    if (auto* label = dynamic_cast<Label*>(waiting)) {
        label->setString(Util::formatText(texts_.get(kTextSnsWait), convertSecToHour(remain)));
    }
}
