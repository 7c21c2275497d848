// The retry offer after a lost game: a post to a social network buys one more gauge for the
// same bet; closing the offer ends the game as lost. The first post made takes the offer.
#include "casino/roulette/RouletteOutcome.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr const char* kPicture = "share_roulette_ojisan.png";
constexpr const char* kShareButton = "tw_icon.png";
constexpr const char* kCloseButton = "button4.png";
constexpr const char* kPostImage = "share_roulette.png";
constexpr const char* kPostLinkPath = "store.php";
constexpr int kPostKind = 1;
constexpr int kTextOffer = 27;
constexpr int kTextPost1 = 29;
constexpr int kTextPost2 = 30;
constexpr int kTextPost3 = 31;
constexpr int kTextThanks = 34;
constexpr float kPanelFactor = 1.3f;
constexpr float kFontSize = 18;
constexpr float kOfferLift = 10;  // the offer's centre above the panel's middle
constexpr float kButtonGap = 10;  // the share button's top below the middle
constexpr float kCloseLift = 10;  // the close button's lower edge above the panel's
constexpr float kThanksSeconds = 0.75f;
constexpr float kRetryFadeSeconds = 1.0f;

// Returns the menu rather than the button, because callers place the menu and read the button's
// height from its first child. It returns null when the button cannot be made, so each caller
// tests the result before placing it.
Menu* addButton(Node* panel, const char* frame, const MenuItem::Callback& callback) {
    MenuItemSprite* button = TintedButton::create(frame, callback);
    if (!button) return nullptr;
    Menu* menu = Menu::create(button);
    panel->addChild(menu, 1);
    return menu;
}

}  // namespace

void RouletteScene::showRetryChance() {
    Node* board = getChildByTag(kTagView);
    ModalLayer* dimmer = board ? PopupPanel::addDimmer(board, kPopupZ, kTagPopup) : nullptr;
    if (!dimmer) return;
    // A set m_retryOffer marks the offer as open. pressRetryClose and shareOK both look the panel
    // up through it and clear it before they act, so whichever comes first decides and the other
    // finds nothing to do.
    m_retryOffer = dimmer;
    Node* panel = PopupPanel::slideIn(dimmer, kPanelFactor, kPanelFactor, kPanelZ, kTagPanel);
    const Size p = panel->getContentSize();
    if (Sprite* picture = Sprite::createWithSpriteFrameName(kPicture)) {
        picture->setPosition(p.width / 2, p.height);
        panel->addChild(picture, 1);
    }
    if (Label* offer = Label::createWithTTF(m_text.get(kTextOffer), Fonts::kGame, kFontSize)) {
        offer->setColor({0, 0, 255});
        offer->setAlignment(TextHAlignment::CENTER);
        offer->setPosition(p.width / 2, p.height / 2 + kOfferLift);
        panel->addChild(offer, 1);
    }
    if (Menu* share = addButton(panel, kShareButton, [this](Ref*) { pressShare(); })) {
        const float h = share->getChildren().front()->getContentSize().height;
        // The menu's position is the button's centre, so half its height comes off as well. With a
        // panel 300 high and a button 40 high the centre is 150 - 10 - 20 = 120, which puts the
        // button's top at 140, 10 below the middle.
        share->setPosition(p.width / 2, p.height / 2 - kButtonGap - h / 2);
        share->setTag(kTagShareMenu);
    }
    if (Menu* close = addButton(panel, kCloseButton, [this](Ref*) { pressRetryClose(); })) {
        const float h = close->getChildren().front()->getContentSize().height;
        close->setPosition(p.width / 2, kCloseLift + h / 2);
    }
}

// Starts the post and leaves the offer as it stands, buttons included. What happens next depends
// on which of shareOK and shareCancel is called on this scene.
void RouletteScene::pressShare() {
    playPress();
    const std::string text = postText(m_text.get(kTextPost1), Util::getSyakin(),
                                      m_text.get(kTextPost2), m_text.get(kTextPost3));
    AppPlatform::snsPost(this, kPostKind, text, ServerRequest::gameApiServer() + kPostLinkPath,
                         FileUtils::getInstance()->fullPathForFilename(kPostImage));
}

void RouletteScene::pressRetryClose() {
    playPress();
    Node* dimmer = m_retryOffer.get();
    Node* panel = dimmer ? dimmer->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return;
    m_retryOffer = {};  // a late post finds no offer
    // The slide takes time, so the buttons are disabled first. A second press during it could
    // otherwise start another post from an offer that is already closed.
    disableButtons(panel);
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [this, dimmer] {
        // The result is shown after the dimmer has left the board, so the two do not overlap.
        dimmer->removeFromParentAndCleanup(true);
        showResult(false);
    });
}

void RouletteScene::shareOK() {
    // Counted before the offer is checked, so a post that finds no open offer still raises the
    // count by one.
    Util::setKeibaPlayCount(Util::getKeibaPlayCount() + 1);
    Node* board = getChildByTag(kTagView);
    Node* dimmer = m_retryOffer.get();
    // The panel is accepted only while its dimmer still hangs on the current board. If the board
    // was replaced while the post was being made, the method ends here without a retry.
    Node* panel = dimmer && board && dimmer->getParent() == board ? dimmer->getChildByTag(kTagPanel)
                                                                  : nullptr;
    if (!panel) return;
    m_retryOffer = {};  // the first post takes the offer
    // Takes out the picture, the text and both buttons, so nothing on the panel can be pressed
    // while the thanks are shown.
    panel->removeAllChildrenWithCleanup(true);
    const Size p = panel->getContentSize();
    if (Label* thanks = Label::createWithTTF(m_text.get(kTextThanks), Fonts::kGame, kFontSize)) {
        thanks->setColor({0, 0, 0});
        thanks->setAlignment(TextHAlignment::CENTER);
        thanks->setPosition(p.width / 2, p.height / 2);
        panel->addChild(thanks, 1);
    }
    const float top = dimmer->getContentSize().height;
    panel->runAction(Sequence::create(DelayTime::create(kThanksSeconds),
                                      CallFunc::create([this, panel, dimmer, top] {
                                          PopupSlide::slideOut(panel, top, [this, dimmer] {
                                              // Clearing the tag first means a lookup by kTagPopup
                                              // can no longer reach this dimmer while it is being
                                              // removed.
                                              dimmer->setTag(-1);
                                              dimmer->removeFromParentAndCleanup(true);
                                              startRetryFade();
                                          });
                                      })));
}

void RouletteScene::startRetryFade() {
    ModalLayer* fade = addBlackCover();
    if (!fade) return;
    // startLastAction runs between the two fades, when the cover is fully black, so the change of
    // view behind it is not seen. The cover is removed from the scene, not from the board, once it
    // is clear again.
    fade->runAction(Sequence::create(FadeIn::create(kRetryFadeSeconds),
                                     CallFunc::create([this] { startLastAction(); }),
                                     FadeOut::create(kRetryFadeSeconds),
                                     CallFunc::create([this] { removeChildByTag(kTagPopup); })));
}

// A cancelled post changes nothing: m_retryOffer stays set, so the player can post again or close
// the offer.
void RouletteScene::shareCancel() {}
