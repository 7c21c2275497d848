/*
 * Builds the entrance where the player chooses a club, and turns the same background into that
 * club's hostess list. showList empties the background and changes its picture, while the status
 * and navigation bars survive as children of the scene's layer. Signs, hostesses and the return
 * button go through pressWithBlocker, which covers the scene until the press animation ends. The
 * ranking is pushed on top instead, guarded by rankingOpen_, which is reset when this scene is
 * entered again. A locked club still shows its list, with a notice over it.
 */
#include "club/KyabaScene.h"

#include "club/ClubFloors.h"
#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/KyabaRankingScene.h"
#include "engine/actions/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr Color3B kLockedTint = TintedButton::kPressedTint;
constexpr Color4B kLockRed{255, 0, 0, 255};
constexpr float kLockTextSize = 16;
constexpr float kLockPanelWidthScale = 1.6f;
constexpr float kLockPanelHeightScale = 1.0f;

Vec2 visibleCentre() {
    const Size visible = Director::getInstance()->getVisibleSize();
    return {visible.width / 2, visible.height / 2};
}

// The bounding box is in the parent's space, yet callers pass the result to convertToNodeSpace as
// a world point. That holds while the layer carrying the bars sits unscaled at the world's origin;
// bottomEdge relies on the same.
float topEdge(const Node* node) {
    return node->getBoundingBox().getMaxY();
}
float bottomEdge(const Node* node) {
    return node->getBoundingBox().getMinY();
}

// The club and yesterday's ranking handed to the ranking scene, together.
void handOverRanking(int club) {
    Util::transaction([club] {
        // KyabaRankingScene reads and clears both keys in its init, so this has to run before that
        // scene is created, once for each opening.
        KeyValueStore* store = KeyValueStore::getInstance();
        store->setIntegerForKey(KyabaRankingScene::kClubKey, club);
        store->setIntegerForKey(KyabaRankingScene::kTypeKey, KyabaRankingScene::kTypeYesterday);
        store->flush();
    });
}

}  // namespace

Scene* KyabaScene::createScene() {
    return Scene::createWithChild(create());
}

KyabaScene* KyabaScene::create() {
    return createAndInit<KyabaScene>();
}

KyabaScene::~KyabaScene() = default;

bool KyabaScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("kyabatext");

    Sprite* bg = ClubParts::picture("kyababg_menu.png");
    bg->setPosition(visibleCentre());
    addChild(bg, 0, kTagBackground);
    addShade(bg, kChoiceShade);

    if (HeaderMenuLayer* status = HeaderMenuLayer::create()) {
        status->setMenu(false);
        addChild(status, kStatusBarZ, kTagStatusBar);
    }
    if (FooterMenuLayer* navigation = FooterMenuLayer::create()) {
        navigation->setMenu(SceneId::kClub);
        addChild(navigation, kNavigationBarZ, kTagNavigationBar);
    }
    // Comes after the status bar is added, because addTitleBar finds that bar by its tag and hangs
    // the title below it.
    addTitleBar(bg, texts.get(ClubTextKey::kChoiceTitle));
    addClubSigns(bg);
    return true;
}

void KyabaScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    rankingOpen_ = false;  // back from the ranking, or shown for the first time
}

void KyabaScene::addShade(Node* bg, uint8_t opacity) {
    const Size size = bg->getContentSize();
    bg->addChild(ColorLayer::create({0, 0, 0, opacity}, size.width, size.height), kShadeZ);
}

Vec2 KyabaScene::addTitleBar(Node* bg, const std::string& title) {
    Sprite* bar = ClubParts::frame("titlebar.png");
    const Size size = bar->getContentSize();
    // Without a status bar the title hangs from the picture's own top edge. The centre is returned
    // so that addListButtons can put the return button at the same height: a top of 420 and a bar
    // 40 high give 400.
    float top = bg->getContentSize().height;
    if (Node* status = getChildByTag(kTagStatusBar))
        top = bg->convertToNodeSpace({0, bottomEdge(status)}).y - kTitleBarGap;
    const Vec2 centre{bg->getContentSize().width / 2, top - size.height / 2};
    bar->setPosition(centre);
    bg->addChild(bar, kTitleBarZ);
    Label* label = ClubParts::label(title, kTitleSize, BarParts::kBlack);
    label->setPosition(size.width / 2, size.height / 2);
    bar->addChild(label);
    return centre;
}

void KyabaScene::addClubSigns(Node* bg) {
    const Size area = bg->getContentSize();
    const int level = Util::getLevel();
    std::vector<MenuItem*> signs;
    MenuItemSprite* firstSign = nullptr;
    // Runs from the last club down because the vertical menu puts its first item at the top, which
    // leaves the first club lowest.
    for (int club = ClubFloors::kLastClub; club >= ClubFloors::kFirstClub; --club) {
        MenuItemSprite* sign =
            ClubParts::button(Util::formatText("kyabakanban%d.png", club), nullptr);
        sign->setCallback(
            [this, sign, club](Ref*) { pressWithBlocker(sign, [this, club] { showList(club); }); });
        if (ClubFloors::isLocked(club, level)) {
            // The menu item shows one image at a time, so both get the tint and a lock of their
            // own. The sign keeps its callback: pressing it leads to showList, which explains the
            // lock.
            for (Node* image : {sign->getNormalImage(), sign->getSelectedImage()}) {
                image->setColor(kLockedTint);
                Sprite* lock = ClubParts::frame("lock.png");
                lock->setPosition(image->getContentSize().width / 2,
                                  image->getContentSize().height / 2);
                image->addChild(lock);
            }
        }
        if (club == ClubFloors::kFirstClub) firstSign = sign;
        signs.push_back(sign);
    }
    Menu* menu = Menu::createWithArray(signs);
    menu->alignItemsVerticallyWithPadding(kSignGap);
    menu->setPosition(area.width / 2, area.height / 2);
    bg->addChild(menu, kSignsZ);

    const Size signSize = firstSign->getContentSize();
    const float signLeft = area.width / 2 - signSize.width / 2;
    for (int club = ClubFloors::kFirstClub; club <= ClubFloors::kLastClub; ++club) {
        Sprite* plate = ClubParts::frame("kyabamisebar.png");
        const Size plateSize = plate->getContentSize();
        // The plates are outside the menu, so their heights are worked out to match its layout.
        // With signs 100 high, a gap of 10 and middle club 2, club 3 lies 110 above the middle and
        // club 1 110 below. This needs signs of equal height and the same kSignGap as the menu.
        const float rise = float(club - ClubFloors::kMiddleClub) * (signSize.height + kSignGap);
        plate->setPosition(signLeft - plateSize.width / 2, area.height / 2 + rise);
        bg->addChild(plate, kSignsZ);
        Label* floor =
            ClubParts::label(ClubFloors::floorLabel(club), kFloorLabelSize, BarParts::kBlack);
        floor->setPosition(plateSize.width / 2, plateSize.height / 2);
        plate->addChild(floor);
    }
    addChoiceTutorials(bg, firstSign);
}

void KyabaScene::addChoiceTutorials(Node* bg, Node* firstSign) {
    // One tutorial at a time: while tutorial11 is unset it is shown and the method ends, so
    // tutorial32 waits for a later visit. The flag of tutorial11 is not set here, whereas
    // tutorial32 is marked below as soon as it has been shown.
    if (Util::getUserDefaultInt("tutorial11") == 0) {
        ClubParts::addTutorial(bg, "tutorial11", kPopupZ);
        if (Sprite* arrow = ClubParts::addBlinkingArrow(firstSign, {}, 0, Node::kInvalidTag,
                                                        ClubParts::kArrowShowDelaySeconds))
            arrow->setPosition(firstSign->getContentSize().width / 2,
                               arrow->getContentSize().height / 2);
        return;
    }
    if (Util::getUserDefaultInt("tutorial32") != 0) return;
    ClubParts::addTutorial(bg, "tutorial32", kPopupZ);
    constexpr float kPointingDown = 180;
    if (Sprite* arrow = ClubParts::addBlinkingArrow(
            bg, {}, kPopupZ, Node::kInvalidTag, ClubParts::kArrowShowDelaySeconds, kPointingDown)) {
        const Size size = arrow->getContentSize();
        float barTop = 0;
        if (Node* navigation = getChildByTag(kTagNavigationBar))
            barTop = bg->convertToNodeSpace({0, topEdge(navigation)}).y;
        constexpr float kArrowWidthsFromRight = 1.5f;
        // The arrow stands on the navigation bar's top edge, turned to point down at it. On a
        // picture 320 wide, an arrow 40 wide is centred at 320 - 60 = 260.
        arrow->setPosition(bg->getContentSize().width - kArrowWidthsFromRight * size.width,
                           barTop + size.height / 2);
    }
    Util::setUserDefaultInt("tutorial32", 1);
}

void KyabaScene::showList(int club) {
    Node* bg = background();
    if (!bg) return;
    bg->removeAllChildrenWithCleanup(true);

    Util::checkKyabaData();
    const int numberOne = Util::getKyabaYesterdayNo1(club);
    // Must follow the emptying above, which would remove the notice with the rest. The method goes
    // on, so the list is built beneath the popup.
    if (ClubFloors::isLocked(club, Util::getLevel())) showNotEnterAndClose(club);

    if (auto* sprite = dynamic_cast<Sprite*>(bg))
        Util::replaceSpriteImage(sprite, ClubFloors::background(club));
    addShade(bg, kListShade);
    // addListButtons uses the navigation bar without testing it for null, so the list is not built
    // unless both bars exist.
    if (!getChildByTag(kTagStatusBar) || !getChildByTag(kTagNavigationBar)) return;

    // Picks the title by offset, so the list titles must follow one another in club order: the
    // second club takes the entry after kFirstListTitle.
    const Vec2 titleBar =
        addTitleBar(bg, texts.get(ClubTextKey::kFirstListTitle + club - ClubFloors::kFirstClub));
    const float centreY = bg->convertToNodeSpace(visibleCentre()).y;
    std::vector<KyabaData*> hostesses = Util::getKyabaDataArray(club);
    const Size area = bg->getContentSize();
    // Half the height of one fixed picture, used for the whole lower row. The first hostess rests
    // on the centre line and the others hang just below it, provided their pictures are as high as
    // this one.
    const float rowDrop = ClubParts::frame("kyabajo1.png")->getContentSize().height / 2;
    Menu* rest = Menu::create();
    for (size_t i = 0; i < hostesses.size(); ++i) {
        const int no = hostesses[i]->getNo();
        MenuItemSprite* item = ClubParts::button(Util::formatText("kyabajo%d.png", no), nullptr);
        item->setCallback(
            [this, item, no](Ref*) { pressWithBlocker(item, [this, no] { showProfile(no); }); });
        if (no == numberOne) {
            Sprite* mark = ClubParts::frame("kyabamisebar.png");
            Label* label = ClubParts::label("No.1", kFloorLabelSize, BarParts::kBlack);
            label->setPosition(mark->getContentSize().width / 2, mark->getContentSize().height / 2);
            mark->addChild(label);
            mark->setPosition(kMarkInset, item->getContentSize().height - kMarkInset);
            item->addChild(mark);
        }
        if (i == 0) {
            bg->addChild(ClubParts::menuOf(
                             item, {area.width / 2, centreY + item->getContentSize().height / 2}),
                         kSignsZ);
        } else {
            rest->addChild(item);
        }
    }
    // Released after the loop; the callbacks hold copied numbers, so none of them needs the
    // objects later.
    for (KyabaData* hostess : hostesses) hostess->release();
    rest->alignItemsHorizontallyWithPadding(kHostessRowGap);
    rest->setPosition(area.width / 2, centreY - rowDrop);
    bg->addChild(rest, kSignsZ);

    addListButtons(bg, club, titleBar);
    if (Util::getUserDefaultInt("tutorial12") == 0)
        ClubParts::addTutorial(bg, "tutorial12", kPopupZ);
}

void KyabaScene::addListButtons(Node* bg, int club, Vec2 titleBar) {
    MenuItemSprite* ranking = ClubParts::button("button_ranking_1.png", nullptr);
    ranking->setCallback([this, ranking, club](Ref*) { pressRanking(ranking, club); });
    const float barTop = bg->convertToNodeSpace({0, topEdge(getChildByTag(kTagNavigationBar))}).y;
    bg->addChild(ClubParts::menuOf(
                     ranking, {bg->getContentSize().width / 2,
                               barTop + kRankingButtonLift + ranking->getContentSize().height / 2}),
                 kSignsZ);

    MenuItemSprite* back = ClubParts::button("button_return.png", nullptr);
    // showList has removed the signs and changed the picture, so going back builds a fresh
    // entrance scene rather than undoing those steps.
    back->setCallback([this, back](Ref*) {
        pressWithBlocker(back,
                         [] { Director::getInstance()->replaceScene(KyabaScene::createScene()); });
    });
    bg->addChild(ClubParts::menuOf(
                     back, {back->getContentSize().width / 2 + kReturnButtonInset, titleBar.y}),
                 kReturnZ);
}

void KyabaScene::pressWithBlocker(MenuItem* item, std::function<void()> then) {
    BarParts::playPressSound();
    ModalLayer* blocker = ModalLayer::create();
    // The transparent blocker covers the scene during the button's animation. It is removed before
    // the action runs, as the action may replace the scene or open a popup. If it can't be
    // created, the press still works, just without cover.
    if (blocker) {
        blocker->setBackgroundOpacity(0);
        blocker->setPosition(visibleCentre());
        addChild(blocker, ModalLayer::kZOrder, kTagBlocker);
    }
    item->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this, then] {
                                         removeChildByTag(kTagBlocker, true);
                                         then();
                                     })));
}

void KyabaScene::pressRanking(MenuItem* item, int club) {
    if (rankingOpen_) return;  // one push per press, until the ranking is popped
    // Set at the press and not at the push, so a second tap during the animation is already
    // ignored. If no scene comes back, the flag is reset at once, or the button would stay dead.
    rankingOpen_ = true;
    BarParts::playPressSound();
    item->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this, club] {
                                         handOverRanking(club);
                                         Scene* ranking = KyabaRankingScene::createScene();
                                         if (!ranking) {
                                             rankingOpen_ = false;
                                             return;
                                         }
                                         Director::getInstance()->pushScene(ranking);
                                     })));
}

Node* KyabaScene::openPopup(float widthScale, float heightScale, int panelZ) {
    // The dimmer goes on the background, so emptying the background closes the popup too. Callers
    // get the panel, or null when there is no dimmer, and reach the dimmer as the panel's parent.
    ModalLayer* dimmer = PopupPanel::addDimmer(background(), kPopupZ, kTagBlocker);
    return dimmer ? PopupPanel::slideIn(dimmer, widthScale, heightScale, panelZ, kTagPanel)
                  : nullptr;
}

void KyabaScene::closePopup(ModalLayer* dimmer, Node* panel) {
    BarParts::playPressSound();
    // The slide's callback holds this reference, which keeps the dimmer alive until the slide has
    // ended, even if the background was emptied meanwhile.
    RefPtr<ModalLayer> keep(dimmer);
    PopupSlide::slideOut(panel, dimmer->getContentSize().height,
                         [keep] { keep->removeFromParentAndCleanup(true); });
}

void KyabaScene::showNotEnterAndClose(int club) {
    Node* panel = openPopup(kLockPanelWidthScale, kLockPanelHeightScale, kLockPanelZ);
    if (!panel) return;
    auto* dimmer = static_cast<ModalLayer*>(panel->getParent());
    const Size size = panel->getContentSize();
    const int level = ClubFloors::openingLevel(club);
    // The opening level fills the text twice, first as a number and then as its name, so the
    // text's placeholders must keep that order.
    Label* message = ClubParts::label(
        Util::formatText(texts.get(ClubTextKey::kLocked), level, Util::getLifeLevelName(level)),
        kLockTextSize, kLockRed, size.width, TextHAlignment::CENTER);
    message->setPosition(size.width / 2, size.height / 2);
    panel->addChild(message);
    Util::colorBracketedPart(message);

    MenuItemSprite* ok = ClubParts::button("button4.png", nullptr);
    ok->setCallback([this, dimmer, panel](Ref* sender) {
        // Disabled first, so a second tap can't start another slide-out.
        ClubParts::disableMenuOf(sender);
        closePopup(dimmer, panel);
    });
    panel->addChild(ClubParts::menuOf(ok, {size.width / 2, ok->getContentSize().height}));
}
