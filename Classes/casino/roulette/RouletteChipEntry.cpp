// The chip count entry: a popup over the board with a numeric box prefilled with the count,
// the range and payout lines, an error line, OK (the checks of RouletteRules) and cancel.
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// Asks for the number of chips and passes a valid count on to the purchase step. showSheetInput
// builds the popup from values the board has set: m_rate, m_chipvalue, m_maxchip and m_chipnum.
// pressEntryOk and pressEntryCancel find the panel's parts again by tag, let the rules decide, and
// leave through closeEntry, which fades the popup out before anything follows. A refused entry
// keeps the popup open, so the player can correct the number.
constexpr const char* kBoxFrame = "nyuryoku.png";
constexpr const char* kOkButton = "button3.png";
constexpr const char* kCancelButton = "button4.png";

// Indexes into m_text for the strings of this popup.
constexpr int kTextTitle = 2;
constexpr int kTextChipUnit = 3;
constexpr int kTextUpTo = 11;
constexpr int kTextPayout = 35;
constexpr int kTextTimes = 8;

constexpr float kFontSize = 16;
constexpr float kErrorFontSize = 14;
constexpr float kBoxFontSize = 15;
constexpr Size kBoxSize{100, 30};
// Limits the typing to 999 at most; the real upper limit, m_maxchip, is checked on OK.
constexpr int kBoxMaxCharacters = 3;
constexpr float kTitleDrop = 10;   // title's centre: its height plus this below the top
constexpr float kRangeDrop = 30;   // range line's centre: its height plus this
constexpr float kPayoutLift = 20;  // above the panel's middle
constexpr float kErrorGap = 60;    // error line's top below the title's bottom
constexpr float kBoxDrop = 25;     // box below the panel's middle
constexpr float kButtonGap = 5;
constexpr float kPanelHeightFactor = 1;  // the picture's own height
constexpr float kCloseSeconds = 0.5f;    // the dimmer's fade-out
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBlue{0, 0, 255};

Label* line(Node* panel, const std::string& text, const Color3B& color) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, kFontSize);
    if (!label) return nullptr;
    label->setColor(color);
    panel->addChild(label);
    return label;
}

}  // namespace

void RouletteScene::showSheetInput() {
    // Cleared before the panel is made, so the board accepts a new choice even if the popup can't
    // be built.
    m_areaChosen = false;
    Node* panel = addPopupPanel(kTagPopup, kTagPanel, kPopupWidthFactor, kPanelHeightFactor);
    if (!panel) return;
    const Size p = panel->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    panel->setPosition(panel->getParent()->getContentSize().width / 2, visible.height - p.height);

    // Stands in for the title's lower edge if there is no title, so the error line still has a
    // position.
    float titleBottom = p.height;
    if (Label* title = line(panel, m_text.get(kTextTitle), kBlack)) {
        const float h = title->getContentSize().height;
        // With a panel height of 200 and a title height of 20, the centre is at 170, the lower
        // edge at 160 and the error line's top at 100.
        title->setPosition(p.width / 2, p.height - h - kTitleDrop);
        titleBottom = title->getPositionY() - h / 2;
    }
    if (Label* range = line(panel,
                            Util::formatText("(1%s￥%d   %d%s)", m_text.get(kTextChipUnit),
                                             m_chipvalue, m_maxchip, m_text.get(kTextUpTo)),
                            kBlack))
        range->setPosition(p.width / 2, p.height - range->getContentSize().height - kRangeDrop);
    if (Label* payout = line(
            panel,
            Util::formatText("%s  %d%s", m_text.get(kTextPayout), m_rate, m_text.get(kTextTimes)),
            kBlue)) {
        payout->setPosition(p.width / 2, p.height / 2 + kPayoutLift);
        payout->setTag(kTagEntryPayout);
    }
    // Created empty and found again by tag: pressEntryOk writes its message here and does nothing
    // if this label or the box is missing.
    if (Label* error = Label::createWithSystemFont("", Fonts::kSystemBold, kErrorFontSize)) {
        error->setColor(kRed);
        // Anchored at its top edge, so a taller message grows downwards, away from the title.
        error->setAnchorPoint({0.5f, 1});
        error->setPosition(p.width / 2, titleBottom - kErrorGap);
        panel->addChild(error, 1, kTagEntryError);
    }

    EditBox* box = EditBox::create(kBoxSize, NineSliceSprite::createWithSpriteFrameName(kBoxFrame));
    if (box) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(p.width / 2, p.height / 2 - kBoxDrop);
        box->setFontSize(kBoxFontSize);
        box->setFontColor(kBlack);
        box->setMaxLength(kBoxMaxCharacters);
        box->setInputMode(EditBox::InputMode::Numeric);
        box->setReturnType(EditBox::ReturnType::Done);
        // Shows 1 on a new board, or the last count that was within range.
        box->setText(Util::formatText("%d", m_chipnum));
        box->setDelegate(this);
        panel->addChild(box, 10, kTagEntryBox);
        // The unit's centre is its own width to the right of the box's edge, which leaves a gap of
        // half that width: a unit 16 wide starts 8 after the box.
        if (Label* unit = line(panel, m_text.get(kTextChipUnit), kBlue))
            unit->setPosition(
                box->getPositionX() + kBoxSize.width / 2 + unit->getContentSize().width,
                box->getPositionY());
    }

    MenuItemSprite* ok = TintedButton::create(kOkButton, [this](Ref*) { pressEntryOk(); });
    MenuItemSprite* cancel =
        TintedButton::create(kCancelButton, [this](Ref*) { pressEntryCancel(); });
    if (ok && cancel) {
        Menu* menu = Menu::create(ok, cancel);
        menu->alignItemsHorizontallyWithPadding(kButtonGap);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kCancelButton);
        // The row of buttons is centred one cancel button height above the panel's bottom.
        menu->setPosition(p.width / 2, frame->getOriginalSize().height);
        panel->addChild(menu, 1);
    }
    // Opened last, when the box and the rest of the panel are in place.
    if (box) box->openKeyboard();
}

// Clears the old message first, then has the rules check the text against range, chip value and
// money; only a result without an error closes the popup.
void RouletteScene::pressEntryOk() {
    playPress();
    Node* panel = popupPanel(kTagPopup, kTagPanel);
    auto* error = panel ? dynamic_cast<Label*>(panel->getChildByTag(kTagEntryError)) : nullptr;
    auto* box = panel ? dynamic_cast<EditBox*>(panel->getChildByTag(kTagEntryBox)) : nullptr;
    if (!error || !box) return;
    error->setString("");
    const RouletteRules::ChipCountCheck check =
        RouletteRules::checkChipCount(box->getText(), m_maxchip, m_chipvalue, Util::getMoney(),
                                      Util::getUserDefaultInt("tutorial5") == 0);
    // Range and error are separate results: a count within range is kept even if another check
    // refuses it, and the next entry is prefilled with it.
    if (check.inRange) m_chipnum = check.count;
    // The error is an index into m_text, with 0 for none.
    if (check.error != 0) {
        error->setString(m_text.get(check.error));
        return;
    }
    closeEntry([this] { showBuyConfirm(); });
}

void RouletteScene::pressEntryCancel() {
    playPress();
    // The rules may refuse to cancel, depending on the tutorial5 setting, the chip value and the
    // money; the popup then stays open.
    if (!RouletteRules::canCancelChipEntry(Util::getUserDefaultInt("tutorial5") == 0, m_chipvalue,
                                           Util::getMoney()))
        return;
    // No next step: the player is back on the board. m_betarea keeps the last choice until another
    // area is touched.
    closeEntry(nullptr);
}

// The dimmer fades out and goes; then the next step. Its buttons no longer answer.
void RouletteScene::closeEntry(std::function<void()> then) {
    Node* panel = popupPanel(kTagPopup, kTagPanel);
    if (!panel) return;
    // Without this, a second press during the half second of fading could start the closing and
    // its next step twice.
    disableButtons(panel);
    Node* dimmer = panel->getParent();
    dimmer->runAction(
        Sequence::create(FadeOut::create(kCloseSeconds), CallFunc::create([dimmer, then] {
                             RefPtr<Node> keep(dimmer);  // alive until the step returns
                             // Copied to a local because the captured one belongs to the action,
                             // which the cleanup on the next line may release while this callback
                             // is still running.
                             const std::function<void()> next = then;
                             dimmer->removeFromParentAndCleanup(true);
                             // Runs after the removal, so a popup opened by the next step doesn't
                             // meet the old one in the scene.
                             if (next) next();
                         })));
}
