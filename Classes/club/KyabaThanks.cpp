// Her thanks after a gift or a right quiz answer: the table is captured for sharing, she says
// a line under four hearts, and the phase ends in the item-won popup (with its share), the
// first time's tutorial 27, or plain idle talk.
#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/KyabaFloorScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "platform/AppPlatform.h"
#include "state/ItemData.h"
#include "state/KyabaData.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/ShareCapture.h"

using namespace engine;

namespace {

// One string serves twice: as the tutorial's name for addTutorial and as the saved int that marks
// it as shown.
constexpr const char* kThanksTutorial = "tutorial27";
constexpr float kInfoWidthScale = 1.65f;
constexpr float kInfoHeightScale = 1.3f;
constexpr float kInfoRestDrop = 50;  // below the visible middle
constexpr float kInfoTextSize = 16;
constexpr float kInfoTextGap = 10;
constexpr float kShareGap = 20;
constexpr float kItemScale = 0.7f;
constexpr float kItemRiseShare = 0.2f;    // of the item picture's height
constexpr float kDecorationOverlap = 30;  // into the panel's top edge
constexpr float kBotanShift = 15;         // left of the panel's centre
constexpr int kShareKind = 1;
constexpr const char* kShareFormat = "キャバ嬢を満足させたぜ。\n絶対オレに惚れてるな。\n  #%s \n ";
constexpr const char* kGameTitle = "Zelvorin";
constexpr const char* kStorePath = "store.php";
constexpr Color3B kHighlightRed{255, 0, 0};

// The info popup's dimmer carries the same tag, but it hangs on the background. Searching the
// scene's own children therefore finds the blocker and leaves that dimmer alone.
void removeBlocker(Node* scene) {
    scene->removeChildByTag(FloorNodeTag::kPopup, true);
}

}  // namespace

// Puts up the thanks at once and leaves the ending to one of three delayed sequences. A gained
// level goes before the tutorial: with levelsGained 2 and "tutorial27" still 0 the item popup
// comes, the flag stays 0, and the tutorial waits for a later thanks without a gain.
void KyabaFloorScene::showThanks(int thanksLevel, int levelsGained, const std::string& comment) {
    Node* bg = background();
    if (!bg) return;
    // Presses are held back while the thanks play. Opacity 0 keeps the table undimmed, both for
    // the player and for the capture that follows.
    if (ModalLayer* blocker = PopupPanel::addDimmer(this, kBlockerZ, FloorNodeTag::kPopup))
        blocker->setBackgroundOpacity(0);
    // Requested before her line and the hearts are put up; share() later posts the file at
    // ShareCapture::path().
    ShareCapture::save(this);

    if (!comment.empty()) {
        showFukidashi(comment);
    } else {
        const std::vector<std::string> lines =
            Util::getKyabaThanks(kyabaData->getNo(), thanksLevel);
        // The empty list must be tested first, since it would ask for a number from 0 to -1. With
        // three lines the range asked for is 0 to 2.
        showFukidashi(lines.empty() ? texts.get(FloorTextKey::kNoThanks)
                                    : lines[size_t(Util::getRand(0, int(lines.size()) - 1))]);
    }
    kyabaHeartAction(kThanksHearts);

    if (levelsGained > 0) {
        // The two delays add up, the second starting after her present comment. Idle talk already
        // resumes at that comment, but the blocker stays until showItemWon removes it.
        runAction(Sequence::create(
            DelayTime::create(kItemWonCommentSeconds), CallFunc::create([this] {
                showFukidashi(kyabaData->getPresentComment());
                startTalk();
            }),
            DelayTime::create(kItemWonPopupSeconds),
            CallFunc::create([this, levelsGained] { showItemWon(levelsGained); })));
    } else if (Util::getUserDefaultInt(kThanksTutorial) == 0) {
        runAction(Sequence::create(DelayTime::create(kThanksTutorialSeconds),
                                   CallFunc::create([this] { showThanksTutorial(); })));
    } else {
        // The blocker goes before the talk starts, so the table can be used again from that
        // moment.
        runAction(Sequence::create(DelayTime::create(kThanksTalkSeconds), CallFunc::create([this] {
                                       removeBlocker(this);
                                       startTalk();
                                   })));
    }
}

// Swaps the scene's transparent blocker for the info popup, which brings a dimmer of its own on
// the background.
void KyabaFloorScene::showItemWon(int levelsGained) {
    removeBlocker(this);
    ItemData* item = Util::getItemData(kyabaData->getItemNo());
    // An item without a record is won under an empty name and shows no picture.
    const std::string itemName = item ? item->getName() : "";
    showInfoPopup(Util::formatText(texts.get(FloorTextKey::kItemWon), kyabaData->getName(),
                                   itemName, levelsGained));
    // showInfoPopup returns nothing, so the panel is found again by its tags. Both lookups can
    // fail, as the popup is not built without a background or a dimmer.
    Node* dimmer = popupLayer();
    Node* panel = dimmer ? dimmer->getChildByTag(FloorNodeTag::kPanel) : nullptr;
    if (item && panel) {
        if (Sprite* picture =
                Sprite::createWithSpriteFrameName(Util::formatText("item%d.png", item->getNo()))) {
            picture->setScale(kItemScale);
            const Size p = panel->getContentSize();
            // The rise uses the unscaled height: a picture 100 high is drawn 70 high and sits 20
            // above the panel's middle.
            picture->setPosition(p.width / 2,
                                 p.height / 2 + picture->getContentSize().height * kItemRiseShare);
            panel->addChild(picture);
        }
    }
    // Gives back the reference obtained from getItemData, after the last use of the record.
    if (item) item->release();
}

void KyabaFloorScene::showThanksTutorial() {
    removeBlocker(this);
    Node* bg = background();
    if (!bg) return;
    // The new arrow below takes the same tag, so an older one has to go first.
    bg->removeChildByTag(FloorNodeTag::kArrow, true);
    ClubParts::addTutorial(bg, kThanksTutorial, kPopupZ);
    if (Node* menu = bg->getChildByTag(FloorNodeTag::kReturnMenu)) {
        if (Sprite* arrow = ClubParts::addBlinkingArrow(bg, menu->getPosition(), kThanksArrowZ,
                                                        FloorNodeTag::kArrow,
                                                        ClubParts::kArrowShowDelaySeconds))
            arrow->setPositionY(menu->getPositionY() - arrow->getContentSize().height);
    }
    // Reached even when there is no return menu to point at. Without a background the method has
    // already left, and the tutorial remains due.
    Util::setUserDefaultInt(kThanksTutorial, 1);
}

void KyabaFloorScene::showInfoPopup(const std::string& text) {
    Node* bg = background();
    ModalLayer* dimmer = bg ? PopupPanel::addDimmer(bg, kPopupZ, FloorNodeTag::kPopup) : nullptr;
    if (!dimmer) return;
    // A nine-slice panel comes first because the frame is stretched below; ClubParts::frame stands
    // in if it cannot be made.
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = ClubParts::frame("popup.png");
    const Size frame = panel->getContentSize();
    // A frame of 200 by 100 becomes a panel of 330 by 130.
    panel->setContentSize({frame.width * kInfoWidthScale, frame.height * kInfoHeightScale});
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, kInfoPanelZ, FloorNodeTag::kPanel);
    const Size area = dimmer->getContentSize();
    PopupSlide::slideIn(panel, area.width / 2, area.height / 2 - kInfoRestDrop, area.height);
    // decorateInfoPopup reads the panel's position, which is the resting place once the slide has
    // ended, so it waits for the slide's full length.
    panel->runAction(Sequence::create(
        DelayTime::create(PopupSlide::kSeconds),
        CallFunc::create([this, dimmer, panel] { decorateInfoPopup(dimmer, panel); })));
    const Size p = panel->getContentSize();

    Label* label =
        ClubParts::label(text, kInfoTextSize, BarParts::kBlack, 0, TextHAlignment::CENTER);
    // The centre lies a full text height plus 10 below the top edge: text 20 high is centred 30
    // down and leaves 20 free above it.
    label->setPosition(p.width / 2, p.height - label->getContentSize().height - kInfoTextGap);
    panel->addChild(label);
    Util::colorBracketedPart(label, kHighlightRed);

    MenuItemSprite* shareButton = ClubParts::button("tw_icon.png", [this](Ref*) { share(); });
    // This icon is measured but never added to the panel. With an icon 40 high and a panel 200
    // high the share button sits at 100 - 20 - 20 = 60; without the icon it sits at 80.
    Sprite* hidden = Sprite::createWithSpriteFrameName("fb_icon.png");
    const float iconHeight = hidden ? hidden->getContentSize().height : 0;
    panel->addChild(
        ClubParts::menuOf(shareButton, {p.width / 2, p.height / 2 - iconHeight / 2 - kShareGap}));

    ClubParts::addClosingButton(dimmer, panel);
}

// Both pictures are children of the dimmer, so they are placed in its coordinates from the panel's
// resting position. For a panel centred at 190 and 130 high, top is 190 + 65 - 30 = 225, and a
// picture 100 high is centred at 275, its lower 30 overlapping the panel.
void KyabaFloorScene::decorateInfoPopup(Node* dimmer, Node* panel) {
    const Vec2 centre = panel->getPosition();
    const float top = centre.y + panel->getContentSize().height / 2 - kDecorationOverlap;
    Sprite* botan = ClubParts::picture("kyaba_cutin_botan.png");
    botan->setPosition(centre.x - kBotanShift, top + botan->getContentSize().height / 2);
    dimmer->addChild(botan, 1);
    ClubParts::growIn(botan);
    Sprite* her = ClubParts::picture(Util::formatText("kyaba%d_cutin5.png", kyabaData->getNo()));
    her->setPosition(centre.x, top + her->getContentSize().height / 2);
    dimmer->addChild(her, 2);
}

void KyabaFloorScene::share() {
    BarParts::playPressSound();
    AppPlatform::snsPost(this, kShareKind, Util::formatText(kShareFormat, std::string(kGameTitle)),
                         ServerRequest::gameApiServer() + kStorePath, ShareCapture::path());
}

// Neither outcome of a share changes anything in the scene.
void KyabaFloorScene::shareOK() {}

void KyabaFloorScene::shareCancel() {}

void KyabaFloorScene::dissmissInterstitial() {}

void KyabaFloorScene::changeScene(float) {}
