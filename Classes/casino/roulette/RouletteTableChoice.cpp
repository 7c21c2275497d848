// The roulette's first view: three tables, the locked look of those the clear count has not
// opened, the locked-table popup with its entry-pass offer, and the way back to the casino.
#include "casino/CasinoScene.h"
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kBackground = "bg_casinoselect.png";
constexpr uint8_t kBackgroundOpacity = 150;
constexpr const char* kTitleBar = "titlebar.png";
constexpr const char* kBackButton = "button_return.png";
// Indexed by table - 1, so the order must follow the table numbers.
constexpr const char* kTableImages[] = {"roulettesentaku1.png", "roulettesentaku2.png",
                                        "roulettesentaku3.png"};
constexpr const char* kLockIcon = "lock.png";
constexpr const char* kArrow = "arrow_up.png";
constexpr const char* kPassBar = "kounyuubar.png";
constexpr const char* kPassIcon = "icon_item03.png";
constexpr const char* kOkButton = "button4.png";

constexpr int kTextTitle = 1;
constexpr int kTextLockedFirst = 14;
constexpr int kTextLockedClears = 15;
constexpr int kTextLockedThird = 16;
constexpr int kTextLockedBefore = 17;
constexpr int kTextLockedAfter = 18;
constexpr int kTextPass = 19;

constexpr float kEdgeMargin = 10;  // from the screen's sides, the status bar, the centre
constexpr float kTitleFontSize = 18;
constexpr float kMessageFontSize = 16;
constexpr float kMessageHeightShare = 0.75f;  // of the panel
constexpr float kPopupButtonGap = 10;
constexpr float kPassIconScale = 0.7f;
constexpr float kPassIconInset = 5;
constexpr float kPassTimesFontSize = 12;
constexpr float kPassFontSize = 14;
constexpr int kArrowZ = 2;     // above the table buttons, under popups and the tutorial
constexpr int kBackMenuZ = 9;  // above the title bar
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBlue{0, 0, 255};
constexpr Color3B kLockedTint = TintedButton::kPressedTint;

Label* gameLabel(const std::string& text, float size, const Color3B& color) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, size);
    if (label) label->setColor(color);
    return label;
}

Sprite* frameSprite(const std::string& name) {
    return Sprite::createWithSpriteFrameName(name);
}

// A table's picture, tinted with the lock on it when locked.
Sprite* tablePicture(int table, bool locked, bool pressed) {
    Sprite* picture = frameSprite(kTableImages[table - 1]);
    if (!picture) return nullptr;
    // A locked table has the tint in both its pictures, so pressing it does not change its colour.
    if (pressed || locked) picture->setColor(kLockedTint);
    if (locked) {
        if (Sprite* lock = frameSprite(kLockIcon)) {
            const Size s = picture->getContentSize();
            lock->setPosition(s.width / 2, s.height / 2);
            // The lock is a child of the picture, so it moves and scales with the button.
            picture->addChild(lock, 1, RouletteScene::kTagLock);
        }
    }
    return picture;
}

// The entry-pass bar: the pass icon, "X", the count 1 and text 19 from the bar's middle.
Sprite* passBar(const std::string& caption, bool pressed) {
    Sprite* bar = frameSprite(kPassBar);
    if (!bar) return nullptr;
    if (pressed) bar->setColor(TintedButton::kPressedTint);
    const Size s = bar->getContentSize();
    // x is a running left edge: each part is anchored at its left side and moves x on by its own
    // width. A part that cannot be made leaves x alone, so the next one closes the gap.
    float x = kPassIconInset;
    if (Sprite* icon = frameSprite(kPassIcon)) {
        icon->setScale(kPassIconScale);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(x, s.height / 2);
        bar->addChild(icon);
        // The content size ignores the scale, so it is applied by hand. An icon 40 wide takes up
        // 28 and the "X" starts at 5 + 28 = 33.
        x += icon->getContentSize().width * kPassIconScale;
    }
    for (auto [text, size] : {std::pair<const char*, float>{"X", kPassTimesFontSize},
                              std::pair<const char*, float>{"1", kPassFontSize}}) {
        if (Label* label = gameLabel(text, size, kRed)) {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(x, s.height / 2);
            bar->addChild(label);
            x += label->getContentSize().width;
        }
    }
    if (Label* label = gameLabel(caption, kPassFontSize, kBlue)) {
        label->setAnchorPoint({0, 0.5f});
        // The caption starts at the middle of the bar whatever the width of the parts before it.
        label->setPosition(s.width / 2, s.height / 2);
        bar->addChild(label);
    }
    return bar;
}

}  // namespace

// Builds the table choice from scratch, both on first entry and on a return from a later view. The
// children are placed from the view's size and the title bar's place, so those two are settled
// first.
void RouletteScene::showRouletteAreaView() {
    m_state = kStateTableChoice;
    // Drops an item chosen earlier, since pressTable hands the current item to isTableOpen.
    Util::setCurrentUseItemNo(0);
    m_plists.insert(m_plists.end(), std::begin(kSheets), std::end(kSheets));
    // An existing view means a return: the old board goes with all its children, and the area
    // lists are emptied so that entries from the last table do not remain beside new ones.
    if (getChildByTag(kTagView)) {
        removeChildByTag(kTagView);
        m_color_array.clear();
        m_row_array.clear();
        m_column_array.clear();
        m_number_array.clear();
    }

    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* view = Sprite::create(kBackground);
    // A missing background is replaced by an empty sprite, because the title bar, tables and back
    // button all need a parent.
    if (!view) view = Sprite::create();
    // An empty sprite has no size, and every place below is computed from it, so it takes the
    // visible size.
    if (view->getContentSize().width <= 0) view->setContentSize(visible);
    view->setOpacity(kBackgroundOpacity);
    view->setPosition(visible.width / 2, visible.height / 2);
    // Added to the scene before the conversion below, which needs the view's position and parent
    // to turn scene coordinates into its own.
    addChild(view, kViewZ, kTagView);
    const Size v = view->getContentSize();

    // Serves as the back button's height when the title bar's picture is missing.
    float titleY = v.height - kEdgeMargin;
    Sprite* titleBar = frameSprite(kTitleBar);
    if (titleBar) {
        float top = visible.height;
        if (Node* status = getChildByTag(kTagStatusBar)) top = status->getBoundingBox().getMinY();
        const float barHeight = titleBar->getContentSize().height;
        // The bar hangs 10 below the status bar, or below the screen's top without one. With the
        // status bar's lower edge at 900 and a title bar 40 high, the centre is at 900 - 10 - 20 =
        // 870 in the scene, then converted to the view, whose size may differ from the screen's.
        titleY = view->convertToNodeSpace({0, top - kEdgeMargin - barHeight / 2}).y;
        titleBar->setPosition(v.width / 2, titleY);
        view->addChild(titleBar, kTitleBarZ, kTagTitleBar);
        if (Label* caption = gameLabel(m_text.get(kTextTitle), kTitleFontSize, kBlack)) {
            const Size b = titleBar->getContentSize();
            caption->setPosition(b.width / 2, b.height / 2);
            titleBar->addChild(caption, 1, kTagTitleCaption);
        }
    }

    // Table 1 in the upper left, 2 on the right, 3 in the lower left.
    addTableButton(view, 1, {0, 0}, {kEdgeMargin, v.height / 2 + kEdgeMargin});
    // Stands after the first table's button because the arrow is placed from that button, which is
    // looked up by tag.
    if (Util::getUserDefaultInt("tutorial3") == 0) {
        showTutorial(view, "tutorial3");
        if (Node* menu = view->getChildByTag(kTagTableMenuFirst)) {
            Node* button = menu->getChildByTag(kTagTableButton);
            Sprite* arrow = frameSprite(kArrow);
            if (button && arrow) {
                // The box is in the menu's coordinates, so the menu's position is added to bring
                // it into the view's. The arrow's lower edge then meets the button's lower edge,
                // centred on it.
                const Rect box = button->getBoundingBox();
                arrow->setAnchorPoint({0.5f, 0});
                arrow->setPosition(menu->getPositionX() + box.getMidX(),
                                   menu->getPositionY() + box.getMinY());
                view->addChild(arrow, kArrowZ, kTagTableArrow);
                blinkArrow(arrow);
            }
        }
    }
    addTableButton(view, 2, {1, 0.5f}, {v.width - kEdgeMargin, v.height / 2});
    addTableButton(view, 3, {0, 1}, {kEdgeMargin, v.height / 2 - kEdgeMargin});

    MenuItemSprite* back = TintedButton::create(kBackButton, nullptr);
    if (back) {
        back->setCallback([this, back](Ref*) {
            pressAndBounce(back, [] {
                // The scene is replaced only when the new one was made; otherwise the table choice
                // stays on screen.
                if (Scene* casino = CasinoScene::createScene())
                    Director::getInstance()->replaceScene(casino);
            });
        });
        Menu* menu = Menu::create(back);
        // Without a title bar the button is measured from the view's left edge.
        const float barLeft = titleBar ? titleBar->getBoundingBox().getMinX() : 0;
        menu->setPosition(barLeft + kEdgeMargin + back->getContentSize().width / 2, titleY);
        view->addChild(menu, kBackMenuZ, kTagTableBack);
    }
}

// The table's button in its own menu; the anchor says which corner of the picture stands
// at the place.
void RouletteScene::addTableButton(Node* view, int table, Vec2 anchor, Vec2 place) {
    // The lock state read here affects the look alone. A locked table keeps a working button, and
    // pressTable checks again when it is pressed.
    const bool locked = Util::getClearCount() < RouletteRules::requiredClears(table);
    Sprite* normal = tablePicture(table, locked, false);
    Sprite* pressed = tablePicture(table, locked, true);
    if (!normal || !pressed) return;
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed);
    button->setCallback([this, button, table](Ref*) {
        pressAndBounce(button, [this, table] {
            removeBlocker();
            pressTable(table);
        });
    });
    Menu* menu = Menu::create(button);
    button->setTag(kTagTableButton);
    const Size s = button->getContentSize();
    // Converts the place of the chosen corner into the button's centre. For anchor x 1, place x
    // 630 and a picture 200 wide the centre is 630 - 100 = 530, so the right edge stands at 630.
    menu->setPosition(place.x + (0.5f - anchor.x) * s.width,
                      place.y + (0.5f - anchor.y) * s.height);
    // The tags run on from kTagTableMenuFirst by table number; the tutorial arrow finds table 1 by
    // the first of them.
    view->addChild(menu, 1, kTagTableMenuFirst + table - 1);
}

// Decides from the clear count and the item in use at the moment of the press. An open table is
// stored in m_tableno before its view is built; a closed one leaves m_tableno unchanged and opens
// the popup.
void RouletteScene::pressTable(int table) {
    if (RouletteRules::isTableOpen(table, Util::getClearCount(), Util::getCurrentUseItemNo())) {
        m_tableno = table;
        showSelectView(table);
    } else {
        showDoNotEnterAndClose(table);
    }
}

// Explains what the table needs, and offers the entry pass when isPassOffered allows it for this
// table, the clear count and the passes held. Each of the popup's buttons leaves through
// leaveLockedPopup.
void RouletteScene::showDoNotEnterAndClose(int table) {
    Node* panel = addPopupPanel(kTagPopup, kTagPanel, kPopupWidthFactor, 1);
    if (!panel) return;
    const Size win = panel->getParent()->getContentSize();
    PopupSlide::slideIn(panel, win.width / 2, win.height / 2, win.height);
    const Size p = panel->getContentSize();

    const int clears = Util::getClearCount();
    const std::string message =
        Util::formatText("%s\n%d%s\n%s\n(%s %d%s)", m_text.get(kTextLockedFirst),
                         RouletteRules::requiredClears(table), m_text.get(kTextLockedClears),
                         m_text.get(kTextLockedThird), m_text.get(kTextLockedBefore), clears,
                         m_text.get(kTextLockedAfter));
    if (Label* label = gameLabel(message, kMessageFontSize, kRed)) {
        label->setAlignment(TextHAlignment::CENTER);
        label->setPosition(p.width / 2, p.height * kMessageHeightShare);
        panel->addChild(label);
        Util::colorBracketedPart(label);  // the "[...]" part in blue
    }

    std::vector<MenuItem*> items;
    if (RouletteRules::isPassOffered(table, clears,
                                     Util::getUserItemNum(RouletteRules::kEntryPassItem))) {
        // Two separate bars are needed, as the menu item shows one sprite normally and the other
        // while pressed.
        Sprite* normal = passBar(m_text.get(kTextPass), false);
        Sprite* pressed = passBar(m_text.get(kTextPass), true);
        if (normal && pressed) {
            MenuItemSprite* pass = MenuItemSprite::create(normal, pressed);
            // Set after creation because enterWithPass needs the item itself in order to disable
            // it.
            pass->setCallback([this, pass, table](Ref*) { enterWithPass(table, pass); });
            items.push_back(pass);
        }
    }
    if (MenuItemSprite* ok = TintedButton::create(kOkButton, [this](Ref*) { closeLockedPopup(); }))
        items.push_back(ok);
    if (items.empty()) return;
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(kPopupButtonGap);
    // Adds up the gaps and the items to find half the column's height, since the menu centres the
    // column on its position. Items 50 and 40 high with one gap make 100, so the centre is at 10 +
    // 50 = 60 and the lowest edge stays 10 above the panel's bottom.
    float height = kPopupButtonGap * (items.size() - 1);
    for (MenuItem* item : items) height += item->getContentSize().height;
    menu->setPosition(p.width / 2, kPopupButtonGap + height / 2);
    panel->addChild(menu, 1);
}

void RouletteScene::enterWithPass(int table, MenuItem* button) {
    playPress();
    // Disabled at once so that one press cannot spend two passes.
    button->setEnabled(false);
    // The pass is spent when the slide has ended and the table's view has been opened, not at the
    // press. If the popup is already gone, leaveLockedPopup returns without running this step and
    // no pass is used.
    leaveLockedPopup([this, table] {
        m_tableno = table;
        showSelectView(table);
        // Read again here, so the subtraction starts from the count at the time of entry and not
        // from the one the popup was built with.
        const int passes = Util::getUserItemNum(RouletteRules::kEntryPassItem);
        Util::setUserItem(RouletteRules::kEntryPassItem, passes - 1);
    });
}

void RouletteScene::closeLockedPopup() {
    playPress();
    // No next step: the table choice underneath is still there and becomes usable again.
    leaveLockedPopup(nullptr);
}

// The panel leaves upwards and the popup goes; then the next step. One answer: the
// popup's buttons no longer react.
void RouletteScene::leaveLockedPopup(std::function<void()> then) {
    Node* panel = popupPanel(kTagPopup, kTagPanel);
    // With no popup open there is nothing to slide away, and the next step is dropped too.
    if (!panel) return;
    disableButtons(panel);
    PopupSlide::slideOut(panel, panel->getParent()->getContentSize().height, [this, then] {
        const std::function<void()> next = then;  // the removal ends the slide's closure
        // The popup is removed before the next step, so showSelectView does not start with it
        // still on the view. The view is looked up again because the slide has taken time since
        // the press.
        if (Node* v = getChildByTag(kTagView)) v->removeChildByTag(kTagPopup);
        if (next) next();
    });
}
