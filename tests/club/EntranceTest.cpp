// The club's entrance: locks by life level, the lock popup, the hostess lists with
// yesterday's number one, the profile, and the keys handed to the table and the ranking.
#include <gtest/gtest.h>

#include "club/KyabaFloorScene.h"
#include "club/KyabaRankingScene.h"
#include "club/KyabaScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "tests/club/ClubFixture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// A tap only starts the press's bounce, so a test that expects a popup advances by both times
// together, and one that expects a popup gone advances by the slide.
constexpr float kBounce = 0.35f;  // a press's bounce, a little over
constexpr float kSlide = 0.55f;   // a popup's slide, a little over
constexpr Color3B kGrey{100, 100, 100};

std::string sign(int club) {
    return Util::formatText("kyabakanban%d.png", club);
}
std::string hostess(int no) {
    return Util::formatText("kyabajo%d.png", no);
}

}  // namespace

// The helpers read the scene's node tree from the outside: a popup is a dimmer on the background
// with its panel as a child, so every popup is looked up by the same two tags whatever it shows.
class EntranceTest : public ClubFixture {
protected:
    // The popup's dimmer on the background (tag 3), or null.
    Node* popup() const {
        // Null before there is a background as well as without a popup, which lets panel() and the
        // checks for a closed popup run at any moment.
        return background() ? background()->getChildByTag(KyabaScene::kTagBlocker) : nullptr;
    }
    Node* panel() const {
        return popup() ? popup()->getChildByTag(KyabaScene::kTagPanel) : nullptr;
    }
    // False also when the hostess is not on the list at all, so a test that expects no mark must
    // check separately that the list is there.
    bool marked(int no) const {
        MenuItem* item = itemOfFrame(background(), hostess(no));
        return item && hasText(item, "No.1");
    }
    bool anyMark() const { return hasText(background(), "No.1"); }
};

TEST_F(EntranceTest, TheEntranceHasBothBarsAndTheStatusBarsMusic) {
    // Starts other music first, so that home.mp3 at the end can only come from building the
    // entrance.
    Util::setBackgroundMusic("uzura.mp3");
    KyabaScene* entrance = runEntrance();
    ASSERT_NE(entrance, nullptr);
    Node* status = entrance->getChildByTag(KyabaScene::kTagStatusBar);
    Node* navigation = entrance->getChildByTag(KyabaScene::kTagNavigationBar);
    ASSERT_NE(dynamic_cast<HeaderMenuLayer*>(status), nullptr);
    ASSERT_NE(dynamic_cast<FooterMenuLayer*>(navigation), nullptr);
    EXPECT_EQ(status->getLocalZOrder(), KyabaScene::kStatusBarZ);
    EXPECT_EQ(navigation->getLocalZOrder(), KyabaScene::kNavigationBarZ);
    EXPECT_FALSE(all<Menu>(status).empty());
    EXPECT_EQ(Util::getCurrentScene(), 3);
    EXPECT_EQ(Util::getCurrentBGM(), "home.mp3");
}

// One life level and the lock state it must give. The array counts from 0 and the clubs from 1, so
// club 2 is locked[1].
struct LockCase {
    int lifeLevel;
    bool locked[3];  // clubs 1, 2, 3
};

class EntranceLockTest : public EntranceTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(EntranceLockTest, SignsAreGreyWithALockBelowTheirLevels) {
    Util::setLevel(GetParam().lifeLevel);
    runEntrance();
    for (int club = 1; club <= 3; ++club) {
        auto* item = dynamic_cast<MenuItemSprite*>(itemOfFrame(background(), sign(club)));
        ASSERT_NE(item, nullptr) << club;
        const bool locked = GetParam().locked[club - 1];
        // Compares two booleans, so an open club with a grey sign fails just as a locked club
        // without one does.
        EXPECT_EQ(item->getNormalImage()->getColor() == kGrey, locked) << "club " << club;
        EXPECT_EQ(item->getSelectedImage()->getColor(), kGrey);  // pressed, open or not
        // The lock is a child of both images, the normal and the pressed one, so it stays visible
        // while the sign is held down. An open club's images have no such child.
        for (Node* image : {item->getNormalImage(), item->getSelectedImage()})
            EXPECT_EQ(image->getChildrenCount() == 1, locked) << "club " << club;
    }
}

// The levels stand on both sides of each threshold: club 1 opens between 2 and 3, club 2 between 5
// and 6, club 3 between 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    LifeLevels, EntranceLockTest,
    ::testing::Values(LockCase{0, {true, true, true}}, LockCase{2, {true, true, true}},
                      LockCase{3, {false, true, true}}, LockCase{5, {false, true, true}},
                      LockCase{6, {false, false, true}}, LockCase{7, {false, false, true}},
                      LockCase{8, {false, false, false}}));

TEST_F(EntranceTest, ALockedClubShowsItsListUnderTheLockPopupWhoseHostessesReopenIt) {
    Util::setLevel(2);
    // Each club with the life level that opens it. Level 2 is below all three, so every round
    // meets a lock.
    const std::pair<int, int> opening[] = {{1, 3}, {2, 6}, {3, 8}};
    for (auto [club, level] : opening) {
        runEntrance();
        tapFrame(sign(club));
        harness->advance(kBounce + kSlide);
        ASSERT_NE(panel(), nullptr) << club;
        // The text takes the level twice, as a number and as its name, so club 2's popup is built
        // from 6 and the name of level 6.
        const std::string expected =
            Util::formatText(text("kyabatext", 14), level, Util::getLifeLevelName(level));
        auto labels = all<Label>(panel());
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), expected);
        EXPECT_NE(expected.find(Util::getLifeLevelName(level)), std::string::npos);
        // Red text, the level's name between the brackets blue.
        const std::vector<std::string> letters = Util::getOneChara(expected);
        // Index of the first letter after the opening bracket. It is counted in whole characters,
        // not bytes, because the label numbers its letters that way: with the bracket at index 4
        // the result is 5.
        int firstNamed = 0;
        while (letters[size_t(firstNamed)] != "[") ++firstNamed;
        ++firstNamed;
        // The label as a whole stays red and the blue is set on single letters, so the two colours
        // are read from different places.
        EXPECT_EQ(labels[0]->getTextColor(), (Color4B{255, 0, 0, 255}));
        ASSERT_NE(labels[0]->getLetter(firstNamed), nullptr);
        EXPECT_EQ(labels[0]->getLetter(firstNamed)->getColor(), (Color3B{0, 0, 255}));
        // The club's list stands beneath.
        ASSERT_NE(itemOfFrame(background(), "button_ranking_1.png"), nullptr);
    }

    tapFrame("button4.png");
    tapFrame("button4.png");  // a second press does nothing more
    harness->advance(kSlide);
    EXPECT_EQ(popup(), nullptr);
    // The last round left club 3's list on screen, and hostess 7 stands on it. Her press must
    // bring the lock popup with level 8 instead of her profile.
    tapFrame(hostess(7));
    harness->advance(kBounce + kSlide);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(labelTexts(panel()).front(),
              Util::formatText(text("kyabatext", 14), 8, Util::getLifeLevelName(8)));
    // -1 means that she has no satisfaction row. A press in a locked club must not make one,
    // whereas an open club's profile does.
    EXPECT_EQ(Util::getKyabaManzokuLevel(7), -1);
}

TEST_F(EntranceTest, TheListMarksYesterdaysNumberOneOfItsClubOnly) {
    runList(1);
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(2));
    // Level 8 opens every club, so club 2's list is shown without a lock popup.
    Util::setLevel(8);
    runList(2);
    EXPECT_FALSE(anyMark());
    // Shows that club 2's list was really built, so the missing mark is not just an empty screen.
    EXPECT_NE(itemOfFrame(background(), hostess(4)), nullptr);
}

TEST_F(EntranceTest, AnOldRankingIsEmptiedAndAskedAgainSoOnlyTheNextListIsMarked) {
    // Clears the stored number one first, so the old entry for hostess 3 is the only one the list
    // can find.
    Util::removeKyabaYesterdayNo1();
    Util::setKyabaYesterdayNo1(1, 3, 1000, 20260301, 1);
    // The server names hostess 2 where the stored entry names 3, so a later mark on 2 can come
    // only from the new answer.
    server->seedYesterdayGift(42, 1, 2, 5000);
    KyabaScene* entrance = runList(1);
    // Read before the network is waited for: the old entry is dropped at once and the list shows
    // no mark, rather than a wrong one, until the answer arrives.
    EXPECT_FALSE(anyMark());
    EXPECT_EQ(Util::getKyabaYesterdayNo1(1), 0);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayNo1.php"), 1u);
    EXPECT_FALSE(anyMark());  // the list on screen is not redrawn
    // Building the list again takes the stored answer. The request count stays at 1, so a fresh
    // ranking is not asked for twice.
    entrance->showList(1);
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayNo1.php"), 1u);
}

TEST_F(EntranceTest, TheFirstProfileCreatesHerSatisfactionRowAtLevelZero) {
    runList(1);
    // Rules out a row left by the fixture, without which the 0 below would not prove that the
    // profile made it.
    ASSERT_EQ(Util::getKyabaManzokuLevel(1), -1);
    tapFrame(hostess(1));
    harness->advance(kBounce + kSlide);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(Util::getKyabaManzokuLevel(1), 0);
    EXPECT_TRUE(hasText(panel(), Util::formatText(text("kyabatext", 11), 0)));
    EXPECT_TRUE(hasText(panel(), "みく"));
    EXPECT_TRUE(hasText(panel(), Util::formatText(text("kyabatext", 12), "みくのミサンガ")));
    tapFrame("button2.png");
    harness->advance(kSlide);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(itemOfFrame(background(), hostess(1)), nullptr);
}

TEST_F(EntranceTest, TheProfileGaugeFillsItsRateOfTheFrame) {
    for (int rate : {0, 50, 99}) {
        // Her row is made before the rate is set, because a hostess has none until her first
        // profile.
        Util::initKyabaData(2);
        Util::setKyabaManzokuRate(2, rate);
        runList(1);
        tapFrame(hostess(2));
        harness->advance(kBounce + kSlide);
        ASSERT_NE(panel(), nullptr);
        // The frame is recognised by the picture it shows, so the search goes through all sprites
        // of the panel.
        Node* frame = nullptr;
        for (Sprite* sprite : all<Sprite>(panel()))
            if (sprite->isFrameDisplayed(
                    SpriteFrameCache::getInstance()->getSpriteFrameByName("gauge_frame.png")))
                frame = sprite;
        ASSERT_NE(frame, nullptr);
        // At rate 0 the profile adds no bar at all, not one of zero width, so there is nothing
        // more to measure.
        if (rate == 0) {
            EXPECT_EQ(frame->getChildrenCount(), 0u);
            continue;
        }
        ASSERT_EQ(frame->getChildrenCount(), 1u);
        Node* bar = frame->getChildren().front();
        // The width is a plain share of the frame's: in a frame 200 wide, rate 50 gives 100 and
        // rate 99 gives 198.
        EXPECT_FLOAT_EQ(bar->getContentSize().width,
                        frame->getContentSize().width * float(rate) / 100);
        EXPECT_FLOAT_EQ(bar->getBoundingBox().getMinX(), 3);
    }
}

TEST_F(EntranceTest, EnterStoresHerBeforeTheSlideAndActsOnce) {
    runList(1);
    tapFrame(hostess(1));
    harness->advance(kBounce + kSlide);
    tapFrame("button1.png");
    // Read straight after the tap, without advancing time. The table later finds her number under
    // this key, so it has to be stored before the scene changes.
    EXPECT_EQ(store()->getIntegerForKey("kyaba_no", 0), 1);
    EXPECT_NE(panel(), nullptr);  // still sliding out
    // The button can still be tapped while the panel slides out. This second press must neither
    // open another table nor count another action.
    tapFrame("button1.png");
    KyabaFloorScene* table = waitForLayer<KyabaFloorScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->getKyabaData(), nullptr);
    EXPECT_EQ(table->getKyabaData()->getNo(), 1);
    // The table has taken the number and set the key back to 0. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(store()->getIntegerForKey("kyaba_no", -1), 0);
    // One more second gives a wrongly doubled entry time to show itself before the action count is
    // read.
    harness->advance(1);
    EXPECT_NE(layer<KyabaFloorScene>(), nullptr);
    EXPECT_EQ(Util::getActionCount(), 1);
}

TEST_F(EntranceTest, TheRankingButtonPushesOnceWithTheClubAndPoppingShowsTheSameList) {
    runList(1);
    tapFrame("button_ranking_1.png");
    tapFrame("button_ranking_1.png");  // during the bounce
    KyabaRankingScene* ranking = waitForLayer<KyabaRankingScene>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getClubLevel(), 1);
    EXPECT_EQ(ranking->getRankingType(), 2);
    // Club and type reach the ranking through these two keys, which are back at 0 once it has read
    // them. The values themselves are checked on the scene above.
    EXPECT_EQ(store()->getIntegerForKey("kyaba_ranking_shop_no", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("kyaba_ranking_type", -1), 0);

    // Popping brings back the entrance as it was left, with its list and mark. Its guard against a
    // second press must be lifted by then, or the last tap could not open the ranking again.
    Director::getInstance()->popScene();
    KyabaScene* entrance = waitForLayer<KyabaScene>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(entrance->isRankingOpen());
    tapFrame("button_ranking_1.png");
    EXPECT_NE(waitForLayer<KyabaRankingScene>(), nullptr);
}

TEST_F(EntranceTest, ReturnGivesAFreshClubChoice) {
    runList(1);
    tapFrame("button_return.png");
    harness->advance(kBounce);
    EXPECT_NE(itemOfFrame(background(), sign(1)), nullptr);
    EXPECT_EQ(itemOfFrame(background(), hostess(1)), nullptr);
}

struct TutorialCase {
    int tutorial11, tutorial32;
    const char* shown;  // the entrance's tutorial, "" for none
};

class EntranceTutorialTest : public EntranceTest,
                             public ::testing::WithParamInterface<TutorialCase> {};

// Tutorial 11 goes first as long as its flag is 0, whatever the flag of 32 says. Entrance
// tutorials never appear two at a time.
TEST_P(EntranceTutorialTest, ElevenUntilTheFirstGiftThenThirtyTwoOnce) {
    Util::setUserDefaultInt("tutorial11", GetParam().tutorial11);
    Util::setUserDefaultInt("tutorial32", GetParam().tutorial32);
    runEntrance();
    const std::vector<MessageLayer*> messages = all<MessageLayer>(background());
    const std::string shown = GetParam().shown;
    ASSERT_EQ(messages.size(), shown.empty() ? 0u : 1u);
    if (shown == "tutorial11") {
        EXPECT_EQ(messages[0]->shownText(), text("messagetext", 32));
        // While 11 is shown, 32 must not be used up, or the player would never see it after the
        // first gift.
        EXPECT_EQ(Util::getUserDefaultInt("tutorial32"), GetParam().tutorial32);
    }
    // Tutorial 32 sets its own flag as it appears, so the second entrance shows nothing. The flag
    // of 11 is set by a gift instead.
    if (shown == "tutorial32") {
        EXPECT_EQ(messages[0]->shownText(), text("messagetext", 92));
        EXPECT_EQ(Util::getUserDefaultInt("tutorial32"), 1);
        runEntrance();
        EXPECT_TRUE(all<MessageLayer>(background()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, EntranceTutorialTest,
                         ::testing::Values(TutorialCase{0, 0, "tutorial11"},
                                           TutorialCase{0, 1, "tutorial11"},
                                           TutorialCase{1, 0, "tutorial32"},
                                           TutorialCase{1, 1, ""}));

TEST_F(EntranceTest, TutorialTwelveComesWithEveryListUntilTheFirstGift) {
    Util::setUserDefaultInt("tutorial12", 0);
    KyabaScene* entrance = runList(1);
    EXPECT_EQ(all<MessageLayer>(background()).size(), 1u);
    // A second list replaces the first one's window: the count stays at 1 and does not grow to 2.
    // Showing it leaves the flag at 0.
    entrance->showList(1);
    EXPECT_EQ(all<MessageLayer>(background()).size(), 1u);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial12"), 0);
}
