// The repayment day in the room, driven headless: the collector's entrance and the deciding
// tap, the pay popup's typed amounts, the pay-all, the falling-short popup's rows (gold
// wings, the offer, the give-up), item 1 over the popup, the help game with the fake Java
// part's videos, and the routes that once begun take no other tap.
#include <gtest/gtest.h>

#include <functional>

#include "economy/ItemSelectLayer.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/room/RoomFixture.h"
#include "ui/GoldWingAskLayer.h"

using namespace engine;

namespace {

// One yen less than this opens the falling-short popup for the fixture's user; exactly this much
// still opens a pay popup.
constexpr int kDue = 20000;  // level 3's month

// The tests act on the real room through taps and read it back by tag: the background holds the
// collector, the bubble and the popup's dimmer, and the dimmer holds the panel. Java answers and
// audio calls come from fakes, and time passes only through the harness, so each wait is chosen to
// fall just before or just after a step.
class RepaymentDayTest : public RoomFixture {
protected:
    // A switch still under way (the give-up's comes 1.5 s late, then fades 1 s) ends first:
    // the room is let go through its clean-up.
    void TearDown() override {
        harness->advance(3.0f);
        RoomFixture::TearDown();
    }
    // A room in repayment mode past the entrance, the line and the deciding tap, its popup
    // slid in.
    RoomScene* enter() {
        // Has to be stored before the room is built for it to start in repayment mode.
        store()->setBoolForKey("isHensai", true);
        RoomScene* room = buildRoom();
        // Past the 0.75 s entrance; taps made before it are ignored. The first tap then shows the
        // collector's line, the second removes it and opens the popup.
        harness->advance(1.0f);
        tapRoom();
        tapRoom();
        harness->advance(0.6f);
        return room;
    }
    // Null when no popup is open. The result belongs to the current popup only, so fetch it again
    // after each change of popup.
    Node* panel() const {
        Node* dimmer = onBackground(RoomTag::kPopup);
        return dimmer ? dimmer->getChildByTag(RoomTag::kPanel) : nullptr;
    }
    // Lists the items in the order of the tree, and the tests depend on it: front is the pay or OK
    // button or the top row, back is the give-up or back button.
    static std::vector<MenuItem*> itemsUnder(Node* node) {
        std::vector<MenuItem*> found;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* item = dynamic_cast<MenuItem*>(n)) found.push_back(item);
            for (Node* child : n->getChildren()) walk(child);
        };
        if (node) walk(node);
        return found;
    }
    static std::vector<std::string> textsUnder(const Node* node) {
        std::vector<std::string> found;
        std::function<void(const Node*)> walk = [&](const Node* n) {
            if (auto* label = dynamic_cast<const Label*>(n)) found.push_back(label->getString());
            for (const Node* child : n->getChildren()) walk(child);
        };
        if (node) walk(node);
        return found;
    }
    // Compares whole labels, not parts of them, so a formatted text must be formatted in the test
    // as well.
    static bool hasText(const Node* node, const std::string& text) {
        for (const std::string& shown : textsUnder(node))
            if (shown == text) return true;
        return false;
    }
    // Reads the text table of the room now running, so it must not be used once the result scene
    // has replaced the room.
    std::string text(int key) const { return room()->getTexts().get(key); }
    // The marker keeps a missing label or popup apart from an error line that is still empty.
    std::string errorLine() const {
        Node* open = panel();
        auto* label =
            open ? dynamic_cast<Label*>(open->getChildByTag(RoomTag::kErrorLine)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // For the popup with the amount box only. setText puts in strings that insertText would
    // refuse, such as 12a, so the rules' own check is reached.
    void typeAndPay(const std::string& typed) {
        auto* box = dynamic_cast<EditBox*>(panel()->getChildByTag(RoomTag::kAmountBox));
        ASSERT_NE(box, nullptr);
        box->setText(typed);
        harness->tap(itemsUnder(panel()).front());
    }
    // The falling-short rows, top first.
    std::vector<MenuItem*> rows() const { return itemsUnder(panel()); }
    void tapRow(size_t index) { harness->tap(rows().at(index)); }
    // The result scene once the 1 s fade is over (null before).
    HensaiResultScene* result() const {
        Scene* scene = harness->runningScene();
        // While the fade still runs, or if another scene came up, the first child is not a result
        // scene and the cast gives null.
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<HensaiResultScene*>(scene->getChildren().front());
    }
    // The falling-short popup offers its help row by this answer, so set it before the popup
    // opens.
    void videoReady(bool ready) { java->setResult("isLoadVideo_Java", ready); }
    void videoCloses(bool rewarded) {
        // The answers stay set afterwards. A test that shows several videos sets the end back to
        // false first, or the next video would count as closed at once.
        java->setResult("isAdMovieEnd_Java", true);
        java->setResult("isAdMovieReward_Java", rewarded);
    }
    // The nameplate of hostess n (1 to 6) in the open guessing popup.
    MenuItem* plate(int n) const { return itemsUnder(panel()).at(n - 1); }
    MenuItem* backButton() const { return itemsUnder(panel()).back(); }
    size_t trackingSends() const {
        size_t sent = 0;
        // Adds one for each matching command, so a repeated send shows as 2 and not merely as
        // sent.
        for (const auto& command : java->commands())
            sent += command.word == "send_tracking_id" && command.message == "66882";
        return sent;
    }
    size_t musicCalls(RecordingAudioBackend::Call call) const {
        return audio->entriesOf(call).size();
    }
};

// --- The entrance and the money routes ---------------------------------------------------

TEST_F(RepaymentDayTest, TheCollectorComesAfterThreeQuartersOfASecondThenLineThenPopup) {
    store()->setBoolForKey("isHensai", true);
    buildRoom();
    // Still short of the 0.75 s: this tap must neither bring the collector nor be remembered for
    // later. The next 0.2 s passes the mark.
    harness->advance(0.6f);
    tapRoom();
    EXPECT_EQ(onBackground(RoomTag::kBird), nullptr);
    EXPECT_EQ(room()->getRoomState(), RoomState::kIdle);
    harness->advance(0.2f);
    ASSERT_NE(onBackground(RoomTag::kBird), nullptr);
    EXPECT_EQ(room()->getRoomState(), RoomState::kDeciding);
    tapRoom();
    EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), text(6));
    // The first tap may only show the line; a popup here would mean that one tap did two steps.
    EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
    tapRoom();
    EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
    EXPECT_EQ(room()->getRoomState(), RoomState::kPaying);
    ASSERT_NE(panel(), nullptr);
    // The fixture's money covers the due amount and the debt is larger, so this is the popup with
    // the amount box rather than the pay-all one.
    EXPECT_NE(panel()->getChildByTag(RoomTag::kAmountBox), nullptr);
}

TEST_F(RepaymentDayTest, TheLineByThePayAllFlagAndTheSmallerFiguresAtLevelTen) {
    const struct {
        bool allHensai;
        int level;
        int line;
        float scale;
    } cases[] = {{true, 3, 5, 1.0f}, {false, 10, 6, 0.8f}};
    for (const auto& c : cases) {
        // Level and flags are stored before each build. The second case changes the flag and the
        // level together: the line follows the flag, the scale the level.
        Util::setLevel(c.level);
        store()->setBoolForKey("isHensai", true);
        store()->setBoolForKey("isAllHensai", c.allHensai);
        buildRoom();
        harness->advance(1.0f);
        ASSERT_NE(onBackground(RoomTag::kBird), nullptr);
        EXPECT_FLOAT_EQ(onBackground(RoomTag::kBird)->getScale(), c.scale);
        EXPECT_FLOAT_EQ(onBackground(RoomTag::kFather)->getScale(), c.scale);
        tapRoom();
        EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), text(c.line)) << c.level;
    }
}

TEST_F(RepaymentDayTest, TheBoxShowsWhenThePanelArrives) {
    store()->setBoolForKey("isHensai", true);
    buildRoom();
    harness->advance(1.0f);
    tapRoom();
    tapRoom();
    auto* box = dynamic_cast<EditBox*>(panel()->getChildByTag(RoomTag::kAmountBox));
    ASSERT_NE(box, nullptr);
    // The box is already in the panel but hidden while the panel slides, and shows once it has
    // arrived.
    EXPECT_FALSE(box->isVisible());
    // Nine digits is also the limit of the rules, which refuse a tenth with text 9.
    EXPECT_EQ(box->getMaxLength(), 9);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::Numeric);
    EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::Done);
    harness->advance(0.55f);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(RepaymentDayTest, ARefusedAmountOnlyWritesTheErrorLineThenAGoodOnePays) {
    enter();
    typeAndPay("60");
    // Text 10 carries the due amount, so it is formatted with the figure the popup itself uses.
    EXPECT_EQ(errorLine(), Util::formatText(text(10), Util::formatNumber(kDue)));
    typeAndPay("12a");
    EXPECT_EQ(errorLine(), text(8));
    typeAndPay("200000");
    EXPECT_EQ(errorLine(), text(11));
    EXPECT_EQ(Util::getMoney(), 100000);
    // A refused amount does not close the route, so the same button can be tapped again. The box
    // and the money stay as they were through all three tries.
    EXPECT_FALSE(room()->isRouteTaken());
    typeAndPay("60000");
    EXPECT_EQ(Util::getMoney(), 40000);
    EXPECT_EQ(Util::getSyakin(), 940000);
    EXPECT_TRUE(fading());
    harness->advance(1.1f);
    // The payment is saved at the tap, but the result scene is there only after the 1 s fade.
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getResultType(), HensaiResultType::kPaidWithMoney);
}

TEST_F(RepaymentDayTest, APastedAmountHoldingAnythingButDigitsIsRefusedWhole) {
    enter();
    auto* box = dynamic_cast<EditBox*>(panel()->getChildByTag(RoomTag::kAmountBox));
    ASSERT_NE(box, nullptr);
    // Opens the box as a player would, so that text goes through insertText and its filter instead
    // of setText.
    box->openKeyboard();
    box->insertText("6");
    for (const char* paste : {"-50000", "+50000", " 50000", "50000abc", "50000.5"}) {
        box->insertText(paste);
        // One bad character refuses the whole paste, even a leading space that the amount check
        // would have accepted. Nothing is cut out and kept, so 50000abc does not leave 50000.
        EXPECT_EQ(box->getText(), "6") << paste;
    }
    // Clean digits still join what is there: 6 and 0000 make 60000, and the payment leaves 40,000
    // of 100,000.
    box->insertText("0000");
    harness->tap(itemsUnder(panel()).front());
    EXPECT_EQ(Util::getMoney(), 40000);
}

TEST_F(RepaymentDayTest, MoneyEqualToTheDueAmountPaysAndLeavesNothing) {
    // The edge of the comparison: equal money is enough to pay, and the payment may bring it down
    // to 0.
    Util::setMoney(kDue);
    enter();
    typeAndPay("20000");
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(Util::getRenzokuHensai(), 1);
    EXPECT_EQ(Util::getActionCount(), 0);
}

TEST_F(RepaymentDayTest, ThePayAllPopupClearsTheDebtOnce) {
    // The debt is below the month's 20,000, so the popup asks for the 15,000 that are left and has
    // no box to type in.
    Util::setSyakin(15000);
    Util::setActionCount(7);
    enter();
    EXPECT_EQ(panel()->getChildByTag(RoomTag::kAmountBox), nullptr);
    EXPECT_TRUE(hasText(panel(), Util::formatText(text(26), Util::formatNumber(15000))));
    MenuItem* pay = itemsUnder(panel()).front();
    harness->tap(pay);
    // The popup is still there during the fade, so its button can be hit twice. A second payment
    // would show as 70,000 in hand or a total of 30,000.
    harness->tap(pay);
    EXPECT_EQ(Util::getSyakin(), 0);
    EXPECT_EQ(Util::getMoney(), 85000);
    EXPECT_TRUE(Util::isClearLevel(3));
    // Clearing the debt keeps the week's count, where a part payment would set it to 0.
    EXPECT_EQ(Util::getActionCount(), 7);
    EXPECT_EQ(Util::getTotalReturnMoney(), 15000);
}

// --- The falling-short popup -------------------------------------------------------------

TEST_F(RepaymentDayTest, TheRowsFollowTheTriesAndTheVideo) {
    Util::setMoney(kDue - 1);
    // Three rows with a video ready: help, wings, give-up. Without one the help row is left out,
    // and the wings move up to index 0.
    videoReady(true);
    enter();
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(firstText(rows().front()), text(21));
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kComicBubble)),
              text(12));

    videoReady(false);
    // The base class's versions are called by name, which gives a fresh room without this class's
    // 3 s wait. The fixture's figures are reset too, so the money has to be set again.
    RoomFixture::TearDown();
    RoomFixture::SetUp();
    Util::setMoney(kDue - 1);
    enter();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(firstText(rows().back()), text(23));
}

TEST_F(RepaymentDayTest, WingsEqualToTheLevelPayAndLeaveNone) {
    Util::setMoney(kDue - 1);
    // The price in wings is the level, here 3, and having exactly that many is enough. The debt
    // still falls by the month's amount in yen while the money is left alone.
    Util::setGoldWing(3);
    enter();
    tapRow(0);
    EXPECT_EQ(Util::getGoldWing(), 0);
    EXPECT_EQ(Util::getMoney(), kDue - 1);
    EXPECT_EQ(Util::getSyakin(), 1000000 - kDue);
    harness->advance(1.1f);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getResultType(), HensaiResultType::kPaidWithWings);
}

TEST_F(RepaymentDayTest, OneWingShortOpensTheOfferAndTheSameRowPaysOnceWingsCame) {
    Util::setMoney(kDue - 1);
    Util::setGoldWing(2);
    enter();
    tapRow(0);
    auto* offer = dynamic_cast<GoldWingAskLayer*>(room()->getChildByTag(RoomTag::kWingOffer));
    ASSERT_NE(offer, nullptr);
    // Lies above the popup, which stays open beneath it for the second try.
    EXPECT_EQ(offer->getLocalZOrder(), 18);
    EXPECT_EQ(Util::getGoldWing(), 2);
    EXPECT_EQ(Util::getSyakin(), 1000000);
    // Removed by hand in place of the player's return. The offer must not have taken the route, or
    // the row would ignore the next tap.
    room()->removeChildByTag(RoomTag::kWingOffer);  // back from the wing packs
    Util::setGoldWing(5);
    tapRow(0);
    // 5 - 3 = 2: the price is taken from the wings counted at the tap, not from the 2 there were
    // when the popup opened.
    EXPECT_EQ(Util::getGoldWing(), 2);
    EXPECT_EQ(Util::getSyakin(), 1000000 - kDue);
}

TEST_F(RepaymentDayTest, GivingUpCostsALevelShowsTheLastLineAndSwitchesLater) {
    Util::setLevel(1);  // due 5,000
    Util::setMoney(100);
    Util::setGoldWing(9);
    Util::setRenzokuHensai(4);
    Util::setRenzokuHensaiBonusCount(2);
    Util::setMissCount(3);
    Util::setActionCount(7);
    // A stored 0, read back below with a default of -5: getting 0 shows that the key is still
    // there and unchanged, while -5 would mean it was gone.
    store()->setIntegerForKey("hensai_money", 0);
    enter();
    // The give-up row is last however many rows there are. Nine wings would have paid at level 1,
    // so owning them must not stop the give-up or cost any.
    tapRow(rows().size() - 1);
    EXPECT_EQ(Util::getLevel(), 0);
    EXPECT_EQ(Util::getRenzokuHensai(), 0);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(), 0);
    EXPECT_EQ(Util::getMissCount(), 0);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getMoney(), 100);
    EXPECT_EQ(Util::getGoldWing(), 9);
    EXPECT_EQ(Util::getSyakin(), 1000000);
    EXPECT_EQ(store()->getIntegerForKey("hensai_money", -5), 0);
    // The last line is shown in the comic bubble after the panel has slid away, while the figures
    // above were already saved at the tap.
    harness->advance(0.55f);
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kComicBubble)),
              text(24));
    // Brackets the 1.5 s delay: 1.45 s after the tap no fade has begun, at 1.65 s it has. The 1 s
    // fade is then waited out.
    harness->advance(0.9f);
    EXPECT_FALSE(fading());
    harness->advance(0.2f);
    EXPECT_TRUE(fading());
    harness->advance(1.1f);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getResultType(), HensaiResultType::kNotPaid);
}

TEST_F(RepaymentDayTest, OnceTheGiveUpBeganNoOtherRowNorTheItemColumnActs) {
    Util::setMoney(kDue - 1);
    Util::setGoldWing(10);
    Util::setUserItem(1, 1);
    videoReady(true);
    enter();
    // Taken before the first tap, so the same buttons can be tapped again while the popup is
    // leaving.
    const std::vector<MenuItem*> all = rows();
    harness->tap(all.back());
    // Read after the give-up has cost its level; a second give-up would lower it again.
    const int level = Util::getLevel();
    harness->tap(all.at(1));  // the wings
    harness->tap(all.at(0));  // the help
    ASSERT_NE(column(), nullptr);
    harness->tap(column()->getChildByTag(ItemSelectLayer::kBarTag)->getChildren().front());
    // The column lies outside the popup but obeys the same rule. Item 1 would otherwise reload the
    // room on top of the pending switch.
    EXPECT_EQ(column()->getChildByTag(ItemSelectLayer::kPopupTag), nullptr);
    EXPECT_EQ(Util::getGoldWing(), 10);
    EXPECT_EQ(Util::getLevel(), level);
    // All five helps are left, so the tap on the help row did not start the guessing either.
    EXPECT_EQ(room()->getHelpsLeft(), 5);
    harness->advance(0.55f);
    EXPECT_NE(onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kComicBubble), nullptr);
}

TEST_F(RepaymentDayTest, ItemOneOverTheFallingShortPopupGivesANormalRoomAndNoKey) {
    Util::setMoney(kDue - 1);
    Util::setUserItem(1, 2);
    Util::setActionCount(7);
    // A marker value: leaving the repayment day by the item is neither a payment nor a give-up, so
    // no result may be written over it.
    store()->setIntegerForKey("hensai_result", 9);
    enter();
    ItemSelectLayer* bar = column();
    ASSERT_NE(bar, nullptr);
    harness->tap(bar->getChildByTag(ItemSelectLayer::kBarTag)->getChildren().front());
    harness->advance(0.55f);
    Node* itemPanel =
        bar->getChildByTag(ItemSelectLayer::kPopupTag)->getChildByTag(ItemSelectLayer::kPanelTag);
    harness->tap(itemsUnder(itemPanel).front());  // use
    EXPECT_EQ(Util::getUserItemNum(1), 1);
    // The item popup's slide, then the 1 s fade to the reloaded room.
    harness->advance(0.6f + 1.1f);
    ASSERT_NE(room(), nullptr);
    EXPECT_FALSE(room()->isHensaiMode());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
    // One action is taken back, 7 to 6, which is why the new room is not in repayment mode. The
    // debt stays as it was.
    EXPECT_EQ(Util::getActionCount(), 6);
    EXPECT_EQ(store()->getIntegerForKey("hensai_result"), 9);
    EXPECT_EQ(Util::getSyakin(), 1000000);
}

// --- The help game -----------------------------------------------------------------------

class RepaymentHelpTest : public RepaymentDayTest {
protected:
    // The guessing popup open and slid in.
    void openGuessing() {
        // One yen short, so the help row appears, and a video is ready, so it comes first at index
        // 0.
        Util::setMoney(kDue - 1);
        videoReady(true);
        enter();
        tapRow(0);
        harness->advance(0.6f);
    }
    // Hostess 1, unless she is the right one. It gives the same number for as long as the room
    // keeps its right helper.
    int wrongHelper() const { return room()->getRightHelper() == 1 ? 2 : 1; }
    // Picks hostess n, lets her video close after a while, and waits out the reveal.
    void pickAndWatch(int n, bool rewarded) {
        harness->tap(plate(n));
        // The video stays open for 1.2 s before the answers change, so the room has to keep
        // waiting and not decide at the pick.
        harness->advance(1.2f);
        videoCloses(rewarded);
        harness->advance(0.5f + 0.2f + 0.6f);
    }
};

TEST_F(RepaymentHelpTest, TheRightHostessWithTheRewardPaysForFree) {
    openGuessing();
    // The room may start with any number of wings; only the difference counts.
    const int wings = Util::getGoldWing();
    const int right = room()->getRightHelper();
    pickAndWatch(right, true);
    // The try is spent by the pick itself, so even a right guess leaves 4 of 5.
    EXPECT_EQ(room()->getHelpsLeft(), 4);
    EXPECT_EQ(trackingSends(), 1u);
    // One pause and one resume: the music stops for the video and comes back once.
    EXPECT_EQ(musicCalls(RecordingAudioBackend::Call::PauseMusic), 1u);
    EXPECT_EQ(musicCalls(RecordingAudioBackend::Call::ResumeMusic), 1u);
    EXPECT_TRUE(hasText(panel(), text(30)));
    // The reveal only announces the result; the payment comes with its OK.
    harness->tap(itemsUnder(panel()).front());
    harness->advance(0.6f);
    // Help lowers the debt by the due amount but takes neither money nor wings, although the
    // streak counts it like any other payment.
    EXPECT_EQ(Util::getMoney(), kDue - 1);
    EXPECT_EQ(Util::getGoldWing(), wings);
    EXPECT_EQ(Util::getSyakin(), 1000000 - kDue);
    EXPECT_EQ(Util::getRenzokuHensai(), 1);
    harness->advance(1.1f);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getResultType(), HensaiResultType::kPaidByHelp);
}

TEST_F(RepaymentHelpTest, AWrongPickOrAnUnrewardedVideoSpendsATryAndPaysNothing) {
    // The reward is decisive for the text: without it both a right and a wrong pick show 32, and
    // only a watched video with a wrong pick shows 31.
    const struct {
        bool right, rewarded;
        int text;
    } cases[] = {{true, false, 32}, {false, true, 31}, {false, false, 32}};
    for (const auto& c : cases) {
        // A new room for each case gives back all five helps and clears the hostesses already
        // asked.
        RoomFixture::TearDown();
        RoomFixture::SetUp();
        openGuessing();
        pickAndWatch(c.right ? room()->getRightHelper() : wrongHelper(), c.rewarded);
        EXPECT_TRUE(hasText(panel(), text(c.text))) << c.text;
        EXPECT_EQ(room()->getHelpsLeft(), 4);
        // Back in the deciding state with the route open, so the player can still choose wings,
        // give-up or another try.
        EXPECT_EQ(room()->getRoomState(), RoomState::kDeciding);
        EXPECT_EQ(Util::getSyakin(), 1000000);
        // Its OK: the falling-short popup again, one help further in the comic.
        harness->tap(itemsUnder(panel()).front());
        // One wait for the reveal to leave and one for the falling-short popup to arrive. Text 13
        // is 12 plus the one help used.
        harness->advance(0.6f + 0.6f);
        EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kComicBubble)),
                  text(13));
    }
}

TEST_F(RepaymentHelpTest, AnAskedHostessCostsNothingAndBackSpendsNothing) {
    openGuessing();
    pickAndWatch(wrongHelper(), true);
    harness->tap(itemsUnder(panel()).front());
    harness->advance(1.2f);
    tapRow(0);  // help again
    harness->advance(0.6f);
    // Forgets the first pick's command, so the count below belongs to the second tap alone.
    java->clearRecords();
    // The same hostess as before: her plate does nothing now, and the guessing popup stays open.
    harness->tap(plate(wrongHelper()));
    EXPECT_EQ(room()->getHelpsLeft(), 4);
    EXPECT_FALSE(room()->isMoviePending());
    EXPECT_EQ(trackingSends(), 0u);
    ASSERT_NE(panel(), nullptr);
    harness->tap(backButton());
    harness->advance(1.2f);
    EXPECT_EQ(room()->getHelpsLeft(), 4);
    // The help row is still offered, since going back did not use up a try.
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(RepaymentHelpTest, TwoQuickPicksSpendOneTry) {
    openGuessing();
    // Three taps without any time between them. Only the first may act: the second plate adds no
    // hostess and no tracking send, and the back button does not cancel the video.
    harness->tap(plate(1));
    harness->tap(plate(2));
    harness->tap(backButton());
    EXPECT_EQ(room()->getHelpsLeft(), 4);
    EXPECT_EQ(room()->getAskedHelpers(), std::vector<int>{1});
    EXPECT_EQ(trackingSends(), 1u);
}

TEST_F(RepaymentHelpTest, NoVideoEndsThePickAtOnceAndTheRoomOpensNothingMeanwhile) {
    openGuessing();
    // The guessing popup was opened while a video was ready; the pick asks again and finds none.
    videoReady(false);  // gone by the pick
    harness->tap(plate(1));
    EXPECT_FALSE(room()->isMoviePending());
    // The music is resumed on this path too, or the room would stay silent after a video that
    // never played.
    EXPECT_EQ(musicCalls(RecordingAudioBackend::Call::ResumeMusic), 1u);
    harness->advance(0.6f);
    EXPECT_TRUE(hasText(panel(), text(32)));
    // The try is spent although nothing was shown, and the text is the one for a missing reward.
    EXPECT_EQ(room()->getHelpsLeft(), 4);

    // With a video playing the bare room takes no deciding tap.
    RoomFixture::TearDown();
    RoomFixture::SetUp();
    openGuessing();
    harness->tap(plate(1));
    harness->advance(0.6f);
    EXPECT_TRUE(room()->isMoviePending());
    // The popup is gone while the video plays, so this tap reaches the bare room. It must not
    // count as a deciding tap and open the falling-short popup over the video.
    tapRoom();
    EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
    videoCloses(false);
    harness->advance(0.6f);
    EXPECT_FALSE(room()->isMoviePending());
}

TEST_F(RepaymentHelpTest, AfterFiveTriesTheHelpRowIsGone) {
    openGuessing();
    const int right = room()->getRightHelper();
    int asked = 0;
    for (int n = 1; n <= 6 && asked < 5; ++n) {
        // Leaves out the right hostess, so the other five of the six take exactly the five tries
        // and none of them pays.
        if (n == right) continue;
        // The last video's end is still set from the pass before and would close this one at once.
        java->setResult("isAdMovieEnd_Java", false);
        pickAndWatch(n, true);
        ++asked;
        harness->tap(itemsUnder(panel()).front());
        harness->advance(1.2f);
        // After the fifth try no help row is left, and index 0 would be the wings.
        if (asked < 5) {
            tapRow(0);
            harness->advance(0.6f);
        }
    }
    EXPECT_EQ(room()->getHelpsLeft(), 0);
    // A video is still ready, so it is the used-up tries alone that remove the row. The comic
    // shows 12 + 5 = 17.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kComicBubble)),
              text(17));
}

TEST_F(RepaymentDayTest, HostessNamesAreTheTextsFrom33) {
    buildRoom();
    // Hostess n takes text 32 + n, and numbers outside the range get the first name, as the rules'
    // own key test expects.
    EXPECT_EQ(room()->getHelperName(1), text(33));
    EXPECT_EQ(room()->getHelperName(6), text(38));
    EXPECT_EQ(room()->getHelperName(0), text(33));
    EXPECT_EQ(room()->getHelperName(9), text(33));
}

}  // namespace
