// A gift at her table: the goods menu and its tutorial, the confirmation by the money, the
// gift saved as one group or not at all, her points per goods, and the signed upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "club/ClubTexts.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "state/KyabaData.h"
#include "state/KyabaGoodsData.h"
#include "state/Util.h"
#include "tests/club/GiftFixture.h"
#include "tools/Manifest.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

class GiftTest : public GiftFixture {
protected:
    // The goods pictures of the open menu that take a press.
    std::vector<int> reactingGoods() {
        // Goods count as reacting only if the press both plays its sound and opens the
        // confirmation. The confirmation is then removed directly, without a Yes or No, so the
        // menu stays open for the next picture and nothing is bought.
        std::vector<int> reacting;
        for (int goodsNo = 1; goodsNo <= 9; ++goodsNo) {
            const size_t before = effects("infl.mp3");
            choose(goodsNo);
            if (effects("infl.mp3") > before && confirmation()) reacting.push_back(goodsNo);
            if (confirmation()) confirmation()->removeFromParent();
        }
        return reacting;
    }
    // Takes the windows away without pressing through them, so that they no longer cover the menu.
    void dropTutorialWindows() {
        for (MessageLayer* message : all<MessageLayer>(background())) message->removeFromParent();
    }
};

// The first two fields go in, her rate and the points. The others are the expected level, rate,
// number of her items and the levels gained.
struct PointsCase {
    int rate, points;
    int level, newRate, items, gained;
};

class MitsugiDataTest : public GiftTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(MitsugiDataTest, PointsRaiseHerRateAndWholeHundredsGiveLevelsAndItems) {
    const PointsCase c = GetParam();
    // She starts at level 0, so her level afterwards equals the levels gained: 90 + 30 gives level
    // 1, rate 20 and one item.
    setSatisfaction(0, c.rate);
    KyabaFloorScene* table = runTable(kMiku);
    EXPECT_EQ(table->updateMitsugiData(c.points), c.gained);
    EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), c.level);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), c.newRate);
    EXPECT_EQ(Util::getUserItemNum(kItem), c.items);
    // The item's flag is raised together with the item and stays 0 when the points do not reach a
    // hundred.
    EXPECT_EQ(Util::getUserDefaultInt("item101"), c.items > 0 ? 1 : 0);
    // The table's gauge follows in the same call. Unlike the profile's, its bar is there at rate 0
    // too, with no width, as after 70 + 30.
    Node* frame = background()->getChildByTag(FloorNodeTag::kGaugeFrame);
    EXPECT_FLOAT_EQ(frame->getChildByTag(FloorNodeTag::kGaugeBar)->getContentSize().width,
                    frame->getContentSize().width * float(c.newRate) / 100);
}

INSTANTIATE_TEST_SUITE_P(Hundreds, MitsugiDataTest,
                         ::testing::Values(PointsCase{90, 30, 1, 20, 1, 1},
                                           PointsCase{70, 30, 1, 0, 1, 1},
                                           PointsCase{60, 60, 1, 20, 1, 1},
                                           PointsCase{95, 5, 1, 0, 1, 1},
                                           PointsCase{0, 5, 0, 5, 0, 0}));

TEST_F(GiftTest, EachGoodsEarnsItsPointsAndOnlyFavouritesShowACutIn) {
    struct Case {
        int goods, rate;
        bool cutIn;
    };
    for (const Case& c : {Case{kFirstFavourite, 30, true}, Case{kSecondFavourite, 20, true},
                          Case{kThirdFavourite, 10, true}, Case{kOtherGoods, 5, false}}) {
        // Satisfaction and money start afresh each round, so the rate read afterwards is this
        // gift's points alone. At level 0 and a rate of 30 at most, no quiz can come between.
        setSatisfaction(0, 0);
        Util::setMoney(30000);
        openMenu();
        give(c.goods);
        EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), c.rate) << c.goods;
        EXPECT_EQ(Util::getLastMistugiGirlNo(), kMiku);
        EXPECT_EQ(Util::getLastMistugiDate(), kToday);
        EXPECT_EQ(popupLayer(), nullptr) << "the goods menu closes at once";
        harness->advance(0.55f);  // the confirmation slides away
        EXPECT_EQ(confirmation(), nullptr);
        // The goods menu and the cut-in share one tag. The menu was already gone above, so a layer
        // found here is the cut-in.
        EXPECT_EQ(popupLayer() != nullptr, c.cutIn) << c.goods;
        EXPECT_EQ(blocker() != nullptr, !c.cutIn) << "the thanks start at once without a cut-in";
        EXPECT_EQ(audio->isMusicPaused(), c.cutIn);
        EXPECT_EQ(all<ParticleSystem>(layer<KyabaFloorScene>()).size(), c.cutIn ? 1u : 0u);
        harness->advance(2.5f);  // the cut-in's end
        EXPECT_EQ(popupLayer(), nullptr);
        EXPECT_FALSE(audio->isMusicPaused());
        // Her thanks line of the goods' thanks level: 5 to 3 for the favourites, 1 or 2 else.
        std::vector<std::string> lines;
        // Turns the points back into the thanks level: 30 gives 5, 20 gives 4 and 10 gives 3. For
        // other goods the level is drawn, so the lines of both 1 and 2 are accepted.
        for (int thanks :
             c.cutIn ? std::vector<int>{5 - (30 - c.rate) / 10} : std::vector<int>{1, 2})
            for (const std::string& line : Util::getKyabaThanks(kMiku, thanks))
                lines.push_back(line);
        EXPECT_NE(std::find(lines.begin(), lines.end(), bubbleText()), lines.end())
            << c.goods << ": " << bubbleText();
        harness->advance(1.0f);
        EXPECT_TRUE(all<ParticleSystem>(layer<KyabaFloorScene>()).empty())
            << "the burst removes itself";
    }
    EXPECT_EQ(effects("kyaba_cutin.mp3"), 3u);
}

TEST_F(GiftTest, OnlyTheFirstFavouritesCutInCarriesTheBotan) {
    for (const auto& [goods, pieces] :
         {std::pair{kFirstFavourite, 2u}, std::pair{kSecondFavourite, 1u}}) {
        // The rate is not reset between the rounds: it goes to 30 and then to 50, which is still
        // not above fifty, so no quiz is drawn.
        openMenu();
        give(goods);
        harness->advance(0.55f + 0.55f);  // slid out, then her picture in
        ASSERT_NE(popupLayer(), nullptr);
        ASSERT_FALSE(popupLayer()->getChildren().empty());
        Node* cutIn = popupLayer()->getChildren().back();
        EXPECT_EQ(cutIn->getChildrenCount(), pieces) << goods;  // her picture, then the botan
    }
}

// The menu shows no prices: each goods picture carries its name and price, as sold.
TEST_F(GiftTest, EveryGoodsPictureIsCaptionedWithItsNameAndPrice) {
    std::map<std::string, std::string> captions;
    ASSERT_TRUE(manifest::read("test", ZEL_SOURCE_DIR "/assets/images.tsv",
                               [&](const std::vector<std::string>& row, int) {
                                   // Maps a picture's name in the first column to its caption in
                                   // the fifth. Rows without a fifth column are passed over.
                                   if (row.size() > 4) captions[row[0]] = row[4];
                                   return true;
                               }));
    int checked = 0;
    for (int level = 1; level <= 3; ++level)
        for (KyabaGoodsData* goods : Util::getKyabaGoodsDataArray(level)) {
            const std::string frame = Util::formatText("kyaba_goods_%d.png", goods->getNo());
            // The caption holds a backslash and the letter n as two characters, not a line break,
            // so the backslash is doubled here.
            EXPECT_EQ(captions[frame], goods->getName() + "\\n¥" + Util::formatNumber(goods->getPrice()))
                << frame;
            // The goods are released here, after their name and price were read for the last time.
            goods->release();
            ++checked;
        }
    // Nine goods on each of three levels. Without the count, empty arrays would let the test pass
    // with nothing compared.
    EXPECT_EQ(checked, 27);
}

TEST_F(GiftTest, MoneyEqualToThePriceLeavesNothingAndASecondYesGivesNoSecondGift) {
    // Exactly the price of the first favourite: money equal to the price is enough.
    Util::setMoney(3000);
    openMenu();
    choose(kFirstFavourite);
    MenuItem* yes = itemOfFrame(confirmation(), "button1.png");
    ASSERT_NE(yes, nullptr);
    // The point is taken once, before the first tap, so both taps land on the same spot even if
    // the button has begun to move. A second gift would show as rate 60 or a second upload.
    const Vec2 point = harness->worldCenter(yes);
    harness->tap(point);
    harness->tap(point);
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 30);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(GiftTest, ShortMoneyOffersOnlyOKWhichLeavesTheMenuOpen) {
    // One yen below the price, the nearest amount that must be refused.
    Util::setMoney(2999);
    openMenu();
    choose(kFirstFavourite);
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(itemOfFrame(confirmation(), "button1.png"), nullptr);
    EXPECT_EQ(itemOfFrame(confirmation(), "button2.png"), nullptr);
    EXPECT_TRUE(hasText(confirmation(), text("kyabafloortext", FloorTextKey::kMoneyShort)));
    EXPECT_TRUE(hasText(confirmation(), "¥3,000"));
    // The button is looked up inside the confirmation because the goods menu beneath has a
    // button4.png of its own.
    harness->tap(itemOfFrame(confirmation(), "button4.png"));
    harness->advance(0.6f);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_NE(popupLayer(), nullptr);
    EXPECT_EQ(Util::getMoney(), 2999);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 0);
}

TEST_F(GiftTest, MoneyThatFellBeforeYesBuysNothingAndClosesAsNoDoes) {
    openMenu();
    choose(kFirstFavourite);
    EXPECT_TRUE(hasText(confirmation(), text("kyabafloortext", FloorTextKey::kGiveQuestion)));
    // The question was asked with enough money, and now 2,000 are left for goods of 3,000. The
    // money is therefore checked again at Yes, not only when the confirmation opens.
    Util::setMoney(2000);
    pressYes();
    harness->advance(0.6f);
    EXPECT_EQ(Util::getMoney(), 2000);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 0);
    EXPECT_EQ(Util::getLastMistugiGirlNo(), 0);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_NE(popupLayer(), nullptr) << "the goods menu stays";
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_TRUE(uploads().empty());
}

TEST_F(GiftTest, AGiftWhoseWriteFailsTakesNoMoneyAndMarksNothing) {
    Util::setUserDefaultInt("tutorial10", 0);
    // 95 + 5 makes a full hundred, so this gift would also bring a level and an item. That gives
    // the failed write more to undo than the rate.
    setSatisfaction(0, 95);  // other goods never bring a quiz
    openMenu();
    choose(kOtherGoods);
    // The trigger makes the database refuse the change of her rate, which fails the gift in the
    // middle of its writes. Money, flags, level and item must all stay as they were, and nothing
    // may be uploaded.
    executeOn("app.db",
              "CREATE TRIGGER full BEFORE UPDATE OF rate ON user_kyaba_manzoku_rate "
              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    pressYes();
    EXPECT_EQ(Util::getMoney(), 30000);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial10"), 0);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial11"), 1);
    EXPECT_EQ(Util::getLastMistugiGirlNo(), 0);
    EXPECT_EQ(Util::getLastMistugiDate(), 0);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 95);
    EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), 0);
    EXPECT_EQ(Util::getUserItemNum(kItem), 0);
    EXPECT_EQ(Util::getUserDefaultInt("item101"), 0);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_TRUE(uploads().empty());
    harness->advance(0.6f);
    EXPECT_EQ(confirmation(), nullptr);

    // With the trigger gone the same gift works from the menu that stayed open: 30,000 - 2,000 =
    // 28,000, and the hundred now brings level 1 and the item. The failure before left nothing
    // behind.
    executeOn("app.db", "DROP TRIGGER full");
    choose(kOtherGoods);
    pressYes();
    EXPECT_EQ(Util::getMoney(), 28000);
    EXPECT_EQ(Util::getUserItemNum(kItem), 1);
    EXPECT_EQ(Util::getKyabaManzokuLevel(kMiku), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial10"), 1);
}

TEST_F(GiftTest, TheGoodsTutorialLeavesOnlyHerSecondFavouriteReacting) {
    for (const char* flag : {"tutorial10", "tutorial11", "tutorial12", "tutorial14", "tutorial26"})
        Util::setUserDefaultInt(flag, 0);
    openMenu();
    dropTutorialWindows();  // the table's tutorial 14
    harness->advance(0.1f);
    ASSERT_EQ(all<MessageLayer>(background()).size(), 0u);
    MenuItem* second = itemOfFrame(popupLayer(), "kyaba_goods_5.png");
    ASSERT_NE(second, nullptr);
    // The arrow sits on the picture of goods 5, her second favourite, and her first favourite has
    // none.
    EXPECT_NE(second->getChildByTag(FloorNodeTag::kArrow), nullptr);
    EXPECT_EQ(itemOfFrame(popupLayer(), "kyaba_goods_3.png")->getChildByTag(FloorNodeTag::kArrow),
              nullptr);

    // Reopened, the tutorial 26 window comes after 0.5 s and the table's arrow goes.
    popupLayer()->removeFromParent();
    KyabaFloorScene* table = layer<KyabaFloorScene>();
    table->showGoodsMenu(1);
    // 0.45 s and then 0.1 s more lie on either side of the half second, so the window is seen
    // neither too early nor too late.
    harness->advance(0.45f);
    EXPECT_TRUE(all<MessageLayer>(background()).empty());
    harness->advance(0.1f);
    EXPECT_EQ(all<MessageLayer>(background()).size(), 1u);
    EXPECT_EQ(background()->getChildByTag(FloorNodeTag::kArrow), nullptr);
    dropTutorialWindows();
    harness->advance(0.5f);
    EXPECT_EQ(reactingGoods(), std::vector<int>{kSecondFavourite});

    // The first gift ends the whole tutorial: all five flags are set at once, and only_button_id
    // goes back to 0, after which every picture reacts again.
    give(kSecondFavourite);
    for (const char* flag : {"tutorial10", "tutorial11", "tutorial12", "tutorial14", "tutorial26"})
        EXPECT_EQ(Util::getUserDefaultInt(flag), 1) << flag;
    EXPECT_EQ(store()->getIntegerForKey("only_button_id", -1), 0);
    EXPECT_EQ(Util::getKyabaManzokuRate(kMiku), 20);
    // Long enough for the confirmation to slide away and the cut-in to end before the menu is
    // opened again.
    harness->advance(3.5f);
    table->showGoodsMenu(1);
    harness->advance(0.6f);
    EXPECT_EQ(reactingGoods().size(), 9u);
}

TEST_F(GiftTest, WithHerSecondFavouriteNotAmongTheNineNoGoodsReacts) {
    Util::setUserDefaultInt("tutorial26", 0);
    Util::initKyabaData(4);  // a second-floor hostess shown the first floor's goods
    KyabaFloorScene* table = runTable(4);
    // The case depends on this: the first floor's menu shows goods 1 to 9, so her second favourite
    // cannot be among them.
    ASSERT_GT(table->getKyabaData()->getLike2ndNo(), 9);
    harness->advance(3.1f);
    table->showGoodsMenu(1);
    harness->advance(0.6f);
    dropTutorialWindows();
    EXPECT_TRUE(reactingGoods().empty());
    EXPECT_EQ(effects("infl.mp3"), 0u);
    // Even with no goods to press, the menu's own button must still close it, or the player would
    // be stuck.
    tapFrame("button4.png");
    harness->advance(0.6f);
    EXPECT_EQ(popupLayer(), nullptr);
}

TEST_F(GiftTest, TheUploadSendsItsFieldsInOrderSignedOverTheSaltAndTheValues) {
    Util::initUserStatus(12, "test-uuid", "テスト");
    // The values follow the salt in the order of the fields and without separators: 12, 1, 7 and
    // 500 become 1217500. Another order would give another digest.
    const std::string signedText = std::string(kUploadSalt) + "1217500";
    const std::string digest = DesktopJavaPart::sha256Hex(signedText);
    // The fixture's placeholder digest is replaced by the real one, so the server can check the
    // signature and answer 1.
    java->setResult("createSha256", digest);
    KyabaFloorScene* table = runTable(kMiku);
    // Forgets calls made while the table was built, so the single call counted below belongs to
    // this upload.
    java->clearRecords();
    table->sendMitsuguScore(1, 7, 500);
    ASSERT_TRUE(waitForIdleNetwork());
    const auto calls = java->callsOf("createSha256");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), signedText);
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].body, "uno=12&level=1&gno=7&score=500&sid=" + digest);
    EXPECT_EQ(uploads()[0].reply, "1");  // the stand-in checked the signature
}

TEST_F(GiftTest, MaintenanceAndARefusedConnectionAreOnlyLogged) {
    KyabaFloorScene* table = runTable(kMiku);
    harness->advance(3.1f);
    struct Case {
        const char* name;
        const char* logged;
        bool down;
    };
    // The stopped server comes last because it is not started again. Maintenance is an ordinary
    // answer with status 200 whose body is -999, so it is told by the body and not by the status.
    for (const Case& c : {Case{"maintenance", "send kyaba score ret=> server maintenance", false},
                          Case{"down", "send kyaba score ret=> server error", true}}) {
        if (c.down)
            server->stop();
        else
            server->setScript(kUploadPath, {"-999", 200, 0, 1});
        testing::internal::CaptureStderr();
        table->sendMitsuguScore(1, kMiku, 1000);
        waitForIdleNetwork();
        // Two more frames let the finished request reach the table and be logged before the
        // capture ends.
        harness->frames(2);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
        // The salt is part of the signed text, so it must not show up in the log, whichever way
        // the upload fails.
        EXPECT_EQ(logged.find(kUploadSalt), std::string::npos) << c.name;
        // A failed upload stays without effect on the game: the same table is still on screen and
        // the money is unchanged.
        EXPECT_EQ(layer<KyabaFloorScene>(), table) << c.name;
        EXPECT_EQ(Util::getMoney(), 30000) << c.name;
    }
}

}  // namespace
