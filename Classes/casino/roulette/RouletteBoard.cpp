// The bet board: the table picture with its 29 invisible bet areas, the reaction window,
// the back and help buttons, the first game's tutorial, and the hit test that turns a touch
// on an area into the chosen bet area and, a tenth of a second later, the chip count entry.
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

// Sets up a betting round and turns touches into a chosen area. showSelectView resets the round's
// state, replaces the old view with a new board and has addBetAreas fill the four area lists. From
// then on onTouchBegan passes those lists to hitGroup, which calls chooseArea on a hit; that
// stores m_betarea and m_rate and opens the count entry after a short highlight. Each area's tag
// is its bet code, which ties the sprites to the rules. The tutorial4 setting narrows the first
// game to the RED area, both in the arrow shown and in the areas tested.
constexpr const char* kBoardBackground = "roulettebg.png";
constexpr const char* kTablePicture = "table_roulette.png";
constexpr const char* kSmallArea = "betarea1_2.png";  // numbers, rows, colours
constexpr const char* kColumnArea = "betarea2_2.png";
constexpr const char* kWipeBackground = "roulette_wipe_bg.png";
constexpr const char* kWipeFront = "roulette_wipe_front.png";
constexpr const char* kBackButton = "button_return.png";
constexpr const char* kHelpButton = "roulette_button_help.png";
constexpr const char* kArrow = "arrow_up.png";
constexpr const char* kExplosionParticles[] = {"destruction_1.plist", "destruction_2.plist"};

constexpr float kTableLift = 10;     // table centre above the board's centre
constexpr float kColourY = 20;       // colour areas' centre height on the table
constexpr float kColourGapHalf = 2;  // half the gap between RED and BLACK
constexpr float kGridInset = 20;     // first column's centre from the left
constexpr float kRowInset = 20;      // row areas' centre from the right
constexpr float kGridTopInset = 38;  // row C's centre below the table's top, plus h
constexpr int kGridRows = 3;
constexpr int kGridColumns = 6;
constexpr float kColumnY = 72;         // column areas' centre height
constexpr float kColourRotation = 90;  // RED and BLACK lie turned
constexpr float kBackInset = 10;       // back button from the board's left
constexpr float kHelpInsetX = 30;      // help button from the board's right
constexpr float kHelpDrop = 130;       // help button below the board's centre
constexpr int kHelpMenuZ = 7;
constexpr uint8_t kHighlightOpacity = 200;
constexpr float kEntryDelaySeconds = 0.1f;
constexpr float kArrowX = -20;  // on the RED area
constexpr float kArrowRotation = -90;

// Areas are hidden by opacity, not by visibility, so chooseArea can highlight one by raising its
// opacity and hide it again with 0. The tag must stay the bet code, as the hit test derives kind,
// rate and m_betarea from it.
Sprite* area(const char* frame, int code, float x, float y) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setOpacity(0);
    sprite->setPosition(x, y);
    sprite->setTag(code);
    return sprite;
}

// Makes a sprite only to read its size; a missing frame gives a default Size, so the layout can
// still be computed.
Size frameSize(const char* frame) {
    Sprite* probe = Sprite::createWithSpriteFrameName(frame);
    return probe ? probe->getContentSize() : Size();
}

}  // namespace

// The state is reset before the check for an existing view, so it is fresh even when no board is
// built. Music and banner are switched here and switched back by pressBoardBack.
void RouletteScene::showSelectView(int table) {
    Util::setBackgroundMusic("casino.mp3");
    AppPlatform::hideBannerAd();
    // The lists point to sprites of the board that is removed below. Left filled, they would keep
    // pointers to the old areas and push the new ones to wrong indexes in betAreaSprite.
    m_color_array.clear();
    m_row_array.clear();
    m_column_array.clear();
    m_number_array.clear();
    m_maxchip = kMaxChips;
    // The count entry is prefilled with this, so a new round starts with one chip.
    m_chipnum = 1;
    m_betarea = kNoArea;
    m_wipebet_array.clear();
    m_state = kStateBetting;
    // Releases the lock of chooseArea for the new board, in case the old one went before its entry
    // opened.
    m_areaChosen = false;
    for (const char* file : kExplosionParticles) ParticleSystem::create(file);  // loads it once
    m_chipvalue = chipValue(table);

    if (!getChildByTag(kTagView)) return;
    removeChildByTag(kTagNavigationBar);
    removeChildByTag(kTagView);

    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* board = Sprite::create(kBoardBackground);
    if (!board) board = Sprite::create();
    // Without a usable picture the board takes the visible size, since everything below is placed
    // relative to its content size.
    if (board->getContentSize().width <= 0) board->setContentSize(visible);
    board->setPosition(visible.width / 2, visible.height / 2);
    addChild(board, kViewZ, kTagView);
    const Size b = board->getContentSize();

    if (Sprite* picture = Sprite::createWithSpriteFrameName(kTablePicture)) {
        picture->setPosition(b.width / 2, b.height / 2 + kTableLift);
        board->addChild(picture, kTableZ, kTagTable);
        addBetAreas(picture);
    }
    if (Sprite* wipe = Sprite::createWithSpriteFrameName(kWipeBackground)) {
        wipe->setAnchorPoint({0.5f, 0});
        wipe->setPosition(b.width / 2, 0);
        board->addChild(wipe, kWipeZ, kTagWipe);
    }
    setWipeChara();
    if (Sprite* front = Sprite::createWithSpriteFrameName(kWipeFront)) {
        front->setAnchorPoint({0.5f, 0});
        front->setPosition(b.width / 2, 0);
        board->addChild(front, kWipeFrontZ);
    }
    addBoardButtons(board);

    if (Util::getUserDefaultInt("tutorial4") == 0) {
        showTutorial(board, "tutorial4");
        // The first entry is RED, the same one that onTouchBegan tests in the first game.
        Sprite* red = m_color_array.empty() ? nullptr : m_color_array.front();
        Sprite* arrow = Sprite::createWithSpriteFrameName(kArrow);
        if (red && arrow) {
            arrow->setFlippedY(true);
            // The arrow is a child of RED, which is itself turned by 90 degrees; the -90 cancels
            // that, and the position is in RED's turned coordinates, where x -20 lies outside its
            // box.
            arrow->setRotation(kArrowRotation);
            arrow->setPosition(kArrowX, red->getContentSize().height / 2);
            red->addChild(arrow, kRedArrowZ, kTagRedArrow);
            blinkArrow(arrow);
        }
    }
}

// The 29 areas, in list order: RED, BLACK; rows A to C; columns I to VI; numbers 1 to 18.
void RouletteScene::addBetAreas(Sprite* table) {
    // The order of the loops matters: betAreaSprite finds an area by its index, and the first game
    // relies on RED being first in its list.
    const Size t = table->getContentSize();
    const Size small = frameSize(kSmallArea);
    const Size column = frameSize(kColumnArea);
    const float w = small.width;
    const float h = small.height;
    auto add = [table](Sprite* sprite, std::vector<Sprite*>& list) {
        if (!sprite) return;
        table->addChild(sprite, kAreaZ, sprite->getTag());
        list.push_back(sprite);
    };

    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Turned by 90 degrees, a colour area is h wide on the table, so its centre lies half of h
        // plus half the gap from the middle. With h 40 the centres are 22 to each side and the gap
        // is 4.
        Sprite* colour =
            area(kSmallArea, kRed + i, t.width / 2 + side * (h / 2 + kColourGapHalf), kColourY);
        if (colour) colour->setRotation(kColourRotation);
        add(colour, m_color_array);
    }
    // Centre of row A; each further row lies h higher, which puts row C at kGridTopInset below the
    // top. With a table height of 300 and h 40, the rows are at 182, 222 and 262.
    const float rowA = t.height - kGridTopInset - (kGridRows - 1) * h;
    for (int j = 0; j < kGridRows; ++j)
        add(area(kSmallArea, kFirstRow + j, t.width - kRowInset, rowA + j * h), m_row_array);
    // Columns step by their own picture's width and numbers by that of the small one, so both
    // pictures need the same width for the two grids to line up.
    for (int k = 0; k < kGridColumns; ++k)
        add(area(kColumnArea, kFirstColumn + k, kGridInset + k * column.width, kColumnY),
            m_column_array);
    // Numbers run up through the rows of one column before moving to the next: column index 2, row
    // index 1 gives 3 * 2 + 1 + 1 = 8, and the last is 18.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            add(area(kSmallArea, kGridRows * c + r + 1, kGridInset + c * w, rowA + r * h),
                m_number_array);
}

void RouletteScene::addBoardButtons(Node* board) {
    const Size b = board->getContentSize();
    if (MenuItemSprite* back = TintedButton::create(kBackButton, nullptr)) {
        // Set after creation because the callback needs the button's own pointer to animate it.
        back->setCallback([this, back](Ref*) { pressBoardBack(back); });
        Menu* menu = Menu::create(back);
        float top = b.height;
        // With a status bar, the button hangs from the bar's lower edge, converted into board
        // coordinates; otherwise it hangs from the board's top.
        if (Node* status = getChildByTag(kTagStatusBar))
            top = board->convertToNodeSpace({0, status->getBoundingBox().getMinY()}).y;
        const Size s = back->getContentSize();
        menu->setPosition(s.width / 2 + kBackInset, top - s.height / 2);
        board->addChild(menu, kBoardBackZ, kTagBoardBack);
    }
    if (MenuItemSprite* help = TintedButton::create(kHelpButton, nullptr)) {
        help->setCallback([this](Ref*) {
            playPress();
            openHelp(1);
        });
        Menu* menu = Menu::create(help);
        menu->setPosition(b.width - kHelpInsetX, b.height / 2 - kHelpDrop);
        board->addChild(menu, kHelpMenuZ, kTagHelpButton);
    }
}

// The way back runs as the callback given to pressAndBounce, and restores the music and banner
// that showSelectView changed.
void RouletteScene::pressBoardBack(Node* button) {
    pressAndBounce(button, [this] {
        removeBlocker();
        Util::setBackgroundMusic("home.mp3");
        AppPlatform::showBannerAd();
        showRouletteAreaView();
    });
}

// --- Hit test ------------------------------------------------------------------------------

bool RouletteScene::onTouchBegan(Touch* touch) {
    // Stored before the state check, so the point is updated in every state; hitGroup reads it
    // from here.
    m_touchPoint = touch->getLocation();
    if (m_state != kStateBetting) return true;
    const bool firstGame = Util::getUserDefaultInt("tutorial4") == 0;
    // The groups are tested in a fixed order without stopping at a hit. Where areas overlap, the
    // first hit wins, because chooseArea ignores later ones while m_areaChosen is set.
    hitGroup(m_color_array, "touch 2! tag=%d", firstGame ? 1 : m_color_array.size());
    if (firstGame) return true;
    hitGroup(m_row_array, "touch 3! tag=%d", m_row_array.size());
    hitGroup(m_column_array, "touch 6! tag=%d", m_column_array.size());
    hitGroup(m_number_array, "touch 18! tag=%d", m_number_array.size());
    return true;
}

// Tests the first testedCount areas of a group against the touch point; a hit chooses the
// area, with its kind's multiplier.
bool RouletteScene::hitGroup(const std::vector<Sprite*>& areas, const char* logFormat,
                             size_t testedCount) {
    bool hit = false;
    for (size_t i = 0; i < areas.size() && i < testedCount; ++i) {
        Sprite* a = areas[i];
        const Size s = a->getContentSize();
        const Vec2 anchor = a->getAnchorPoint();
        // The anchor times the size is the node's own position point, here taken as the area's
        // middle in world space. The box around it uses the unscaled content size, so it matches
        // only areas drawn at scale 1.
        const Vec2 centre = a->convertToWorldSpace({anchor.x * s.width, anchor.y * s.height});
        // Colour areas lie turned by 90 degrees, so their sides are swapped: a 40 by 60 picture is
        // tested as 60 wide and 40 high.
        const bool turned = areaKindOf(a->getTag()) == AreaKind::Colour;
        const float w = turned ? s.height : s.width;
        const float h = turned ? s.width : s.height;
        const Rect box{centre.x - w / 2, centre.y - h / 2, w, h};
        if (!box.containsPoint(m_touchPoint)) continue;
        chooseArea(a, logFormat);
        hit = true;
    }
    return hit;
}

void RouletteScene::chooseArea(Sprite* area, const char* logFormat) {
    if (m_areaChosen) return;  // one entry at a time
    // Held until showSheetInput clears it, so further touches during the highlight can't change
    // the area or open a second entry.
    m_areaChosen = true;
    log(logFormat, area->getTag());
    playPress();
    area->setOpacity(kHighlightOpacity);
    // Rate and area must be set before the delayed call, since showSheetInput prints m_rate.
    m_rate = areaRate(area->getTag());
    m_betarea = area->getTag();
    area->runAction(
        Sequence::create(DelayTime::create(kEntryDelaySeconds), CallFunc::create([this, area] {
                             area->setOpacity(0);
                             showSheetInput();
                         })));
}
