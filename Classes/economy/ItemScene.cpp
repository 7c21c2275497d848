/*
 * Shows the player's items on two tabs that share one background. init() loads both lists, which
 * stay until the destructor, and showTab() empties the background and rebuilds everything for the
 * chosen list. Its cells come from createCell(), and pressing one opens showItemPopup() with the
 * item's name, picture, count and description. Cells remember a list type and an index rather than
 * a record, so the lists must keep their order while the screen lives.
 */
#include "economy/ItemScene.h"

#include <functional>

#include "economy/ItemNo.h"
#include "economy/ScreenParts.h"
#include "economy/SlidePopup.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/ItemData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextOrdinaryTitle = 1;
constexpr int kTextHostessTitle = 2;
constexpr const char* kBackgroundFile = "itembg.png";
constexpr const char* kTitleBarFrame = "titlebar.png";
constexpr const char* kOrdinaryPage = "item_page1.png";
constexpr const char* kHostessPage = "item_page2.png";
constexpr const char* kToHostessTab = "item_tab2.png";
constexpr const char* kToOrdinaryTab = "item_tab1.png";
constexpr const char* kBackButton = "button4.png";
constexpr const char* kOkButton = "button4.png";
constexpr float kTitleFont = 18;
constexpr float kCellCrossFont = 12;
constexpr float kCellCountFont = 14;
constexpr float kPopupCrossFont = 16;
constexpr float kPopupCountFont = 18;
constexpr float kPopupTextFont = 16;
constexpr float kOrdinaryTabShift = 35;  // right of half the button's width from the page centre
constexpr float kHostessTabShift = -16;  // from the page centre
constexpr float kPopupWidthScale = 1.5f;
constexpr float kPopupHeightScale = 1.25f;
constexpr float kPopupMargin = 20;  // the description wraps at the panel's width minus this
constexpr float kNameInset = 10;
constexpr float kPictureGap = 8;
constexpr float kDetailGap = 15;
constexpr size_t kShownEntries = 9;  // three rows of three at most
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color3B kSilhouette{0, 0, 0};

// One row of a tab: the entries it shows, the gap between its cells and its height on the
// page from the page's height H and the tab button's height T.
struct RowLayout {
    size_t first, last;  // entries first..last
    float spacing;
    float (*height)(float H, float T);
};

constexpr RowLayout kOrdinaryRows[] = {
    {0, 1, 25, [](float H, float T) { return (H - T) * 2 / 3; }},  // entry 2 is never shown
    {3, 5, 40, [](float H, float T) { return (H - T) / 3 - 10; }},
    {6, 8, 40, [](float H, float T) { return (H - T) / 4; }},
};
// Heights count from the page's lower edge. With H 300 and T 30 the rows lie at 210, 135 and 75.
constexpr RowLayout kHostessRows[] = {
    {0, 2, 25, [](float H, float T) { return H - 3 * T; }},
    {3, 5, 25, [](float H, float T) { return (H - T) / 2; }},
    {6, 8, 25, [](float, float T) { return 2.5f * T; }},
};

// "x" and the count, children of the picture: "x" where place puts it for its size, the
// count right of it, at the same height or, lifted, at half its own height.
void addCount(Node* picture, int count, float crossSize, float countSize,
              const std::function<Vec2(Size)>& place, bool lift) {
    Label* cross = BarParts::create("x", crossSize, kBlack);
    Label* number = BarParts::create(Util::formatNumber(count), countSize, kBlack);
    // Checked before either is added, so a picture carries the whole count or none.
    if (!cross || !number) return;
    // The caller's function gets the measured size of the "x", because its place depends on that
    // size.
    const Vec2 crossAt = place(cross->getContentSize());
    cross->setPosition(crossAt);
    // The gap after the "x" is half the number's width. When lifted, the number's lower edge lies
    // on the picture's lower edge.
    number->setPosition(
        crossAt.x + cross->getContentSize().width / 2 + number->getContentSize().width,
        lift ? number->getContentSize().height / 2 : crossAt.y);
    picture->addChild(cross);
    picture->addChild(number);
}

}  // namespace

// The screen owns one reference to each record in both lists and gives it back here, so code that
// borrows a record through listOf() must not release it.
ItemScene::~ItemScene() {
    for (ItemData* item : items) item->release();
    for (ItemData* item : kyabaItems) item->release();
}

Scene* ItemScene::createScene() {
    return Scene::createWithChild(create());
}

ItemScene* ItemScene::create() {
    return createAndInit<ItemScene>();
}

bool ItemScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("itemtext");
    Node* bg = ScreenParts::addBackground(this, kBackgroundFile, kBackgroundTag);
    bg->setOpacity(kBackgroundOpacity);
    // Loaded once for the life of the screen; the owned counts are read separately whenever a cell
    // or popup is built.
    items = Util::getItemDataArray(kOrdinaryType);
    kyabaItems = Util::getItemDataArray(kHostessType);
    showItems();
    return true;
}

const std::vector<ItemData*>& ItemScene::listOf(int type) const {
    return type == kOrdinaryType ? items : kyabaItems;
}

void ItemScene::showItems() {
    showTab(kOrdinaryType);
}

void ItemScene::showKyabaitems() {
    showTab(kHostessType);
}

// Rebuilds the tab from nothing, so no node of the previous tab may be kept across a call. The
// background itself stays and is found by its tag.
void ItemScene::showTab(int type) {
    Node* bg = getChildByTag(kBackgroundTag);
    if (!bg) return;
    bg->removeAllChildrenWithCleanup(true);
    const bool ordinary = type == kOrdinaryType;
    const Size b = bg->getContentSize();

    Node* titleBar = BarParts::frameOrEmpty(kTitleBarFrame);
    titleBar->setPosition(b.width / 2, b.height - titleBar->getContentSize().height);
    bg->addChild(titleBar, kTitleBarZ);
    if (Label* title = BarParts::create(
            texts.get(ordinary ? kTextOrdinaryTitle : kTextHostessTitle), kTitleFont, kBlack)) {
        title->setPosition(titleBar->getContentSize().width / 2,
                           titleBar->getContentSize().height / 2);
        titleBar->addChild(title);
    }

    Node* page = Sprite::create(ordinary ? kOrdinaryPage : kHostessPage);
    // An empty node has no size, but it lets the rest be added without further tests.
    if (!page) page = Node::create();
    page->setPosition(b.width / 2, b.height / 2);
    bg->addChild(page);
    const Size pageSize = page->getContentSize();

    // Stays 0 if the tab button cannot be made, and the row heights are then worked out with T as
    // 0.
    float tabHeight = 0;
    MenuItemSprite* tab =
        TintedButton::create(ordinary ? kToHostessTab : kToOrdinaryTab, [this, ordinary](Ref*) {
            BarParts::playPressSound();
            showTab(ordinary ? kHostessType : kOrdinaryType);
        });
    if (tab) {
        const Size t = tab->getContentSize();
        tabHeight = t.height;
        Menu* menu = Menu::create(tab);
        // Measured in the page's coordinates. On a page 300 wide with a button 80 wide, the
        // ordinary tab puts it at 150 + 40 + 35 = 225 and the hostess tab at 150 - 16 = 134.
        menu->setPosition(ordinary ? pageSize.width / 2 + t.width / 2 + kOrdinaryTabShift
                                   : pageSize.width / 2 + kHostessTabShift,
                          pageSize.height - t.height / 2);
        page->addChild(menu);
    }

    const std::vector<ItemData*>& list = listOf(type);
    // Both tables must have the same number of rows: that keeps this an array reference, which
    // std::size needs.
    const auto& rows = ordinary ? kOrdinaryRows : kHostessRows;
    for (size_t r = 0; r < std::size(rows); ++r) {
        const RowLayout& row = rows[r];
        std::vector<MenuItem*> cells;
        // Stops at the end of a short list: four ordinary items give cells 0 and 1, then 3, then
        // an empty row. An item without a picture is left out, and the others in its row close up.
        for (size_t i = row.first; i <= row.last && i < list.size() && i < kShownEntries; ++i)
            if (Node* cell = createCell(type, int(i), !ordinary && r == 2))
                cells.push_back(static_cast<MenuItem*>(cell));
        Menu* menu = Menu::createWithArray(cells);
        menu->alignItemsHorizontallyWithPadding(row.spacing);
        menu->setPosition(pageSize.width / 2, row.height(pageSize.height, tabHeight));
        page->addChild(menu);
    }

    MenuItemSprite* back = TintedButton::create(kBackButton, nullptr);
    if (back) {
        back->setCallback([this, back](Ref*) { goBack(back); });
        Menu* menu = Menu::create(back);
        // The page is placed by its centre. Centred at 240 and 300 high it ends at 90, so a button
        // 40 high is centred at 50 with 20 free above it.
        const float pageBottom = page->getPositionY() - pageSize.height / 2;
        menu->setPosition(b.width / 2, pageBottom - back->getContentSize().height);
        bg->addChild(menu);
    }
}

// The index must lie inside the list, which showTab() ensures in its loop. The result is null when
// the item has no picture.
Node* ItemScene::createCell(int type, int index, bool lowLabels) {
    const int n = listOf(type)[size_t(index)]->getNo();
    const int count = Util::getUserItemNum(n);
    const bool silhouette = type == kHostessType && ItemNo::isSilhouette(n);
    Sprite* images[2] = {Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(n)),
                         Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(n))};
    if (!images[0] || !images[1]) return nullptr;
    // Comes before the loop, where the silhouette's black replaces it; a silhouette therefore
    // looks the same when pressed.
    images[1]->setColor(TintedButton::kPressedTint);
    for (Sprite* image : images) {
        if (silhouette) image->setColor(kSilhouette);
        const float width = image->getContentSize().width;
        // The count hangs below the picture, hence the negative height. An "x" 16 high is centred
        // at -8, just touching the picture's edge; with lowLabels it is centred at -4 and reaches
        // 4 into the picture.
        addCount(
            image, count, kCellCrossFont, kCellCountFont,
            [width, lowLabels](Size x) {
                return Vec2(width / 2, -(lowLabels ? x.height / 4 : x.height / 2));
            },
            false);
    }
    return MenuItemSprite::create(images[0], images[1], [this, type, index](Ref*) {
        BarParts::playPressSound();
        showItemPopup(type, index);
    });
}

void ItemScene::goBack(Node* button) {
    ScreenParts::pressBack(this, button, [] { Director::getInstance()->popScene(); });
}

// Fills the panel from the top down, with bottom holding the lower edge of the last part placed; a
// part that cannot be made is skipped and the next moves up.
void ItemScene::showItemPopup(int type, int index) {
    Node* bg = getChildByTag(kBackgroundTag);
    const std::vector<ItemData*>& list = listOf(type);
    // A negative index is caught before the cast, which would turn it into a huge number.
    if (!bg || index < 0 || size_t(index) >= list.size()) return;
    const ItemData* item = list[size_t(index)];
    const int n = item->getNo();
    Node* panel = SlidePopup::open(bg, kPopupWidthScale, kPopupHeightScale,
                                   {kPopupZ, kPopupTag, kPopupPanelTag});
    if (!panel) return;
    // The dimmer is kept for the OK button, which closes the popup through it and names the panel
    // by its tag.
    Node* dimmer = panel->getParent();
    const Size p = panel->getContentSize();

    float bottom = p.height - kNameInset;
    if (Label* name = BarParts::create(item->getName(), kTitleFont, kBlue)) {
        const float h = name->getContentSize().height;
        name->setPosition(p.width / 2, p.height - h - kNameInset);
        panel->addChild(name);
        // In a panel 300 high, a name 20 high is centred at 270 and ends at 260. A picture 80 high
        // then lies at 212 and ends at 172, and a description 40 high is centred at 137.
        bottom = name->getPositionY() - h / 2;
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(n))) {
        const Size s = picture->getContentSize();
        picture->setPosition(p.width / 2, bottom - s.height / 2 - kPictureGap);
        if (type == kHostessType && ItemNo::isSilhouette(n)) picture->setColor(kSilhouette);
        panel->addChild(picture);
        // Here the count stands beside the picture: the "x" starts half its width past the right
        // edge and rests on the level of the lower edge.
        addCount(
            picture, Util::getUserItemNum(n), kPopupCrossFont, kPopupCountFont,
            [s](Size x) { return Vec2(s.width + x.width, x.height / 2); }, true);
        bottom = picture->getPositionY() - s.height / 2;
    }
    if (Label* detail = BarParts::create(item->getDetail(), kPopupTextFont, kBlack)) {
        // The wrap width has to be set before the height is read below, because wrapping makes the
        // text taller.
        detail->setMaxLineWidth(p.width - kPopupMargin);
        detail->setAlignment(TextHAlignment::CENTER);
        detail->setPosition(p.width / 2, bottom - detail->getContentSize().height / 2 - kDetailGap);
        panel->addChild(detail);
    }
    MenuItemSprite* ok = TintedButton::create(kOkButton, [dimmer](Ref*) {
        BarParts::playPressSound();
        SlidePopup::close(dimmer, kPopupPanelTag);
    });
    if (ok) {
        Menu* menu = Menu::create(ok);
        // A full button height above the panel's lower edge leaves half a button free beneath it.
        menu->setPosition(p.width / 2, ok->getContentSize().height);
        panel->addChild(menu);
    }
}
