// The machine's two help pages in the open help popup: the title, the pictures of the
// start, stop and line buttons with their texts, the page buttons and the close button.
// Nothing of the game changes and nothing pauses.
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "ui/BarParts.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextTitle = 27;
constexpr int kTextStart = 28;
constexpr int kTextStop = 29;
constexpr int kTextStopBody = 30;
constexpr int kTextLine = 31;
constexpr int kTextLineBody = 32;
constexpr int kFirstPage = 1;
constexpr int kLastPage = 2;
constexpr float kTitleFontSize = 18;
constexpr float kBodyFontSize = 16;
constexpr float kBodyMargin = 30;  // the panel's width less the body's
constexpr float kPictureScale = 0.7f;
constexpr float kTitleGap = 10;   // the title below the panel's top; the first picture below it
constexpr float kCaptionGap = 5;  // a caption below its picture
constexpr float kBlockGap = 30;   // the next block below a picture or caption
constexpr float kPageButtonGap = 25;
constexpr float kPageRowLift = 40;  // above half the arrow frame's height
constexpr int kContentZ = 1;
constexpr int kButtonZ = 2;
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kBlue{0, 0, 255};

// Adds the node centred on the panel with its top at top; returns its bottom.
float addTopAt(Node* panel, Node* node, float top) {
    // A missing node takes no space: the same top goes back, so whatever is placed from it moves
    // up.
    if (!node) return top;
    // The bounding box includes the scale, which the content size would not. A 100 high picture at
    // 0.7 counts as 70: with its top at 400 its centre goes to 365 and 330 is returned.
    const float height = node->getBoundingBox().size.height;
    node->setPosition(panel->getContentSize().width / 2, top - height / 2);
    panel->addChild(node, kContentZ);
    return top - height;
}

Node* picture(const char* frame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setScale(kPictureScale);
    return sprite;
}

Label* bodyText(const std::string& text, float panelWidth, TextHAlignment alignment) {
    Label* label = SlotParts::gameLabel(text, kBodyFontSize, kBlack);
    if (!label) return nullptr;
    label->setAlignment(alignment);
    // Text wraps inside the panel: 300 wide gives lines of at most 270, which leaves 15 on each
    // side when the label is centred.
    label->setMaxLineWidth(panelWidth - kBodyMargin);
    return label;
}

}  // namespace

// Rebuilds the panel from nothing for the given page, so opening the help and turning a page take
// the same path. The popup must already be open: without the dimmer and its panel under their tags
// nothing happens. Blocks are stacked downwards, each placed from the bottom edge that addTopAt
// returned for an earlier one. A page other than 1 or 2 gets the title and the buttons but no
// body.
void SlotPlayScene::showHelp(int page) {
    Node* dimmer = getChildByTag(kTagHelp);
    Node* panel = dimmer ? dimmer->getChildByTag(kTagHelpPanel) : nullptr;
    if (!panel) return;
    panel->removeAllChildrenWithCleanup(true);
    const Size p = panel->getContentSize();

    if (MenuItemSprite* close = TintedButton::create("close.png", [this](Ref*) {
            BarParts::playPressSound();
            // Looked up again at the time of the tap, since the popup found while building may be
            // gone by then.
            Node* openDimmer = getChildByTag(kTagHelp);
            Node* openPanel = openDimmer ? openDimmer->getChildByTag(kTagHelpPanel) : nullptr;
            // A panel that is still sliding ignores the tap, so a second press cannot start a
            // second slide.
            if (!openPanel || openPanel->getNumberOfRunningActions() > 0) return;
            // The slide ends later than this callback, so the dimmer is held weakly and removed
            // only if it still exists.
            WeakRef<Node> held(openDimmer);
            PopupSlide::slideOut(openPanel, openDimmer->getContentSize().height, [held] {
                if (Node* layer = held.get()) layer->removeFromParent();
            });
        })) {
        Menu* menu = Menu::create(close);
        // The close button sits on the panel's top right corner.
        menu->setPosition(p.width, p.height);
        panel->addChild(menu, kButtonZ, kTagHelpClose);
    }

    float bottom = p.height - kTitleGap;
    if (Label* title = SlotParts::gameLabel(m_texts.get(kTextTitle), kTitleFontSize, kBlue)) {
        bottom = addTopAt(panel, title, bottom);
    }
    const float width = p.width;
    if (page == 1) {
        const float startBottom = addTopAt(panel, picture("slot_buttonB.png"), bottom - kTitleGap);
        const float captionBottom =
            addTopAt(panel, bodyText(m_texts.get(kTextStart), width, TextHAlignment::CENTER),
                     startBottom - kCaptionGap);
        const float stopBottom =
            addTopAt(panel, picture("slot_buttonA.png"), captionBottom - kBlockGap);
        addTopAt(panel, bodyText(m_texts.get(kTextStop), width, TextHAlignment::CENTER),
                 stopBottom - kCaptionGap);
        // Both the caption and this body hang from the picture's bottom, not from each other. With
        // that bottom at 200 the caption starts at 195 and the body at 170, so a caption higher
        // than 25 would run into the body.
        addTopAt(panel, bodyText(m_texts.get(kTextStopBody), width, TextHAlignment::LEFT),
                 stopBottom - kBlockGap);
    } else if (page == 2) {
        const float lineBottom = addTopAt(panel, picture("slot_buttonC.png"), bottom - kTitleGap);
        addTopAt(panel, bodyText(m_texts.get(kTextLine), width, TextHAlignment::CENTER),
                 lineBottom - kCaptionGap);
        addTopAt(panel, bodyText(m_texts.get(kTextLineBody), width, TextHAlignment::LEFT),
                 lineBottom - kBlockGap);
    }

    // Makes a button callback with its target page fixed now. Each rebuild makes new ones, so the
    // targets follow the page on show.
    auto turn = [this](int to) {
        return [this, to](Ref*) {
            BarParts::playPressSound();
            // Keep this call last: it removes the very button whose callback is running.
            showHelp(to);
        };
    };
    MenuItemSprite* back = TintedButton::create("button_back.png", turn(page - 1));
    MenuItemSprite* next = TintedButton::create("button_next.png", turn(page + 1));
    if (back && next) {
        // Hiding a button at either end keeps the turns within the two pages: page 1 shows only
        // next, page 2 only back.
        back->setVisible(page > kFirstPage);
        next->setVisible(page < kLastPage);
        Menu* menu = Menu::create(back, next);
        menu->alignItemsHorizontallyWithPadding(kPageButtonGap);
        SpriteFrame* arrow =
            SpriteFrameCache::getInstance()->getSpriteFrameByName("yajirushi_migi.png");
        const float arrowHeight =
            arrow ? arrow->getOriginalSize().height : back->getContentSize().height;
        // The row's height follows the arrow picture: an arrow 60 high puts its centre at 30 + 40
        // = 70 above the panel's bottom.
        menu->setPosition(p.width / 2, arrowHeight / 2 + kPageRowLift);
        panel->addChild(menu, kButtonZ, kTagHelpPages);
    }
}
