// The floor choice: the three floor buttons with their locks, tutorial 18, the return
// button, the notice for a locked floor and the fade into a floor.
#include <functional>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "casino/CasinoParts.h"
#include "casino/CasinoScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kTitleGap = 10;  // between the status bar and the title bar
constexpr float kTitleFontSize = 18;
constexpr int kTitleZ = 10;
constexpr float kButtonMargin = 10;
constexpr const char* kLockFrame = "lock.png";
constexpr const char* kReturnFrame = "button_return.png";
constexpr const char* kOkFrame = "button4.png";
constexpr float kNoticeWidthScale = 1.5f;
constexpr float kNoticeFontSize = 16;
constexpr float kOkButtonGap = 10;

// Each floor's button, placed by the size of its picture within the visible size.
struct FloorButton {
    int floor;
    const char* frame;
    // A plain function pointer, so the lambdas in the table below must capture nothing and take
    // both sizes as arguments.
    Vec2 (*place)(Size image, Size visible);
};
// Floors 1 and 3 stand at the left above and below the middle, floor 2 at the right between them.
// With 200 x 100 pictures in a 320 x 480 view the centres are (110, 300), (210, 240) and (110,
// 180).
constexpr FloorButton kFloorButtons[] = {
    {1, "bjsentaku1.png",
     [](Size image, Size visible) {
         return Vec2(image.width / 2 + kButtonMargin,
                     visible.height / 2 + image.height / 2 + kButtonMargin);
     }},
    {2, "bjsentaku2.png",
     [](Size image, Size visible) {
         return Vec2(visible.width - image.width / 2 - kButtonMargin, visible.height / 2);
     }},
    {3, "bjsentaku3.png",
     [](Size image, Size visible) {
         return Vec2(image.width / 2 + kButtonMargin,
                     visible.height / 2 - image.height / 2 - kButtonMargin);
     }},
};

void addLock(Node* image) {
    if (!image) return;
    Sprite* lock = Sprite::createWithSpriteFrameName(kLockFrame);
    if (!lock) return;
    // The lock is a child of the button's picture, so it is placed in the picture's own space and
    // moves and scales with it.
    lock->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
    image->addChild(lock, 0, kTagLock);
}

}  // namespace

// Also the way back from a floor: the values of the last visit are reset first, then the table is
// emptied and rebuilt as the choice.
void BlackjackScene::showSelectLevel() {
    currentBet = 0;
    roundCount = 0;
    betPlacedThisVisit = false;
    activeItem = 0;
    tutorialPending = false;

    auto* table = dynamic_cast<Sprite*>(getTable());
    if (!table) return;
    table->removeAllChildren();
    Util::replaceSpriteImage(table, kFloorChoicePicture);
    // White leaves the picture's own colours unchanged, so any tint the table had before is gone.
    table->setColor({255, 255, 255});
    table->setOpacity(kFloorChoiceOpacity);
    if (Node* navigationBar = getChildByTag(kTagNavigationBar)) navigationBar->setVisible(true);

    const Size visible = Director::getInstance()->getVisibleSize();
    Node* titleBar = nullptr;
    if (Node* statusBar = getChildByTag(kTagStatusBar)) {
        titleBar = Sprite::createWithSpriteFrameName("titlebar.png");
        if (titleBar) {
            const Size size = titleBar->getContentSize();
            // Hangs the bar below the status bar: with that one's lower edge at 440 and a 30-high
            // title bar, the centre is 440 - 10 - 15 = 415. It is then converted, because the bar
            // is a child of the table.
            const float y = statusBar->getPositionY() - statusBar->getContentSize().height / 2 -
                            kTitleGap - size.height / 2;
            titleBar->setPosition(table->convertToNodeSpace({visible.width / 2, y}));
            table->addChild(titleBar, kTitleZ, kTagFloorTitleBar);
            if (Label* title = BarParts::create(texts.get(blackjack::kTextFloorChoiceTitle),
                                                kTitleFontSize, BarParts::kBlack)) {
                title->setPosition(size.width / 2, size.height / 2);
                titleBar->addChild(title, 0, kTagFloorTitleLabel);
            }
        }
    }

    // This count decides only how the buttons look; a press reads the count again.
    const int clearCount = Util::getClearCount();
    for (const FloorButton& button : kFloorButtons) {
        // Created without a callback, because the callback needs the item itself to run the press
        // animation on.
        MenuItemSprite* item = TintedButton::create(button.frame, nullptr);
        if (!item) continue;
        const Size image = item->getNormalImage()->getContentSize();
        Menu* menu = Menu::create(item);
        menu->setPosition(button.place(image, visible));
        table->addChild(menu);
        if (!blackjack::isFloorOpen(button.floor, clearCount)) {
            // A locked button is drawn in the pressed tint but keeps its callback, since a press
            // on it has to bring up the notice.
            item->getNormalImage()->setColor(TintedButton::kPressedTint);
            addLock(item->getNormalImage());
            // The selected picture needs a lock of its own, or the lock would vanish while the
            // button is held down.
            addLock(item->getSelectedImage());
        }
        const int floorNo = button.floor;
        item->setCallback([this, item, floorNo](Ref*) {
            pressFloorButton(item, [this, floorNo] {
                // Takes away the blocker that pressFloorButton laid on the scene; left there, it
                // would lie over the notice or the floor that follows.
                removeChildByTag(kTagPopup);
                // Tested at the press and not when the buttons are built, so the decision follows
                // the clear count of that moment.
                if (blackjack::isFloorOpen(floorNo, Util::getClearCount()))
                    enterFloor(floorNo);
                else
                    showDoNotEnterAndClose(floorNo);
            });
        });
        if (floorNo == 1 && Util::getUserDefaultInt("tutorial18") == 0) {
            CasinoParts::showTutorial(table, "tutorial18", kPopupZ, Node::kInvalidTag);
            if (Sprite* arrow = CasinoParts::addBlinkingArrow(table, menu->getPosition()))
                arrow->setPositionY(menu->getPositionY() - image.height / 2 +
                                    arrow->getContentSize().height / 2);
        }
    }

    // The return button takes its height from the title bar, so it is added only when there is
    // one.
    if (!titleBar) return;
    MenuItemSprite* back = TintedButton::create(kReturnFrame, nullptr);
    if (!back) return;
    back->setCallback([this, back](Ref*) {
        // This follow-up leaves the blocker in place, as replacing the scene takes it away with
        // everything else.
        pressFloorButton(back, [] {
            if (Scene* casino = CasinoScene::createScene())
                Director::getInstance()->replaceScene(casino);
        });
    });
    Menu* menu = Menu::create(back);
    menu->setPosition(back->getContentSize().width / 2 + kButtonMargin, titleBar->getPositionY());
    table->addChild(menu, kTitleZ + 1);  // on the title bar
}

// Shared by the floor buttons and the return button: the sound comes at once, the follow-up only
// after the scale animation. A follow-up that stays in this scene has to remove the blocker
// itself, by kTagPopup.
void BlackjackScene::pressFloorButton(MenuItemSprite* item, std::function<void()> then) {
    playPressSound();
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        // The blocker goes on the scene above the table, so no other button can be pressed while
        // the animation runs.
        addChild(blocker, ModalLayer::kZOrder, kTagPopup);
    }
    item->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create(std::move(then))));
}

void BlackjackScene::enterFloor(int floorNo) {
    // The floor is built inside the fade's callback and not here, so the choice stays in place
    // until the fade calls for the change.
    fadeThroughBlack(kFloorFadeSeconds, Node::kInvalidTag,
                     [this, floorNo] { showFloor(floorNo, true); });
}

void BlackjackScene::showDoNotEnterAndClose(int floorNo) {
    Node* table = getTable();
    if (!table) return;
    Node* panel = createPanel("popup.png", kNoticeWidthScale, 1);
    openPopup(table, panel);
    const Size size = panel->getContentSize();
    const std::string text = blackjack::lockedFloorText(texts, floorNo, Util::getClearCount());
    if (Label* label = BarParts::create(text, kNoticeFontSize, BarParts::kRed)) {
        label->setAlignment(TextHAlignment::CENTER);
        // The text is centred at three quarters of the panel's height and the button at one
        // quarter: 150 and 50 on a 200-high panel.
        label->setPosition(size.width / 2, size.height / 2 + size.height / 4);
        panel->addChild(label);
        Util::colorBracketedPart(label);
    }
    MenuItemSprite* ok =
        addPanelButton(panel, Sprite::createWithSpriteFrameName(kOkFrame),
                       Sprite::createWithSpriteFrameName(kOkFrame), [this, panel, table] {
                           // The popup is removed only in closePanel's callback, because the panel
                           // that is closing lies inside it.
                           closePanel(panel, [table] { table->removeChildByTag(kTagPopup); });
                       });
    if (ok) {
        // Relies on addPanelButton putting the button straight into a Menu; the cast is unchecked,
        // so a change to that parent must be matched here.
        auto* menu = static_cast<Menu*>(ok->getParent());
        menu->alignItemsVerticallyWithPadding(kOkButtonGap);
        menu->setPosition(size.width / 2, size.height / 2 - size.height / 4);
    }
}
