/*
 * Shows two pages on one background picture: the club's hostess list and one hostess's ranking.
 * init takes the club and ranking type from the key-value store, clears them there and opens the
 * list. Both pages begin with buildFrame, which empties the background and raises shownPage_. The
 * ranking page sends its request and can be left while it waits; the reply reaches drawRanking if
 * the page number is still the one it was sent under. The list's back button pops the scene, the
 * ranking's rebuilds the list.
 */
#include "club/KyabaRankingScene.h"

#include "club/ClubFloors.h"
#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/RankingReply.h"
#include "engine/actions/Actions.h"
#include "engine/net/FormBody.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/KyabaData.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kTitleSize = 18;
constexpr float kTitleTopMargin = 10;
constexpr float kNameSize = 16;
constexpr float kNormalNameShare = 1.5f;  // the name's centre: picture width + name width / this
constexpr float kListGap = 10;
constexpr float kBackInset = 10;
constexpr float kBackButtonHeights = 2;  // the back button's centre below the top
constexpr float kHeadingSize = 22;
constexpr float kHeadingDrop = 80;
constexpr float kUnrankedSize = 18;
constexpr float kUnrankedShift = 10;  // left of the centre
constexpr float kOwnResultSize = 22;
constexpr float kRowSize = 20;
constexpr float kFirstRowDrop = 150;
constexpr float kRowGap = 10;
constexpr float kRankColumns = 7;   // the rank's box: a seventh of the width
constexpr float kThirdColumns = 3;  // name and money boxes
constexpr float kNameShift = 55;    // the name's centre left of the middle
constexpr float kMoneyInset = 10;
constexpr int kLongName = 5;    // more characters: size 16
constexpr int kLongerName = 8;  // more characters: size 14
constexpr float kLongNameSize = 16;
constexpr float kLongerNameSize = 14;
constexpr Color4B kRed = BarParts::kRed;
constexpr Color4B kWhite = BarParts::kWhite;

struct YesterdayDate {
    int year, month, day;
};

YesterdayDate yesterday() {
    // Splits a date written as year, month, day in one number: 20240307 gives 2024, then 307 / 100
    // = 3, then 7. The title therefore reads 2024/3/7, without leading zeros.
    const int date = Util::getDateInteger(-1);
    return {date / 10000, date % 10000 / 100, date % 100};
}

float nameSize(const std::string& name) {
    // Counts characters, not bytes, since a Japanese character usually takes three bytes in UTF-8.
    // The longer limit is tested first: 5 characters keep size 20, 6 to 8 get 16, and 9 or more
    // get 14.
    const int length = Util::strlen_utf8(name.c_str());
    if (length > kLongerName) return kLongerNameSize;
    if (length > kLongName) return kLongNameSize;
    return kRowSize;
}

}  // namespace

Scene* KyabaRankingScene::createScene() {
    return Scene::createWithChild(create());
}

KyabaRankingScene* KyabaRankingScene::create() {
    return createAndInit<KyabaRankingScene>();
}

bool KyabaRankingScene::init() {
    if (!Layer::init()) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    // Read before the transaction below sets both keys to 0. The type's default applies while its
    // key is absent, not after that reset, so the opener must store both values anew before
    // creating this scene.
    clubLevel = store->getIntegerForKey(kClubKey, 0);
    rankingType = store->getIntegerForKey(kTypeKey, kTypeYesterday);
    texts = Util::getText("kyabatext");
    Util::transaction([store] {
        store->setIntegerForKey(kClubKey, 0);
        store->setIntegerForKey(kTypeKey, 0);
        store->flush();
    });

    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* bg = ClubParts::picture(ClubFloors::background(clubLevel));
    bg->setPosition(visible.width / 2, visible.height / 2);
    addChild(bg, 0, kTagBackground);
    showGirlsList();
    return true;
}

Vec2 KyabaRankingScene::onBackground(Node* bg, Vec2 visiblePoint) const {
    // Goes through world space because the picture is centred on the visible area and may differ
    // from it in size. An unscaled picture 400 wide behind a visible width of 320 starts at -40,
    // so visible x 0 is x 40 on the picture.
    return bg->convertToNodeSpace(convertToWorldSpace(visiblePoint));
}

Node* KyabaRankingScene::buildFrame() {
    // Raised before the old page is emptied, so a reply still on its way to that page no longer
    // matches.
    ++shownPage_;
    Node* bg = getChildByTag(kTagBackground);
    if (!bg) return nullptr;
    bg->removeAllChildrenWithCleanup(true);
    const Size size = bg->getContentSize();
    bg->addChild(ColorLayer::create({0, 0, 0, kShade}, size.width, size.height), kShadeZ);

    // The same title on both pages: yesterday's date, then text 1.
    const YesterdayDate date = yesterday();
    Label* title = ClubParts::label(Util::formatText("%d/%d/%d", date.year, date.month, date.day) +
                                        texts.get(ClubTextKey::kRankingTitle),
                                    kTitleSize, kWhite);
    const Size visible = Director::getInstance()->getVisibleSize();
    title->setPosition(
        onBackground(bg, {visible.width / 2,
                          visible.height - kTitleTopMargin - title->getContentSize().height / 2}));
    bg->addChild(title, kTitleZ, kTagTitle);
    return bg;
}

void KyabaRankingScene::addBackButton(Node* bg, std::function<void()> then) {
    MenuItemSprite* back = ClubParts::button("button4.png", [then](Ref* sender) {
        // The menu is disabled first so that one press runs the action once. The action comes last
        // because it may empty the background that holds this very button.
        ClubParts::disableMenuOf(sender);
        BarParts::playPressSound();
        then();
    });
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size size = back->getContentSize();
    bg->addChild(ClubParts::menuOf(
                     back, onBackground(bg, {visible.width - size.width / 2 - kBackInset,
                                             visible.height - kBackButtonHeights * size.height})),
                 kButtonsZ);
}

void KyabaRankingScene::showGirlsList() {
    Node* bg = buildFrame();
    if (!bg) return;
    // The array comes with a reference to each hostess, which the loop releases at its end. The
    // callbacks therefore capture her number and not the pointer.
    std::vector<KyabaData*> hostesses = Util::getKyabaDataArray(clubLevel);
    Menu* menu = Menu::create();
    for (KyabaData* hostess : hostesses) {
        const int no = hostess->getNo();
        const std::string frame = Util::formatText("kyabajo%d.png", no);
        Sprite* normal = ClubParts::frame(frame);
        Sprite* pressed = ClubParts::frame(frame);
        pressed->setColor(TintedButton::kPressedTint);
        const float pictureWidth = normal->getContentSize().width;
        const float middle = normal->getContentSize().height / 2;
        Label* name = ClubParts::label(hostess->getName(), kNameSize, kWhite);
        // Dividing by 1.5 instead of 2 leaves a gap that grows with the name: beside a picture 100
        // wide, a name 60 wide is centred at 140 and starts at 110.
        name->setPosition(pictureWidth + name->getContentSize().width / kNormalNameShare, middle);
        normal->addChild(name);
        Label* pressedName = ClubParts::label(hostess->getName(), kNameSize, BarParts::kBlack);
        pressedName->setPosition(pictureWidth + pressedName->getContentSize().width, middle);
        pressed->addChild(pressedName);
        MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
        item->setCallback([this, item, no](Ref* sender) {
            ClubParts::disableMenuOf(sender);
            BarParts::playPressSound();
            item->runAction(Sequence::create(
                Util::buttonScaleAction(), CallFunc::create([this, no] { showRankingList(no); })));
        });
        menu->addChild(item);
        hostess->release();
    }
    menu->alignItemsVerticallyWithPadding(kListGap);
    menu->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    bg->addChild(menu, kButtonsZ);
    addBackButton(bg, [] { Director::getInstance()->popScene(); });
}

void KyabaRankingScene::showRankingList(int kyabaNo) {
    Node* bg = buildFrame();
    if (!bg) return;
    // Taken after buildFrame has raised it. If this page is number 2 and the player goes back, the
    // list becomes 3 and the late reply, still holding 2, is dropped.
    const int page = shownPage_;
    FormBody body;
    body.add("uno", Util::getUserNo())
        .add("level", clubLevel)
        .add("gno", kyabaNo)
        .add("type", rankingType);
    ServerRequest::post(
        ServerRequest::gameApiServer() + "api/kyaba_getRanking.php", body, "send score",
        [this, page](HttpResponse* response) {
            ServerRequest::logCompleted(response);
            const std::optional<RankingReply> reply = RankingReply::read(response);
            // An unreadable reply draws nothing; the title and back button stay usable.
            if (reply && page == shownPage_) drawRanking(*reply);
        },
        true, this);
    addBackButton(bg, [this] { showGirlsList(); });
}

void KyabaRankingScene::drawRanking(const RankingReply& reply) {
    Node* bg = getChildByTag(kTagBackground);
    if (!bg) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float width = bg->getContentSize().width;
    auto place = [&](Label* label, Vec2 visiblePoint) {
        label->setPosition(onBackground(bg, visiblePoint));
        bg->addChild(label, kFiguresZ);
    };

    Label* heading = ClubParts::label(texts.get(ClubTextKey::kRankingHeading), kHeadingSize, kRed,
                                      0, TextHAlignment::CENTER);
    const float headingLine = visible.height - kHeadingDrop;
    place(heading, {visible.width / 2, headingLine});

    Label* own = nullptr;
    // Rank 0 stands for a player without a place, who gets a fixed text instead of figures.
    if (reply.rank == 0) {
        own = ClubParts::label(texts.get(ClubTextKey::kRankingUnranked), kUnrankedSize, kRed,
                               visible.width / kThirdColumns, TextHAlignment::RIGHT);
        place(own,
              {visible.width / 2 - kUnrankedShift, headingLine - own->getContentSize().height});
    } else {
        // The two formats are joined and filled in one go, so the rank's placeholder has to come
        // before the money's, in the order of the arguments.
        const std::string format =
            texts.get(ClubTextKey::kRankFormat) + "  " + texts.get(ClubTextKey::kMoneyFormat);
        own =
            ClubParts::label(Util::formatText(format, reply.rank, Util::formatNumber(reply.money)),
                             kOwnResultSize, kRed, 0, TextHAlignment::CENTER);
        place(own, {visible.width / 2, headingLine - own->getContentSize().height});
    }

    for (size_t i = 0; i < reply.rows.size(); ++i) {
        const RankingReply::Row& row = reply.rows[i];
        const Color4B colour = row.uno == reply.uno ? kRed : kWhite;
        Label* rank =
            ClubParts::label(Util::formatText(texts.get(ClubTextKey::kRankFormat), row.rank),
                             kRowSize, colour, width / kRankColumns, TextHAlignment::RIGHT);
        // With a visible height of 480 and rank labels 24 high, the rows are centred at 330, 296,
        // 262 and so on. The step uses this row's own label height, so even spacing relies on rank
        // labels of equal height.
        const float y =
            visible.height - kFirstRowDrop - (rank->getContentSize().height + kRowGap) * float(i);
        // Anchored at its left edge, the box starts at visible x 0 and its text is right-aligned,
        // so ranks of different lengths end in one column: at 50 for a picture 350 wide.
        rank->setAnchorPoint({0, 0.5f});
        place(rank, {0, y});
        Label* name = ClubParts::label(row.name, nameSize(row.name), colour, width / kThirdColumns);
        place(name, {visible.width / 2 - kNameShift, y});
        Label* money = ClubParts::label(
            Util::formatText(texts.get(ClubTextKey::kMoneyFormat), Util::formatNumber(row.money)),
            kRowSize, colour, width / kThirdColumns, TextHAlignment::RIGHT);
        // Anchored at the right edge, so the amounts line up 10 inside the visible area.
        money->setAnchorPoint({1, 0.5f});
        place(money, {visible.width - kMoneyInset, y});
    }
}
