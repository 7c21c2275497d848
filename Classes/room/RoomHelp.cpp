// The repayment day when the money falls short: the popup with its comic and its rows (a
// hostess's help, gold wings, giving up), the offer of gold wings, and the help game: six
// nameplates, a reward video per pick polled every 0.5 s, the success and failure popups.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "repayment/HensaiResultType.h"
#include "room/HensaiRules.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/GoldWingAskLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kShortDimming = 200;
constexpr int kComicZ = 1;
constexpr int kComicBubbleZ = 2;
constexpr int kShortPanelZ = 5;
constexpr float kShortWidthScale = 1.4f;
constexpr float kShortHeightScale = 1.15f;
constexpr float kTallScreen = 480;      // visible heights above this rest the panel lower
constexpr float kTallPanelShift = -10;  // below half its height under the middle
constexpr float kShortPanelShift = 20;
constexpr float kBubbleEdgeGap = 5;
constexpr float kBubbleRaise = 10;
constexpr float kTextSize = 16;
constexpr float kRowTextSize = 14;
constexpr float kTimesSize = 12;
constexpr float kTopLineGap = 10;
constexpr float kLineGap = 5;
constexpr float kRowsY = 70;
constexpr int kTextShortTitle = 18;
constexpr int kTextShortDue = 19;  // holds the amount due
constexpr int kTextShortNote = 20;
constexpr int kTextHelpRow = 21;
constexpr int kTextWingRow = 22;
constexpr int kTextGiveUpRow = 23;

constexpr float kGuessWidthScale = 1.5f;
constexpr float kGuessHeightScale = 1.7f;
constexpr float kPromptDrop = 50;
constexpr int kTextGuessTitle = 27;
constexpr int kTextGuessNote = 28;
constexpr int kTextTriesLeft = 29;  // holds the tries left
constexpr float kTriesSize = 14;
constexpr float kPlateScale = 1.4f;
constexpr float kPlateNameSize = 18;
constexpr float kPlateGap = 40;
constexpr float kPlateRowsRaise = 20;
constexpr float kPlateRowGap = 20;
constexpr int kPlatesPerRow = 2;

// The end of the video is found by asking the platform at this interval; no callback reports it
// here.
constexpr float kAdMoviePollSeconds = 0.5f;
constexpr float kAdMovieAfterSeconds = 0.2f;
constexpr const char* kHelpTrackingEvent = "tracking_event_id_hensai_movie";
constexpr int kTextHelpSuccess = 30;
constexpr int kTextWrongHelper = 31;
constexpr int kTextNoReward = 32;
constexpr float kSuccessWidthScale = 1.5f;
constexpr float kSuccessTextSize = 15;

// A bar button with a copy tinted as its pressed image.
MenuItemSprite* barButton(const char* frame, float widthScale, float heightScale, bool tinted) {
    // Two sprites, because the normal and the pressed image carry their own tint. If either frame
    // is missing the result is null and the caller leaves the button out.
    NineSliceSprite* normal = NineSliceSprite::createWithSpriteFrameName(frame);
    NineSliceSprite* pressed = NineSliceSprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    const Size size = normal->getContentSize();
    // The content size is changed instead of the scale, so the nine-slice corners keep their shape
    // while the middle stretches.
    for (NineSliceSprite* image : {normal, pressed})
        image->setContentSize({size.width * widthScale, size.height * heightScale});
    pressed->setColor(TintedButton::kPressedTint);
    if (tinted) normal->setColor(TintedButton::kPressedTint);
    return MenuItemSprite::create(normal, pressed);
}

// Every menu of the panel inert: one pick per popup.
void disableMenus(Node* panel) {
    // The panel's labels are its children as well, so the cast picks out the menus; a menu nested
    // deeper would not be reached.
    for (Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child)) menu->setEnabled(false);
}

}  // namespace

// --- The falling-short popup -------------------------------------------------------------

void RoomScene::showHensaiNG_Confirm() {
    // Builds the popup afresh at each call from helpsLeft and dueAmount, so coming back from the
    // guessing popup or a failure message shows the tries and the comic as they now stand.
    ModalLayer* dimmer = PopupPanel::addDimmer(getBackground(), kPopupZ, RoomTag::kPopup);
    if (!dimmer) return;
    dimmer->setBackgroundOpacity(kShortDimming);
    const Size area = dimmer->getContentSize();

    const HensaiRules::Comic comic = HensaiRules::comicFor(helpsLeft);
    if (Sprite* picture = Sprite::create(comic.file)) {
        const Size own = picture->getContentSize();
        // Raised by a quarter of its height to leave room for the panel: a picture 200 high in an
        // area 480 high is centred at 290.
        picture->setPosition(area.width / 2, area.height / 2 + own.height / 4);
        dimmer->addChild(picture, kComicZ);
        if (Sprite* bubble = Sprite::createWithSpriteFrameName("hensai_fukidashi.png")) {
            const Size bubbleSize = bubble->getContentSize();
            // The bubble's right edge stops 5 short of the area's edge and its top stands 10 above
            // the picture's top. It needs the picture's position, so without the picture there is
            // no bubble.
            bubble->setPosition(
                area.width - bubbleSize.width / 2 - kBubbleEdgeGap,
                picture->getPositionY() + own.height / 2 - bubbleSize.height / 2 + kBubbleRaise);
            addLabel(bubble, texts.get(comic.textKey), kTextSize, BarParts::kBlack,
                     {bubbleSize.width / 2, bubbleSize.height / 2});
            dimmer->addChild(bubble, kComicBubbleZ, RoomTag::kComicBubble);
        }
    }

    const bool tall = Director::getInstance()->getVisibleSize().height > kTallScreen;
    Node* panel = addPanel(dimmer, kShortWidthScale, kShortHeightScale, -0.5f,
                           tall ? kTallPanelShift : kShortPanelShift, kShortPanelZ);
    const Size size = panel->getContentSize();
    // y is the top of the next line. In a panel 300 high it starts at 290; a title 20 high is
    // centred at 280 and moves y to 270, and the due line, after its gap of 5, is centred at 255
    // if it is 20 high too. Measuring each label keeps longer texts from overlapping.
    float y = size.height - kTopLineGap;
    const struct {
        std::string text;
        Color4B color;
        float gapAbove;
    } lines[] = {
        {texts.get(kTextShortTitle), BarParts::kBlack, 0},
        {Util::formatText(texts.get(kTextShortDue), Util::formatNumber(dueAmount)), BarParts::kRed,
         kLineGap},
        {texts.get(kTextShortNote), BarParts::kBlack, 0},
    };
    for (const auto& line : lines) {
        Label* label = addLabel(panel, line.text, kTextSize, line.color, {size.width / 2, 0});
        if (!label) continue;
        const float height = label->getContentSize().height;
        y -= line.gapAbove;
        label->setPositionY(y - height / 2);
        y -= height;
    }
    addFallingShortRows(panel);
}

// Collects the rows that could be made and puts them in one menu. The help row depends on tries
// and video, while the rows for wings and giving up are offered each time.
void RoomScene::addFallingShortRows(Node* panel) {
    std::vector<MenuItem*> rows;
    const auto addRow = [&rows](const std::string& text, bool centred) -> MenuItemSprite* {
        MenuItemSprite* row = TintedButton::create("kounyuubar.png", nullptr);
        if (!row) return nullptr;
        const Size size = row->getContentSize();
        if (Label* label = addLabel(row, text, kRowTextSize, BarParts::kBlue,
                                    {size.width / 2, size.height / 2}, 1)) {
            // With the anchor on its left edge the text starts at the row's middle, which leaves
            // the left half for the icon and the count.
            if (!centred) {
                label->setAnchorPoint({0, 0.5f});
                label->setAlignment(TextHAlignment::LEFT);
            }
        }
        rows.push_back(row);
        return row;
    };
    // Help is paid for with a video, so the row needs both a try left and a platform that reports
    // one.
    if (helpsLeft >= 1 && AppPlatform::isAdMovie()) {
        if (MenuItemSprite* help = addRow(texts.get(kTextHelpRow), true))
            help->setCallback([this, panel, help](Ref*) {
                BarParts::playPressSound();
                // Another tap may already have settled the day; after that no row may open
                // anything.
                if (routeTaken) return;
                help->setEnabled(false);
                Node* dimmer = panel->getParent();
                showHelpConfirm();
                // Comes last, because the dimmer holds the panel and with it the row whose
                // callback is running.
                dimmer->removeFromParent();
            });
    }
    if (MenuItemSprite* wings = addRow(texts.get(kTextWingRow), false)) {
        const Size size = wings->getContentSize();
        if (Sprite* icon = Sprite::createWithSpriteFrameName("icon_gold.png")) {
            const Size own = icon->getContentSize();
            icon->setPosition(2 * own.width, size.height / 2);
            wings->addChild(icon, 1);
            // Each part is placed from the right edge of the one before, with half its own width
            // as the gap. With an icon 20 wide that edge is at 50; an "X" 8 wide is centred at 58
            // and ends at 62, and a count 10 wide is centred at 72.
            const float iconRight = icon->getPositionX() + own.width / 2;
            if (Label* times = addLabel(wings, "X", kTimesSize, BarParts::kRed,
                                        {iconRight, size.height / 2}, 1)) {
                const float width = times->getContentSize().width;
                times->setPositionX(iconRight + width);
                const float timesRight = times->getPositionX() + width / 2;
                // The price shown is the life level, the same number that payWithWings compares
                // the wings with.
                if (Label* count = addLabel(wings, Util::formatText("%d", levelNow()), kRowTextSize,
                                            BarParts::kRed, {timesRight, size.height / 2}, 1))
                    count->setPositionX(timesRight + count->getContentSize().width);
            }
        }
        wings->setCallback([this, wings](Ref*) { payWithWings(wings); });
    }
    if (MenuItemSprite* giveUpRow = addRow(texts.get(kTextGiveUpRow), true))
        giveUpRow->setCallback([this, panel, giveUpRow](Ref*) { giveUp(panel, giveUpRow); });
    addButtonMenu(panel, rows, kRowsY);
}

void RoomScene::payWithWings(MenuItem* row) {
    BarParts::playPressSound();
    if (routeTaken) return;
    // Too few wings opens the offer over this popup and leaves the row enabled, so the player can
    // tap it again after getting more. Holding exactly the level's number is enough.
    if (Util::getGoldWing() < levelNow()) {
        showBuyWing();
        return;
    }
    // Disabled before the payment so that a second tap cannot pay twice. If the route is still not
    // taken afterwards, the payment did not go through and the row opens again.
    row->setEnabled(false);
    hensaiSuccess(HensaiResultType::kPaidWithWings);
    if (!routeTaken) row->setEnabled(true);
}

void RoomScene::showBuyWing() {
    GoldWingAskLayer* offer = GoldWingAskLayer::create();
    if (!offer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    offer->setPosition(visible.width / 2, visible.height / 2);
    // Added to the scene and not to the popup, which stays in place underneath; the same constant
    // serves as z and as tag.
    addChild(offer, RoomTag::kWingOffer, RoomTag::kWingOffer);
}

// --- The guessing popup ------------------------------------------------------------------

void RoomScene::showHelpConfirm() {
    Node* panel = openPopup(kGuessWidthScale, kGuessHeightScale);
    if (!panel) return;
    const Size size = panel->getContentSize();
    Label* title = addLabel(panel, texts.get(kTextGuessTitle), kTextSize, BarParts::kBlack,
                            {size.width / 2, size.height - kPromptDrop});
    // The two lines below hang from the title's lower edge and take its width, so without a title
    // they are left out as well.
    if (title) {
        title->setAlignment(TextHAlignment::LEFT);
        const float width = title->getContentSize().width;
        float bottom = title->getPositionY() - title->getContentSize().height / 2;
        const struct {
            std::string text;
            float size;
            Color4B color;
        } lines[] = {
            {texts.get(kTextGuessNote), kTextSize, BarParts::kBlack},
            {Util::formatText(texts.get(kTextTriesLeft), helpsLeft), kTriesSize, BarParts::kRed},
        };
        for (const auto& line : lines) {
            Label* label = addLabel(panel, line.text, line.size, line.color, {size.width / 2, 0});
            if (!label) continue;
            // The width goes in before the height is read, because wrapping can add lines. Under a
            // title ending at 200, a note 32 high is centred at 179 and the next line starts from
            // 163.
            label->setMaxLineWidth(width);
            label->setWidth(width);
            const float height = label->getContentSize().height;
            label->setPositionY(bottom - kLineGap - height / 2);
            bottom -= kLineGap + height;
        }
    }

    for (size_t first = 0; first < helperCandidates.size(); first += kPlatesPerRow) {
        std::vector<MenuItem*> plates;
        float plateHeight = 0;
        // The bound also covers an odd number of candidates, whose last row would hold a single
        // plate.
        for (size_t i = first; i < std::min(first + kPlatesPerRow, helperCandidates.size()); ++i) {
            const int helper = helperCandidates[i];
            // A hostess asked before keeps her plate, tinted as if pressed; it still takes a tap,
            // which pickHelper ignores without using up a try.
            const bool asked =
                std::find(askedHelpers.begin(), askedHelpers.end(), helper) != askedHelpers.end();
            MenuItemSprite* plate = barButton("kyabajonumber.png", kPlateScale, kPlateScale, asked);
            if (!plate) continue;
            const Size own = plate->getContentSize();
            plateHeight = own.height;
            addLabel(plate, getHelperName(helper), kPlateNameSize, BarParts::kBlack,
                     {own.width / 2, own.height / 2}, 1);
            plate->setCallback([this, helper, plate](Ref*) { pickHelper(helper, plate); });
            plates.push_back(plate);
        }
        // A row whose plates all failed to load gets no menu, but the rows after it keep their
        // places, since those follow from first.
        if (plates.empty()) continue;
        Menu* row = Menu::createWithArray(plates);
        row->alignItemsHorizontallyWithPadding(kPlateGap);
        // The index 4 gives row 2. In a panel 400 high with plates 42 high the rows stand at 220,
        // 158 and 96.
        const float r = float(first / kPlatesPerRow);
        // plateHeight is the frame's height scaled by kPlateScale already.
        row->setPosition(size.width / 2,
                         size.height / 2 + kPlateRowsRaise - r * (plateHeight + kPlateRowGap));
        panel->addChild(row);
    }

    MenuItemSprite* back = TintedButton::create("button4.png", nullptr);
    if (!back) return;
    back->setCallback([this, panel, back](Ref*) {
        BarParts::playPressSound();
        back->setEnabled(false);
        // Going back uses up no try; the falling-short popup opens again once this one has closed.
        closePopup(panel, [this] { showHensaiNG_Confirm(); });
    });
    addButtonMenu(panel, {back}, kPopupButtonY);
}

// Spends one try on a hostess and starts the video that pays for her answer. What follows comes
// through checkAdMovie, or at once through cancelAdMovie when no video starts.
void RoomScene::pickHelper(int helper, MenuItem* plate) {
    BarParts::playPressSound();
    plate->setEnabled(false);
    if (std::find(askedHelpers.begin(), askedHelpers.end(), helper) != askedHelpers.end())
        return;  // asked already: costs nothing
    // The plate's parent is its row's menu and the panel is one step further up. Disabling the
    // panel's menus also covers the other rows and the back button.
    Node* panel = plate->getParent() ? plate->getParent()->getParent() : nullptr;
    if (panel) disableMenus(panel);
    // The try is spent at the pick, before the video runs; neither a video that fails to start nor
    // one closed early gives it back here.
    --helpsLeft;
    askedHelpers.push_back(helper);
    roomState = RoomState::kDeciding;
    // Kept for completeAdMovieAfter, which compares it with the right helper once the video is
    // over.
    chosenHelper = helper;
    // Both endings, completeAdMovieAfter and cancelAdMovie, turn the music on again; a new way out
    // has to do the same.
    Audio::getInstance()->pauseMusic();
    // The poll and moviePending are set before the start, because a failed start clears both. Set
    // afterwards, they would leave a poll waiting for a video that never ran.
    schedule([this](float dt) { checkAdMovie(dt); }, kAdMoviePollKey, kAdMoviePollSeconds);
    moviePending = true;
    startAdMovie();
    AppPlatform::sendTrackingEvent(kHelpTrackingEvent);
    // No follow-up is passed, since the next popup comes from the video's result and not from this
    // one closing.
    if (panel) closePopup(panel, nullptr);
}

// --- The video and its result ------------------------------------------------------------

void RoomScene::startAdMovie() {
    if (AppPlatform::startAdMovie()) return;
    // No video: the pick ends as a video closed without its reward.
    moviePending = false;
    unschedule(kAdMoviePollKey);
    cancelAdMovie();
}

void RoomScene::checkAdMovie(float) {
    // Cheap to call on each tick: nothing happens until a video is pending and the platform
    // reports its end.
    if (!moviePending || !AppPlatform::isAdMovieEnd()) return;
    // The flag and the poll go first, so that one video gives one result even if the handlers
    // below open popups or schedule more.
    moviePending = false;
    unschedule(kAdMoviePollKey);
    if (AppPlatform::isAdMovieReward())
        completeAdMovie();
    else
        cancelAdMovie();
}

void RoomScene::completeAdMovie() {
    // A rewarded video waits 0.2 seconds before its answer is shown; an unrewarded one goes
    // straight to its message.
    scheduleOnce([this](float dt) { completeAdMovieAfter(dt); }, kAdMovieAfterSeconds,
                 kAdMovieAfterKey);
}

void RoomScene::completeAdMovieAfter(float) {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    // The reward buys the answer, not the help itself: a wrong guess ends in a message and returns
    // to the falling-short popup with one try fewer.
    if (chosenHelper == rightHelper) {
        showHelpSuccess();
        return;
    }
    showFailPopupToNG_Confirm(texts.get(kTextWrongHelper));
    roomState = RoomState::kDeciding;
}

// Serves both a video that never started and one that ended without a reward. The chosen hostess
// stays in askedHelpers, so her plate is tinted next time.
void RoomScene::cancelAdMovie() {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    showFailPopupToNG_Confirm(texts.get(kTextNoReward));
    roomState = RoomState::kDeciding;
}

void RoomScene::showHelpSuccess() {
    Node* panel = openPopup(kSuccessWidthScale, 1.0f);
    if (!panel) return;
    const Size size = panel->getContentSize();
    if (Label* text = addLabel(panel, texts.get(kTextHelpSuccess), kSuccessTextSize,
                               BarParts::kBlack, {size.width / 2, size.height - kPromptDrop}))
        text->setAlignment(TextHAlignment::LEFT);
    MenuItemSprite* ok = TintedButton::create("button4.png", nullptr);
    if (!ok) return;
    ok->setCallback([this, panel, ok](Ref*) {
        BarParts::playPressSound();
        // Claims the day's single route before the slide begins, so that nothing else can settle
        // the day while the popup moves out.
        if (!takeRoute()) return;
        ok->setEnabled(false);
        // Fetched now because the callback needs it after the slide, to remove the popup if the
        // payment is not kept.
        Node* dimmer = panel->getParent();
        PopupSlide::slideOut(panel, dimmer->getContentSize().height, [this, dimmer] {
            // Help pays the amount due without touching money or wings, and it runs once the panel
            // has left the screen.
            hensaiSuccess(HensaiResultType::kPaidByHelp);
            if (routeTaken) return;
            dimmer->removeFromParent();  // not saved: the success is offered again
            // A fresh popup replaces the old one, whose button is disabled and whose panel has
            // slid away, so a right guess is not lost to a failed save.
            showHelpSuccess();
        });
    });
    addButtonMenu(panel, {ok}, kPopupButtonY);
}

// Wrong guess and missing reward share this way back; the falling-short popup is rebuilt after the
// message and shows the help row again just while tries are left.
void RoomScene::showFailPopupToNG_Confirm(const std::string& text) {
    openMessagePopup(text, {0, 0, 0}, [this] { showHensaiNG_Confirm(); });
}

std::string RoomScene::getHelperName(int n) const {
    return texts.get(HensaiRules::helperNameKey(n));
}
