// The rules popup's pages: the title, the body of the page (page 2 with the HIT and STAND
// pictures) and the page buttons, rebuilt whole at each change; the close button.
#include "casino/blackjack/BlackjackScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/BarParts.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 5;
constexpr int kTitleText = 31;
// Indexed by page - 1, so page 3 reads index 2, text 35. The 0 keeps page 2's slot so that the
// later pages stay aligned; showHelp takes its page 2 branch before it would read it.
constexpr int kPageTexts[] = {32, 0, 35, 36, 37};  // page 2 has two texts of its own
constexpr int kHitText = 33;
constexpr int kStandText = 34;
constexpr float kTitleFontSize = 18;
constexpr float kTitleMargin = 10;
constexpr float kBodyFontSize = 16;
constexpr float kBodyMargin = 30;  // the body wraps this much inside the panel's width
constexpr float kBodyGap = 10;     // below the title
constexpr float kPictureScale = 0.7f;
constexpr float kCaptionGap = 5;   // a picture's caption below it
constexpr float kPictureGap = 30;  // the STAND picture below the HIT caption
constexpr float kPageButtonGap = 25;
constexpr float kPageButtonLift = 20;
constexpr const char* kHitFrame = "bj_button2.png";
constexpr const char* kStandFrame = "bj_button1.png";
constexpr const char* kArrowFrame = "yajirushi_migi.png";  // only its height places the buttons

// The content size leaves out the node's own scale, so it is multiplied in here: a picture 100
// high at scale 0.7 takes up 70.
float scaledHeight(const Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// Places the node d below the other, centred at x.
void placeBelow(Node* node, const Node* above, float x, float d) {
    // Both positions are taken as centres, so half of each height comes off along with the gap.
    // With the upper node at y 200 and 40 high, a node 60 high and d 10, the result is 200 - 20 -
    // 30 - 10 = 140.
    node->setPosition(x,
                      above->getPositionY() - scaledHeight(above) / 2 - scaledHeight(node) / 2 - d);
}

}  // namespace

void BlackjackScene::showHelp(int page) {
    Node* table = getTable();
    Node* popup = table ? table->getChildByTag(kTagHelpPopup) : nullptr;
    Node* panel = popup ? popup->getChildByTag(kTagHelpPanel) : nullptr;
    // Nothing is built unless the table, the popup and its panel are all there, so a call while
    // the help is closed has no effect.
    if (!panel) return;
    panel->removeAllChildren();
    const Size size = panel->getContentSize();
    const float x = size.width / 2;

    if (MenuItemSprite* close = TintedButton::create("close.png", [this](Ref*) { closeHelp(); })) {
        Menu* menu = Menu::create(close);
        // The panel's top right corner, measured from its lower left.
        menu->setPosition(size.width, size.height);
        panel->addChild(menu);
    }
    // The node placed last. Each block hangs below it and then takes its place, so the order of
    // the calls is the order down the page.
    Node* above = nullptr;
    if (Label* title = BarParts::create(texts.get(kTitleText), kTitleFontSize, BarParts::kBlue)) {
        title->setAlignment(TextHAlignment::CENTER);
        // The title's top edge ends up 10 below the panel's: with a panel 400 high and a title 20
        // high the centre is at 380.
        title->setPosition(x, size.height - title->getContentSize().height / 2 - kTitleMargin);
        panel->addChild(title);
        above = title;
    }
    auto body = [&](int key, TextHAlignment alignment, float gap) {
        Label* label = BarParts::create(texts.get(key), kBodyFontSize, BarParts::kBlack);
        if (!label) return;
        // Wrapping comes before placing, because placeBelow reads the label's height and that
        // grows with the number of lines.
        label->setMaxLineWidth(size.width - kBodyMargin);
        label->setAlignment(alignment);
        if (above) placeBelow(label, above, x, gap);
        panel->addChild(label);
        above = label;
    };
    auto picture = [&](const char* frame, float gap) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return;
        // The scale is set first for the same reason: placeBelow measures the scaled height.
        sprite->setScale(kPictureScale);
        if (above) placeBelow(sprite, above, x, gap);
        panel->addChild(sprite);
        above = sprite;
    };
    if (page == 2) {
        picture(kHitFrame, kBodyGap);
        body(kHitText, TextHAlignment::CENTER, kCaptionGap);
        picture(kStandFrame, kPictureGap);
        body(kStandText, TextHAlignment::CENTER, kCaptionGap);
    } else if (page >= kFirstPage && page <= kLastPage) {
        // The range test above keeps the index within 0 to 4; a page outside 1 to 5 would show the
        // title without a body.
        body(kPageTexts[page - 1], TextHAlignment::LEFT, kBodyGap);
    }

    MenuItemSprite* back = TintedButton::create("button_back.png", [this, page](Ref*) {
        playPressSound();
        // This rebuild removes the menu holding the pressed button, so it stays the last statement
        // of the handler.
        showHelp(page - 1);
    });
    MenuItemSprite* next = TintedButton::create("button_next.png", [this, page](Ref*) {
        playPressSound();
        showHelp(page + 1);
    });
    if (!back || !next) return;
    // Both buttons are made on each page and the one that would lead out of the range is hidden:
    // back on page 1, next on page 5.
    back->setVisible(page > kFirstPage);
    next->setVisible(page < kLastPage);
    Menu* pages = Menu::create(back, next);
    pages->alignItemsHorizontallyWithPadding(kPageButtonGap);
    Sprite* arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    const float arrowHeight = arrow ? arrow->getContentSize().height : 0;
    // An arrow 40 high gives y 40; without the picture its height counts as 0 and y is 20.
    pages->setPosition(x, arrowHeight / 2 + kPageButtonLift);
    panel->addChild(pages);
}
