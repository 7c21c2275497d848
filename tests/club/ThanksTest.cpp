// Her thanks: the blocker and the screenshot, her line, the three endings with their delays,
// the item-won popup with its share, and a share result that comes too late.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/PlatformCallbacks.h"
#include "club/ClubTexts.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "platform/ShareDelegate.h"
#include "state/KyabaData.h"
#include "tests/club/GiftFixture.h"
#include "ui/MessageLayer.h"
#include "ui/ShareCapture.h"

using namespace engine;

namespace {

// Brings the table to her thanks, either through a real gift or by calling showThanks directly,
// and then steps past each delay. The blocker, the bubble and the popup layer show which stage has
// been reached.
class ThanksTest : public GiftFixture {
protected:
    // Other goods (no cut-in): her thanks start as the confirmation has slid away.
    // An idle line within one tick.
    bool talksAgain() {
        // Stops at the first bubble it finds and gives false if none comes in time. An older
        // bubble would count too, so it has to be gone before this is asked.
        return harness->advanceUntil([this] { return !bubbleText().empty(); },
                                     KyabaFloorScene::kTalkSeconds + 0.1f);
    }
    void giveOtherGoods() {
        openMenu();
        give(kOtherGoods);
        // Just past the slide, so her thanks have only begun and the delays below can be measured
        // from here.
        harness->advance(0.51f);
    }
    // Null without a popup layer as well, so it can be asked before the popup has come.
    Node* infoPanel() const {
        return popupLayer() ? popupLayer()->getChildByTag(FloorNodeTag::kPanel) : nullptr;
    }
    std::string itemWonText(int count) const {
        return Util::formatText(text("kyabafloortext", FloorTextKey::kItemWon), std::string("みく"),
                                std::string("みくのミサンガ"), count);
    }
    // Width and height of a PNG file, from its header.
    static std::pair<int, int> pngSize(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Zeroed, so a missing or short file does not leave random numbers to compare.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // PNG stores numbers with the highest byte first. After the 8-byte signature and the 8
        // bytes of length and type of the first chunk, the width stands at byte 16 and the height
        // at byte 20.
        const auto word = [&](int at) {
            return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
                   int(header[at + 3]);
        };
        return {word(16), word(20)};
    }
};

TEST_F(ThanksTest, WithoutALevelSheGoesBackToTalkAfterOneSecond) {
    giveOtherGoods();
    EXPECT_NE(blocker(), nullptr);
    // The lines for levels 1 and 2 are put together, and any one of them is accepted.
    std::vector<std::string> lines = Util::getKyabaThanks(kMiku, 1);
    for (const std::string& line : Util::getKyabaThanks(kMiku, 2)) lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), bubbleText()), lines.end()) << bubbleText();
    harness->advance(KyabaFloorScene::kThanksTalkSeconds - 0.05f);
    EXPECT_NE(blocker(), nullptr);
    harness->advance(0.1f);
    EXPECT_EQ(blocker(), nullptr);
    // The gift gained no level and the tutorial has been seen, so no message follows.
    EXPECT_TRUE(all<MessageLayer>(background()).empty());
    // About 3.05 s have passed since her thanks began, just more than the three seconds a bubble
    // lives. The idle line waited for next is therefore a new one.
    harness->advance(2.0f);  // her thanks bubble has gone
    EXPECT_EQ(bubbleText(), "");
    EXPECT_TRUE(talksAgain());
}

TEST_F(ThanksTest, TheFirstThanksWithoutALevelShowsTutorial27AfterOneAndAHalfSeconds) {
    Util::setUserDefaultInt("tutorial27", 0);
    giveOtherGoods();
    // With the tutorial still to come the blocker stays longer than in the plain ending. It goes
    // at the moment the message arrives.
    harness->advance(KyabaFloorScene::kThanksTutorialSeconds - 0.05f);
    EXPECT_NE(blocker(), nullptr);
    EXPECT_TRUE(all<MessageLayer>(background()).empty());
    harness->advance(0.1f);
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(all<MessageLayer>(background()).size(), 1u);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial27"), 1);
    Node* arrow = background()->getChildByTag(FloorNodeTag::kArrow);
    ASSERT_NE(arrow, nullptr);
    // The arrow points at the return button, so the two must share their x. It appears later than
    // the message.
    EXPECT_FLOAT_EQ(arrow->getPositionX(),
                    background()->getChildByTag(FloorNodeTag::kReturnMenu)->getPositionX());
    EXPECT_FALSE(arrow->isVisible());
    harness->advance(1.05f);
    EXPECT_TRUE(arrow->isVisible());
    // The idle talk stays stopped on this path.
    for (MessageLayer* message : all<MessageLayer>(background())) message->removeFromParent();
    // Two whole talk periods pass in silence even with the message removed, so it is not the
    // message that keeps her quiet.
    harness->advance(KyabaFloorScene::kTalkSeconds * 2);
    EXPECT_EQ(bubbleText(), "");
}

TEST_F(ThanksTest, ALevelGainedBringsHerCommentThenTheItemWonPopup) {
    // The 5 points of other goods turn 95 into 100, which is exactly one level and so one item.
    setSatisfaction(0, 95);
    giveOtherGoods();
    harness->advance(KyabaFloorScene::kItemWonCommentSeconds + 0.05f);
    EXPECT_EQ(bubbleText(), layer<KyabaFloorScene>()->getKyabaData()->getPresentComment());
    EXPECT_NE(blocker(), nullptr);
    // The steps end 0.05 s before the popup is due and the next one ends 0.05 s after. The blocker
    // covers the whole wait and goes as the popup comes.
    harness->advance(KyabaFloorScene::kItemWonPopupSeconds - 0.1f);
    EXPECT_EQ(infoPanel(), nullptr);
    harness->advance(0.1f);
    EXPECT_EQ(blocker(), nullptr);
    ASSERT_NE(infoPanel(), nullptr);
    EXPECT_TRUE(hasText(infoPanel(), itemWonText(1)));
    EXPECT_NE(itemOfFrame(infoPanel(), "tw_icon.png"), nullptr);
    // Looks at direct children of the panel only, so pictures inside buttons are not counted.
    size_t pictures = 0;
    for (Node* child : infoPanel()->getChildren()) pictures += dynamic_cast<Sprite*>(child) ? 1 : 0;
    EXPECT_EQ(pictures, 1u);  // the item
    // After the slide the botan and her picture stand behind the panel.
    const size_t before = popupLayer()->getChildrenCount();
    // The two pictures are added to the popup layer, not the panel, once the slide is over. That
    // is why the layer's children are counted before and after.
    harness->advance(0.55f);
    EXPECT_EQ(popupLayer()->getChildrenCount(), before + 2);

    tapFrame("button4.png");
    harness->advance(0.6f);
    EXPECT_EQ(popupLayer(), nullptr);
    EXPECT_TRUE(talksAgain());
}

TEST_F(ThanksTest, TwoLevelsGainedAreTwoItemsWon) {
    KyabaFloorScene* table = seated();
    // The second argument is the number of levels gained and becomes the number of items in the
    // text. No gift is needed to reach this ending.
    table->showThanks(5, 2, "");
    harness->advance(KyabaFloorScene::kItemWonCommentSeconds +
                     KyabaFloorScene::kItemWonPopupSeconds + 0.05f);
    ASSERT_NE(infoPanel(), nullptr);
    EXPECT_TRUE(hasText(infoPanel(), itemWonText(2)));
}

TEST_F(ThanksTest, AnItemWithoutARecordIsWonUnderAnEmptyNameWithoutAPicture) {
    KyabaFloorScene* table = seated();
    // No item has this number, so the name is empty and there is no picture. The popup must still
    // come and name the hostess and the count.
    table->getKyabaData()->setItemNo(999);
    table->showThanks(1, 1, "");
    harness->advance(KyabaFloorScene::kItemWonCommentSeconds +
                     KyabaFloorScene::kItemWonPopupSeconds + 0.05f);
    ASSERT_NE(infoPanel(), nullptr);
    EXPECT_TRUE(
        hasText(infoPanel(), Util::formatText(text("kyabafloortext", FloorTextKey::kItemWon),
                                              std::string("みく"), std::string(), 1)));
    for (Node* child : infoPanel()->getChildren()) EXPECT_EQ(dynamic_cast<Sprite*>(child), nullptr);
}

TEST_F(ThanksTest, ACommentIsSaidInsteadOfAThanksLineAndNoLineGivesText6) {
    KyabaFloorScene* table = seated();
    table->showThanks(KyabaFloorScene::kQuizThanksLevel, 0, "せいかい！");
    EXPECT_EQ(bubbleText(), "せいかい！");
    // The first thanks end after one second, so the second call starts on a free table.
    harness->advance(1.1f);
    // This level has no thanks lines of its own, so an empty comment leads to the fallback text.
    table->showThanks(KyabaFloorScene::kQuizThanksLevel, 0, "");
    EXPECT_EQ(bubbleText(), text("kyabafloortext", FloorTextKey::kNoThanks));
}

TEST_F(ThanksTest, TheBlockerHoldsTheReturnButtonAndTheStatusBar) {
    KyabaFloorScene* table = seated();
    table->showThanks(1, 0, "");
    Node* status = table->getChildByTag(FloorNodeTag::kStatusBar);
    ASSERT_NE(status, nullptr);
    std::vector<MenuItem*> items = menuItems(status);
    // An empty list would let the loop below pass without a single tap.
    ASSERT_FALSE(items.empty());
    tapFrame("button_return.png");
    for (MenuItem* item : items)
        if (item->isVisible()) harness->tap(item);
    EXPECT_EQ(effects("infl.mp3"), 0u);
    EXPECT_EQ(layer<KyabaFloorScene>(), table);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
}

TEST_F(ThanksTest, TheScreenshotIsTheVisibleSizeAndReplacesTheOldOne) {
    const std::string path = ShareCapture::path();
    {
        // Written in its own block so that the stream is closed before the capture writes to the
        // same path. If the old text stayed, the size read from it would not match.
        std::ofstream old(path);
        old << "old";
    }
    KyabaFloorScene* table = seated();
    table->showThanks(1, 0, "");
    // The picture is saved in the background, so the file may only be read once no capture is
    // pending.
    ASSERT_TRUE(waitFor([] { return ScreenCapture::getInstance()->getPendingCount() == 0; }));
    const Size visible = Director::getInstance()->getVisibleSize();
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The visible size is in points and the file in pixels, so each side is multiplied by the
    // scale factor.
    EXPECT_EQ(pngSize(path),
              std::make_pair(int(visible.width * scale), int(visible.height * scale)));
}

TEST_F(ThanksTest, ShareSendsTheTextTheStorePageAndTheScreenshotAndALateResultReachesNothing) {
    KyabaFloorScene* table = seated();
    table->showThanks(1, 1, "");
    // The extra 0.6 s lets the popup finish sliding, so the share button is at rest when it is
    // tapped.
    harness->advance(KyabaFloorScene::kItemWonCommentSeconds +
                     KyabaFloorScene::kItemWonPopupSeconds + 0.6f);
    ASSERT_TRUE(waitFor([] { return ScreenCapture::getInstance()->getPendingCount() == 0; }));
    java->clearRecords();
    tapFrame("tw_icon.png");
    const auto posts = java->callsOf("shareSNS_Java");
    // Fatal, because the arguments of the first call are read by index below.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].args[0].asInt(), 1);
    EXPECT_EQ(posts[0].args[1].asString(),
              "キャバ嬢を満足させたぜ。\n絶対オレに惚れてるな。\n  #Zelvorin \n ");
    EXPECT_EQ(posts[0].args[2].asString(), server->baseUrl() + "store.php");
    std::vector<uint8_t> sent, capture;
    // The files are compared by content, so the shared path may differ from the capture's. The
    // capture must not be empty, or two unreadable files would count as equal.
    FileUtils::getInstance()->getDataFromFile(posts[0].args[3].asString(), sent);
    FileUtils::getInstance()->getDataFromFile(ShareCapture::path(), capture);
    EXPECT_FALSE(capture.empty());
    EXPECT_EQ(sent, capture);
    EXPECT_NE(infoPanel(), nullptr) << "the popup stays open";
    // The table has put itself in the slot through which the share result is delivered.
    EXPECT_EQ(ShareDelegate::getSlot(), static_cast<ShareDelegate*>(table));

    // The player leaves before the result: it finds no one.
    harness->run(Scene::create());
    harness->frames(2);
    // Once the table is gone the slot must be empty, or the result would be sent to a deleted
    // object.
    EXPECT_EQ(ShareDelegate::getSlot(), nullptr);
    // Both results are called directly, as the platform would call them. With an empty slot they
    // must end quietly, and the frames afterwards give any work they queued a chance to run.
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareCancel(nullptr, nullptr);
    harness->frames(2);
}

}  // namespace
