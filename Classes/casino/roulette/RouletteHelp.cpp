// The roulette's help popup: three pages of rules with back and next buttons and a close
// button. It lies on the view (the board, which also carries the wheel during the spin)
// and changes nothing in the game.
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "ui/Fonts.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kCloseButton = "close.png";
constexpr const char* kBackButton = "button_back.png";
constexpr const char* kNextButton = "button_next.png";
constexpr const char* kArrowFrame = "yajirushi_migi.png";  // the page row stands by its height
constexpr float kWidthFactor = 1.6f;
constexpr float kHeightFactor = 1.5f;
constexpr int kTextTitle = 36;  // the pages are 37 to 39
constexpr int kFirstPage = 1;
constexpr int kLastPage = 3;
constexpr float kTitleFontSize = 18;
constexpr float kBodyFontSize = 16;
constexpr float kTextGap = 10;     // above the title and between title and body
constexpr float kBodyMargin = 30;  // panel width minus the body's line width
constexpr float kPageButtonGap = 25;
constexpr float kPageRowLift = 20;  // above half the arrow frame's height
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kBlue{0, 0, 255};

}  // namespace

// Slides an empty panel down from above and has showHelp fill it once it has arrived. Page turns
// later call showHelp directly, without a new slide.
void RouletteScene::openHelp(int firstPage) {
    Node* panel = addPopupPanel(kTagHelpDimmer, kTagHelpPanel, kWidthFactor, kHeightFactor);
    if (!panel) return;
    Node* view = getChildByTag(kTagView);
    Node* dimmer = panel->getParent();
    const Size d = dimmer->getContentSize();
    // The panel rests at half the view's height. The dimmer has coordinates of its own, so the
    // point goes through world space, and only its y is used.
    const float restY =
        dimmer
            ->convertToNodeSpace(view->convertToWorldSpace({0, view->getContentSize().height / 2}))
            .y;
    panel->setPosition(d.width / 2, PopupSlide::aboveTop(panel, d.height));
    panel->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(PopupSlide::kSeconds, {d.width / 2, restY})),
        CallFunc::create([this, firstPage] { showHelp(firstPage); })));
}

// Rebuilds the whole panel for each page, so nothing of the page before has to be tracked or
// updated. It stops when the panel can no longer be found.
void RouletteScene::showHelp(int page) {
    Node* panel = popupPanel(kTagHelpDimmer, kTagHelpPanel);
    if (!panel) return;
    panel->removeAllChildrenWithCleanup(true);
    const Size p = panel->getContentSize();

    MenuItemSprite* close = TintedButton::create(kCloseButton, nullptr);
    if (close) {
        close->setCallback([this, close](Ref*) { closeHelp(close); });
        Menu* menu = Menu::create(close);
        menu->setPosition(p.width, p.height);
        panel->addChild(menu, 2);
    }

    // Follows the lower edge of the title. A title 20 high gives p.height - 30, and the body then
    // starts at p.height - 40; without a title the body moves up to p.height - 20.
    float titleBottom = p.height - kTextGap;
    if (Label* title = Label::createWithTTF(m_text.get(kTextTitle), Fonts::kGame, kTitleFontSize)) {
        title->setColor(kBlue);
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(p.width / 2, p.height - kTextGap);
        panel->addChild(title, 1);
        titleBottom -= title->getContentSize().height;
    }
    // A page outside 1 to 3 shows the title alone. The page number is added to the title's text
    // number, so page 2 reads 36 + 2 = 38.
    if (page >= kFirstPage && page <= kLastPage) {
        if (Label* body =
                Label::createWithTTF(m_text.get(kTextTitle + page), Fonts::kGame, kBodyFontSize)) {
            body->setColor(kBlack);
            body->setAlignment(TextHAlignment::LEFT);
            body->setMaxLineWidth(p.width - kBodyMargin);
            // Anchored at its top edge, so a longer text grows downwards and does not run into the
            // title.
            body->setAnchorPoint({0.5f, 1});
            body->setPosition(p.width / 2, titleBottom - kTextGap);
            panel->addChild(body, 1);
        }
    }

    // Makes the callback for a target page. The number is copied into the callback, which outlives
    // this call.
    auto turn = [this](int to) {
        return [this, to](Ref*) {
            playPress();
            showHelp(to);
        };
    };
    MenuItemSprite* back = TintedButton::create(kBackButton, turn(page - 1));
    MenuItemSprite* next = TintedButton::create(kNextButton, turn(page + 1));
    if (back && next) {
        // Hidden, not left out: back on page 1 would lead to page 0 and next on page 3 to page 4,
        // while the menu goes on aligning the same two items on each page.
        back->setVisible(page > kFirstPage);
        next->setVisible(page <= kLastPage - 1);
        Menu* menu = Menu::create(back, next);
        menu->alignItemsHorizontallyWithPadding(kPageButtonGap);
        // The frame is not drawn here; only its height places the row. A frame 40 high puts the
        // row at 40 / 2 + 20 = 40. If it is not found, the back button's height stands in.
        SpriteFrame* arrow = SpriteFrameCache::getInstance()->getSpriteFrameByName(kArrowFrame);
        const float arrowHeight =
            arrow ? arrow->getOriginalSize().height : back->getContentSize().height;
        menu->setPosition(p.width / 2, arrowHeight / 2 + kPageRowLift);
        panel->addChild(menu, 2);
    }
}

void RouletteScene::closeHelp(MenuItem* button) {
    playPress();
    Node* panel = popupPanel(kTagHelpDimmer, kTagHelpPanel);
    if (!panel) return;
    button->setEnabled(false);  // the slide runs once
    // The dimmer may go only when the slide is over, because the panel is its child and goes with
    // it. The view is looked up again at that moment.
    PopupSlide::slideOut(panel, panel->getParent()->getContentSize().height, [this] {
        if (Node* v = getChildByTag(kTagView)) v->removeChildByTag(kTagHelpDimmer);
    });
}
