// The entrance's profile popup: a hostess's picture, data, satisfaction and item, with the
// way into her table.
#include "club/ClubFloors.h"
#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/KyabaFloorScene.h"
#include "club/KyabaScene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/ItemData.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {

// Shows a hostess's profile over the entrance and leads from it to her table. A locked hostess
// gets a notice instead; otherwise the panel is filled from her record and her stored
// satisfaction, in columns that stack their nodes downward. The record lives only as long as
// showProfile, so the buttons carry just her number. On entering, that number is written to the
// key-value store before the table's scene is created, and the scenes change once the panel has
// slid out.
constexpr float kPanelWidthScale = 1.7f;
constexpr float kPanelHeightScale = 1.8f;
constexpr float kPictureLeftShift = 20;  // from a third of the panel's width
constexpr float kTopInset = 10;
constexpr float kLineGap = 5;
constexpr float kCommentGap = 10;  // below her picture
constexpr float kNameSize = 18;
constexpr float kDataSize = 14;
constexpr float kClosingSize = 16;
constexpr float kButtonGap = 20;
constexpr float kTableFadeSeconds = 2.5f;

// Stacks nodes downward on a panel: each one's top a gap below the previous one's bottom.
class Column {
public:
    // The starting edge counts as the bottom of an imaginary node, so a first node added with gap
    // 0 hangs directly from it.
    Column(Node* panel, float x, float top) : panel_(panel), x_(x), bottom_(top) {}
    void add(Node* node, float gap = kLineGap) {
        // The bounding box includes the node's scale. With the lowest edge at 300, a gap of 5 and
        // a height of 20, the centre lands at 285 and the new edge is 275.
        const float height = node->getBoundingBox().size.height;
        node->setPosition(x_, bottom_ - gap - height / 2);
        panel_->addChild(node);
        bottom_ -= gap + height;
    }

private:
    Node* panel_;
    float x_;       // centre of every node
    float bottom_;  // lowest edge so far
};

}  // namespace

void KyabaScene::showProfile(int kyabaNo) {
    if (!background()) return;
    KyabaData* kyaba = Util::getKyabaData(kyabaNo);
    if (!kyaba) return;
    // The pointer takes its own reference before the looked-up one is given back, so the record
    // survives until the method ends, whichever return is taken.
    RefPtr<KyabaData> own(kyaba);
    kyaba->release();  // held by own
    // Her level is compared with the player's before any popup is built, so a locked hostess's
    // data is never laid out.
    if (ClubFloors::isLocked(kyaba->getLevel(), Util::getLevel())) {
        showNotEnterAndClose(kyaba->getLevel());
        return;
    }
    Node* panel = openPopup(kPanelWidthScale, kPanelHeightScale, kProfilePanelZ);
    if (!panel) return;
    fillProfile(panel, *kyaba);

    // Relies on openPopup having placed the panel directly in a ModalLayer; both buttons need that
    // layer to close or leave.
    auto* dimmer = static_cast<ModalLayer*>(panel->getParent());
    const Size size = panel->getContentSize();
    MenuItemSprite* enter = ClubParts::button("button1.png", nullptr);
    // Captures the number and not the record, which is released when this method returns.
    // Disabling the menu first keeps a second tap from starting another slide.
    enter->setCallback([this, dimmer, panel, kyabaNo](Ref* sender) {
        ClubParts::disableMenuOf(sender);
        enterTable(dimmer, panel, kyabaNo);
    });
    MenuItemSprite* close = ClubParts::button("button2.png", nullptr);
    close->setCallback([this, dimmer, panel](Ref* sender) {
        ClubParts::disableMenuOf(sender);
        closePopup(dimmer, panel);
    });
    Menu* menu = Menu::create(enter, close);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    // This frame only lends its height for the position; it is not added to the panel.
    menu->setPosition(size.width / 2, ClubParts::frame("button4.png")->getContentSize().height);
    panel->addChild(menu);
}

void KyabaScene::fillProfile(Node* panel, const KyabaData& kyaba) {
    const Size size = panel->getContentSize();
    const int no = kyaba.getNo();
    Sprite* picture = ClubParts::frame(Util::formatText("kyabajo%d.png", no));
    // On a panel 600 wide the picture's centre is at 180: a third of the width, less the shift.
    Column left(panel, size.width / 3 - kPictureLeftShift, size.height - kTopInset);
    left.add(picture, 0);

    const float columnWidth = size.width / 2;
    Label* name = ClubParts::label(kyaba.getName(), kNameSize, BarParts::kBlack, columnWidth);
    const float nameCentre = size.height - (name->getContentSize().height + kTopInset);
    // The column starts at the name's upper edge. With a panel 400 high and a name 20 high, the
    // centre is 370 and the top 380.
    Column right(panel, size.width * 3 / 4, nameCentre + name->getContentSize().height / 2);
    right.add(name, 0);
    for (const auto& [key, value] : {std::pair{ClubTextKey::kBlood, kyaba.getBlood()},
                                     {ClubTextKey::kZensyoku, kyaba.getZensyoku()},
                                     {ClubTextKey::kSeikaku, kyaba.getSeikaku()}})
        right.add(ClubParts::label(Util::formatText(texts.get(key), value), kDataSize,
                                   BarParts::kBlack, columnWidth));

    // Starts at the picture's lower edge, so the picture must already have been placed by the left
    // column. The right column's length is not considered.
    Column middle(panel, size.width / 2, picture->getBoundingBox().getMinY());
    middle.add(ClubParts::label(kyaba.getComment(), kDataSize, BarParts::kBlack, 0,
                                TextHAlignment::CENTER),
               kCommentGap);
    middle.add(ClubParts::frame("kyabasen.png"));
    // Comes before the first read of her stored level and rate below.
    Util::initKyabaData(no);
    middle.add(ClubParts::label(
        Util::formatText(texts.get(ClubTextKey::kManzokuLevel), Util::getKyabaManzokuLevel(no)),
        kDataSize, BarParts::kBlack));
    Sprite* gauge = ClubParts::frame("gauge_frame.png");
    middle.add(gauge, 0);
    // At a rate of 0 the frame stays empty and no bar is created.
    if (const int rate = Util::getKyabaManzokuRate(no); rate > 0)
        ClubParts::addGaugeBar(gauge, rate);
    // Stays empty when the item is not found; the line is still added, so the rows below keep
    // their places.
    std::string itemName;
    if (ItemData* item = Util::getItemData(kyaba.getItemNo())) {
        itemName = item->getName();
        item->release();
    }
    middle.add(ClubParts::label(Util::formatText(texts.get(ClubTextKey::kItemName), itemName),
                                kDataSize, BarParts::kBlack));
    middle.add(ClubParts::frame("kyabasen.png"));
    middle.add(
        ClubParts::label(texts.get(ClubTextKey::kProfileClosing), kClosingSize, BarParts::kBlack));
}

void KyabaScene::enterTable(ModalLayer* dimmer, Node* panel, int kyabaNo) {
    BarParts::playPressSound();
    // Stored before the slide begins, because the callback creates the table's scene, which takes
    // the hostess from this key.
    KeyValueStore::getInstance()->setIntegerForKey(KyabaFloorScene::kHostessKey, kyabaNo);
    KeyValueStore::getInstance()->flush();
    // The layer may disappear while the panel is sliding. The weak reference lets the callback
    // notice that and leave the scene unchanged, without keeping the layer alive.
    WeakRef<ModalLayer> stillOpen(dimmer);
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [this, stillOpen] {
        if (!background() || !stillOpen.get()) return;
        // If no table can be created, the entrance remains the running scene.
        if (Scene* table = KyabaFloorScene::createScene())
            Director::getInstance()->replaceScene(FadeTransition::create(kTableFadeSeconds, table));
    });
}
