// The layout check on a small fixture scene: labels off the screen, crossed by labels or
// covered by pictures drawn above them, and what is not a fault (a label on its plate or
// above a picture, a clear or hidden node, the screen behind a dimmer, a meant overlap).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "host/common/LayoutCheck.h"
#include "tests/support/Harness.h"
#include "ui/Fonts.h"

using namespace engine;
using host::LayoutCheck;
using testing_support::Harness;

namespace {

constexpr Size kScreen{320, 568};

// A game class of its own, for the owner column of the meant overlaps.
class FixturePopup : public Layer {
public:
    static FixturePopup* create() {
        auto* popup = new FixturePopup();
        popup->init();
        popup->autorelease();
        return popup;
    }
};

class LayoutCheckTest : public ::testing::Test {
protected:
    LayoutCheckTest() {
        Director::getInstance()->setContentScaleFactor(2);
        FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
        scene_ = Scene::create();
        harness_.run(scene_);
    }
    ~LayoutCheckTest() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }

    static Label* label(Node* parent, const std::string& text, Vec2 at, int z = 0) {
        Label* l = Label::createWithTTF(text, Fonts::kGame, 16);
        l->setPosition(at);
        parent->addChild(l, z);
        return l;
    }
    // A plain coloured picture of the given size centred at a point.
    static Sprite* picture(Node* parent, Size size, Vec2 at, int z = 0) {
        Sprite* s = Sprite::create();
        s->setTextureRect({0, 0, size.width, size.height});
        s->setColor({90, 120, 200});
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
    std::vector<std::string> reports(const std::vector<LayoutCheck::MeantOverlap>& meant = {}) {
        harness_.frames(1);
        std::vector<std::string> out;
        for (const auto& f : LayoutCheck(kScreen, meant).check(scene_))
            out.push_back(LayoutCheck::describe(f));
        return out;
    }

    Harness harness_;
    Scene* scene_ = nullptr;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(LayoutCheckTest, LabelsOnTheirPlatesAboveTheirPicturesAndApartAreClean) {
    Sprite* plate = picture(scene_, {200, 60}, {160, 400});
    label(plate, "所持金", {100, 30});      // on its own plate
    label(plate, "下の札", {100, 10}, -1);  // drawn before its plate: still its own
    picture(scene_, {100, 30}, {160, 200});
    label(scene_, "上の字", {160, 200});  // drawn above the picture
    label(scene_, "はなれた字", {160, 100});
    // A box far wider than the text: only the glyphs count, not the empty box.
    Label* boxed = Label::createWithTTF("中", Fonts::kGame, 16, {300, 20}, TextHAlignment::CENTER);
    boxed->setPosition(160, 300);
    scene_->addChild(boxed);
    picture(scene_, {40, 20}, {30, 300});
    // A strip at under half opacity over a text veils it: the text still reads.
    label(scene_, "¥98,130", {160, 460});
    picture(scene_, {320, 100}, {160, 424})->setOpacity(100);
    EXPECT_TRUE(reports().empty()) << reports()[0];
}

TEST_F(LayoutCheckTest, ALabelPartlyOffTheScreenIsReportedAndOneWhollyOffIsUnseen) {
    label(scene_, "はみだす字", {315, 100});
    label(scene_, "画面の外", {160, 900});  // sliding in: nothing of it shows
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found[0], "label \"はみだす字\" (Label)")) << found[0];
    EXPECT_TRUE(has(found[0], "leaves the screen [0.0,0.0 320.0x568.0]")) << found[0];
}

TEST_F(LayoutCheckTest, CrossingLabelsAreReportedOnceWithBothTextsAndBoxes) {
    label(scene_, "止まった場所", {160, 250});
    label(scene_, "配当2倍", {160, 244});
    label(scene_, "X", {200, 500});
    label(scene_, "X", {200, 500});  // the same text in the same place reads as one
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found[0], "label \"止まった場所\" (Label) [")) << found[0];
    EXPECT_TRUE(has(found[0], " is crossed by label \"配当2倍\" (Label) [")) << found[0];
}

TEST_F(LayoutCheckTest, AButtonDrawnAboveALabelCoversItUnlessItIsClearHiddenOrBelow) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    label(scene_, "獲得金額", {160, 206});
    // The OK button of a popup, its picture a frame of a sheet, just under the amount.
    auto addButton = [this] {
        MenuItemSprite* ok =
            MenuItemSprite::create(Sprite::createWithSpriteFrameName("demo_coin.png"), nullptr);
        ok->setName("ok");
        ok->setPosition(160, 190);
        Menu* menu = Menu::create(ok);
        menu->setPosition(0, 0);
        scene_->addChild(menu);
        return menu;
    };
    Menu* menu = addButton();
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found[0], "label \"獲得金額\"")) << found[0];
    EXPECT_TRUE(
        has(found[0], "is covered by picture demo_coin.png (Sprite, button MenuItemSprite 'ok')"))
        << found[0];
    menu->removeFromParent();

    struct Case {
        const char* name;
        void (*change)(Menu* menu, Node* item, Node* picture);
    };
    const Case cases[] = {
        {"clear picture", [](Menu*, Node*, Node* picture) { picture->setOpacity(0); }},
        {"clear through its button",
         [](Menu*, Node* item, Node*) {
             item->setCascadeOpacityEnabled(true);
             item->setOpacity(0);
         }},
        {"hidden menu", [](Menu* m, Node*, Node*) { m->setVisible(false); }},
        {"drawn below the label", [](Menu* m, Node*, Node*) { m->setLocalZOrder(-1); }},
    };
    for (const Case& c : cases) {
        Menu* m = addButton();
        Node* item = m->getChildren()[0];
        c.change(m, item, static_cast<MenuItemSprite*>(item)->getNormalImage());
        EXPECT_TRUE(reports().empty()) << c.name;
        m->removeFromParent();
    }

    Label* clear = label(scene_, "透明", {40, 40});
    clear->setOpacity(0);
    picture(scene_, {60, 30}, {40, 40});
    EXPECT_TRUE(reports().empty());
}

TEST_F(LayoutCheckTest, ATurnedLabelCountsWithTheBoxAroundIt) {
    Label* tall = label(scene_, "たてがきの字", {160, 300});
    label(scene_, "右", {160, 340});
    EXPECT_TRUE(reports().empty());
    tall->setRotation(90);
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found[0], "crossed by label \"右\"")) << found[0];
}

TEST_F(LayoutCheckTest, BehindADimmerPicturesCoverNothingButLabelsStillCrossUnlessHidden) {
    label(scene_, "盤の数字", {160, 300});
    scene_->addChild(ColorLayer::create({0, 0, 0, 0}), 10);  // a clear input blocker counts too
    picture(scene_, {200, 100}, {160, 300}, 11);             // a popup's panel over the board
    EXPECT_TRUE(reports().empty()) << reports()[0];

    // A popup text without a panel of its own over the board text reads as text over text.
    Sprite* panel = static_cast<Sprite*>(scene_->getChildren().back());
    panel->setOpacity(128);
    label(scene_, "勝ち", {160, 302}, 12);
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found[0], "label \"盤の数字\"") && has(found[0], "crossed by label \"勝ち\""))
        << found[0];
    panel->setOpacity(255);  // an opaque panel between them hides the board there
    EXPECT_TRUE(reports().empty());
}

TEST_F(LayoutCheckTest, MeantOverlapsMatchTheLabelAndThePictureOrButtonAndTheOwner) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    FixturePopup* popup = FixturePopup::create();
    scene_->addChild(popup);
    label(popup, "ボタンの字", {160, 200});
    Sprite* card = Sprite::createWithSpriteFrameName("demo_card.png");
    card->setPosition(160, 200);
    card->setName("card");
    popup->addChild(card);
    ASSERT_EQ(reports().size(), 1u);

    struct Case {
        LayoutCheck::MeantOverlap row;
        bool meant;
    };
    const Case cases[] = {
        {{"ボタンの字", "demo_card.png", nullptr, "picture name"}, true},
        {{nullptr, "card", nullptr, "node name, any label"}, true},
        {{nullptr, "demo_card.png", "FixturePopup", "owner by its last name"}, true},
        {{nullptr, "demo_card.png", "OtherPopup", "another owner"}, false},
        {{"別の字", "demo_card.png", nullptr, "another label"}, false},
        {{"ボタンの字", "demo_coin.png", nullptr, "another picture"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(reports({c.row}).empty(), c.meant) << c.row.reason;
}

}  // namespace
