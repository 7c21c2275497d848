// The status popup, the album and the other menu: what they show, where their buttons go,
// their popups, the name change against the stand-in server and the switches.
#include <gtest/gtest.h>

#include "economy/ItemScene.h"
#include "engine/label/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "server/StandInServer.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "story/AlbumScene.h"
#include "story/OmakeStoryScene.h"
#include "story/OtherScene.h"
#include "story/SettingLayer.h"
#include "story/StoryScene.h"
#include "tests/story/StoryFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// item() gives null both when no node has the name and when the node is not a MenuItemSprite, so a
// test that goes on to use the result must be sure the button is there. openPopup() builds a new
// base scene and a new popup each time, which leaves item pointers taken before the call out of
// date.
class MenuScreensTest : public StoryFixture {
protected:
    // The status popup over a plain scene whose SceneId is sceneId.
    SettingLayer* openPopup(int sceneId = SceneId::kRoom) {
        // The scene id is set before the popup exists because an open popup replaces it with
        // kSetting, and closing puts this value back.
        Util::setCurrentScene(sceneId);
        harness->run(Scene::createWithChild(Layer::create()));
        SettingLayer* popup = SettingLayer::create();
        harness->runningScene()->getChildren().front()->addChild(popup, 999);
        harness->advance(0.6f);
        return popup;
    }
    MenuItemSprite* item(const std::string& name) const {
        return dynamic_cast<MenuItemSprite*>(harness->findByName(name));
    }
    static std::string text(const char* table, int key) { return Util::getText(table).get(key); }
    void clearLevels(std::initializer_list<int> levels) {
        for (int level : levels) Util::setClearLevel(level);
    }
};

// The icon's centre sits half its height up at level 1 and one full icon height further for each
// level above that: level 1 gives h/2, level 10 gives h/2 + 9h. The level is set before the popup
// is built, and each pass builds its own popup.
TEST_F(MenuScreensTest, TheLevelIconClimbsTheGauge) {
    for (const auto& [level, steps] : {std::pair{1, 0}, std::pair{10, 9}}) {
        Util::setLevel(level);
        openPopup();
        Node* icon = harness->findByName(SettingLayer::kLevelIconName);
        ASSERT_NE(icon, nullptr);
        const float h = icon->getContentSize().height;
        EXPECT_FLOAT_EQ(icon->getPositionY(), h / 2 + float(steps) * h) << "level " << level;
    }
}

// Walks the album button through three states. With no level cleared it is tinted grey and a tap
// neither sounds nor pushes a scene. After a clear it carries one badge child and opens the album.
// Once tutorial25 is 1 the badge is gone.
TEST_F(MenuScreensTest, TheAlbumIsGreyAndSilentBeforeTheFirstClearThenBadged) {
    openPopup();
    MenuItemSprite* album = item(SettingLayer::kAlbumButtonName);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getNormalImage()->getColor(), (Color3B{100, 100, 100}));
    harness->tap(album);
    harness->frames(2);
    EXPECT_EQ(effects("infl.mp3"), 0u);
    EXPECT_EQ(director()->getSceneCount(), 1u);

    clearLevels({2});
    openPopup();
    // The button is looked up again because the old pointer belongs to the earlier popup. Both the
    // normal and the selected image need the badge, or it would vanish while the button is held.
    album = item(SettingLayer::kAlbumButtonName);
    EXPECT_EQ(album->getNormalImage()->getChildrenCount(), 1u);
    EXPECT_EQ(album->getSelectedImage()->getChildrenCount(), 1u);
    harness->tap(album);
    harness->frames(2);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    EXPECT_NE(layer<AlbumScene>(), nullptr);

    Util::setUserDefaultInt("tutorial25", 1);
    openPopup();
    EXPECT_EQ(item(SettingLayer::kAlbumButtonName)->getNormalImage()->getChildrenCount(), 0u);
}

TEST_F(MenuScreensTest, ThePopupHoldsSceneIdElevenAndClosesOnce) {
    SettingLayer* popup = openPopup(SceneId::kCasino);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kSetting);
    Node* parent = popup->getParent();
    harness->tap(Vec2{20, 20});  // swallowed, nothing closes
    EXPECT_EQ(popup->getParent(), parent);
    MenuItemSprite* close = item(SettingLayer::kCloseButtonName);
    // The same button is tapped twice, the second time 0.2 s into the closing, so the popup must
    // still be alive then. The scene id is back at that point, while the popup's removal is
    // checked only after a further 0.6 s.
    harness->tap(close);
    harness->advance(0.2f);
    harness->tap(close);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kCasino);
    harness->advance(0.6f);
    EXPECT_EQ(harness->findByName(SettingLayer::kCloseButtonName), nullptr);
    // The popup was the only child of the plain layer, so a count of zero shows that closing left
    // nothing behind.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The ad command needs both conditions: the casino as the scene beneath and a Java side that
// answers true. Each of the two failing cases breaks just one of them.
TEST_F(MenuScreensTest, TheNativeAdReturnsOnlyOverTheCasinoWhenOneCanShow) {
    const struct {
        int sceneId;
        bool canShow;
        size_t shown;
    } cases[] = {{SceneId::kCasino, true, 1}, {SceneId::kCasino, false, 0}, {SceneId::kRoom, true, 0}};
    for (const auto& c : cases) {
        java->setResult("ischeckAdNative", c.canShow);
        openPopup(c.sceneId);
        // Clearing after the popup has opened leaves only the commands sent by the close to be
        // counted.
        java->clearRecords();
        harness->tap(item(SettingLayer::kCloseButtonName));
        harness->advance(0.6f);
        EXPECT_EQ(commandCount("show_native_adview"), c.shown) << c.sceneId << " " << c.canShow;
    }
}

TEST_F(MenuScreensTest, ThePopupPushesTheItemsAndTheOtherMenuAtOnce) {
    openPopup();
    harness->tap(item(SettingLayer::kItemButtonName));
    harness->frames(2);
    EXPECT_NE(layer<ItemScene>(), nullptr);
    // Popping the item scene brings back the scene that still holds the popup, so its other button
    // can be tapped without opening a new one.
    director()->popScene();
    harness->frames(2);
    harness->tap(item(SettingLayer::kOtherButtonName));
    harness->frames(2);
    ASSERT_NE(layer<OtherScene>(), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kBuy);
    harness->tap(item(OtherScene::kReturnButtonName));
    harness->advance(0.5f);
    // The return restores kSetting and not kRoom, the id beneath the popup, because the popup
    // itself is still open.
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kSetting);
    EXPECT_NE(item(SettingLayer::kCloseButtonName), nullptr);  // the popup is there again
}

TEST_F(MenuScreensTest, OnlyEndingThreeReachedSitsRightInTheFourthRow) {
    // With the flag at 1 the album's tutorial message stays away and cannot get in the way of the
    // taps below.
    Util::setUserDefaultInt("tutorial25", 1);
    clearLevels({3});
    runOverBase(AlbumScene::createScene);
    MenuItemSprite* three = item("album_ending3");
    MenuItemSprite* four = item("album_ending4");
    ASSERT_TRUE(three && four);
    EXPECT_EQ(three->getParent(), four->getParent());
    EXPECT_GT(three->getPositionX(), four->getPositionX());
    // The top row holds two blanks: tapping one names its level.
    harness->tap(item("album_ending10"));
    harness->advance(0.6f);
    const std::vector<std::string> shown = labelTexts(harness->runningScene());
    // The expected text comes from the same table entry the popup uses, filled with the number 10
    // and that level's name, so a change of wording in the table does not break the test.
    const std::string expected = Util::formatText(text("albumtext", 2), 10, Util::getLifeLevelName(10));
    EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end());
    // Only the level's name between the brackets is blue.
    Label* popupLabel = nullptr;
    // The text label is a direct child of the node two levels above the OK button, so the search
    // climbs twice and then looks through that node's children.
    for (Node* child : harness->findByName(AlbumScene::kOkButtonName)->getParent()->getParent()->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) popupLabel = label;
    ASSERT_NE(popupLabel, nullptr);
    // Letters are addressed by character, not by byte, and Japanese text takes several bytes per
    // character, so the string is split before the bracket is searched for. If there is no
    // bracket, open equals the size and the ASSERT_LT below stops the test before a letter is
    // read.
    const std::vector<std::string> letters = Util::getOneChara(popupLabel->getString());
    const size_t open = size_t(std::find(letters.begin(), letters.end(), "[") - letters.begin());
    ASSERT_LT(open + 1, letters.size());
    EXPECT_EQ(popupLabel->getLetter(int(open + 1))->getColor(), (Color3B{0, 0, 255}));
    EXPECT_NE(popupLabel->getLetter(int(open))->getColor(), (Color3B{0, 0, 255}));
    EXPECT_NE(popupLabel->getLetter(0)->getColor(), (Color3B{0, 0, 255}));

    harness->tap(item(AlbumScene::kOkButtonName));
    // The blank's popup gets time to go away before the next tap, which is meant for the ending
    // button behind it.
    harness->advance(1.0f);
    harness->tap(three);  // the story reads the hand-over as it is built
    ASSERT_TRUE(arrivesAt<StoryScene>(2));
    EXPECT_EQ(layer<StoryScene>()->getMode(), StoryScene::Mode::Album);
    EXPECT_EQ(layer<StoryScene>()->getImageName(), "level3_end_1.png");
    // The three scenes are the plain base, the album and the story, so the replay is pushed over
    // the album and does not replace it.
    EXPECT_EQ(director()->getSceneCount(), 3u);
}

// The message comes after a short delay: the flag is still 0 after 0.05 s and is 1 about 0.1 s
// later. The second album gets 0.3 s, longer than the first needed, so a missing message there is
// not merely a late one.
TEST_F(MenuScreensTest, TheAlbumTutorialShowsOnce) {
    clearLevels({1});
    runOverBase(AlbumScene::createScene);
    harness->advance(0.05f);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial25"), 0);
    harness->advance(0.1f);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial25"), 1);
    bool shown = false;
    for (Node* child : layer<AlbumScene>()->getChildren()) shown |= dynamic_cast<MessageLayer*>(child) != nullptr;
    EXPECT_TRUE(shown);
    runOverBase(AlbumScene::createScene);
    harness->advance(0.3f);
    for (Node* child : layer<AlbumScene>()->getChildren()) EXPECT_EQ(dynamic_cast<MessageLayer*>(child), nullptr);
}

TEST_F(MenuScreensTest, TheBonusOpensOnlyWithAllTenEndings) {
    Util::setUserDefaultInt("tutorial25", 1);
    clearLevels({1, 2, 3, 4, 5, 6, 7, 8, 9});
    runOverBase(AlbumScene::createScene);
    harness->tap(item(AlbumScene::kBonusButtonName));
    harness->advance(0.6f);
    const std::vector<std::string> shown = labelTexts(harness->runningScene());
    EXPECT_NE(std::find(shown.begin(), shown.end(), text("albumtext", 3)), shown.end());

    // Clears add up, so this completes the set begun with levels 1 to 9. With nine endings the
    // button only shows a text; with the tenth it leads to the bonus episode.
    clearLevels({10});
    runOverBase(AlbumScene::createScene);
    harness->tap(item(AlbumScene::kBonusButtonName));
    EXPECT_TRUE(arrivesAt<OmakeStoryScene>(2));
}

class NameChangeTest : public MenuScreensTest {
protected:
    // The stored name is set to a known value first, so that the tests can tell a kept name from a
    // changed one.
    void openSettings() {
        Util::setUserName("もとの名前");
        Util::setCurrentScene(SceneId::kSetting);
        runOverBase(OtherScene::createScene);
        harness->tap(item(OtherScene::kSettingsRowName));
        harness->advance(0.6f);
    }
    EditBox* box() const {
        // Climbs from the OK button through its ancestors until one has a child with the tag, so
        // the search does not depend on how deeply the button is nested. The result is null if the
        // panel is not open.
        for (Node* n = harness->findByName(OtherScene::kOkButtonName); n; n = n->getParent())
            if (Node* found = n->getChildByTag(OtherScene::kNameBoxTag)) return dynamic_cast<EditBox*>(found);
        return nullptr;
    }
    std::string message() const {
        // Works like box(), but returns a visible marker instead of failing when there is no
        // message label, so a failed comparison prints something readable.
        for (Node* n = harness->findByName(OtherScene::kOkButtonName); n; n = n->getParent())
            if (auto* line = dynamic_cast<Label*>(n->getChildByTag(OtherScene::kMessageTag))) return line->getString();
        return "<none>";
    }
    // Types the name, presses OK and waits for the reply, if one is sent.
    void confirm(const std::string& name) {
        box()->setText(name);
        harness->tap(item(OtherScene::kOkButtonName));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
        ASSERT_TRUE(waitForIdleNetwork());
        harness->frames(2);
    }
};

// Outer blanks are cut before the checks, so three plain spaces count as empty (15), while
// full-width spaces are refused (16). Ten characters pass and eleven give 14, counted in
// characters and not bytes, as the kana cases show.
TEST_F(NameChangeTest, NamesAreCheckedBeforeTheyAreSent) {
    openSettings();
    server->setScript("api/change_user.php", {"1"});
    const struct {
        const char* typed;
        int textKey;      // 0: sent
        const char* sent;  // the name as the server got it, form-encoded
    } cases[] = {
        {"  たろう  ", 17, "%E3%81%9F%E3%82%8D%E3%81%86"},
        {"   ", 15, nullptr},
        {"　　", 16, nullptr},
        {"あいうえおかきくけこ", 17, nullptr},
        {"あいうえおかきくけこさ", 14, nullptr},
        {"a&b", 16, nullptr},
        {"a'b", 16, nullptr},
        {"a)b", 16, nullptr},
        {"あいうえおかきくけこ!", 14, nullptr},
        {"a=b+c#d", 17, "a%3Db%2Bc%23d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        server->clearRequests();
        confirm(c.typed);
        EXPECT_EQ(message(), text("othertext", c.textKey));
        const auto sent = server->requestsTo("api/change_user.php");
        // Key 17 marks the names that go out: exactly one request for those and none for the rest.
        // The requests are cleared before each case, so the count belongs to that case alone.
        EXPECT_EQ(sent.size(), c.textKey == 17 ? 1u : 0u);
        if (c.sent && !sent.empty()) {
            EXPECT_EQ(sent[0].body, std::string("uu=7&name=") + c.sent);
        }
    }
    // The last accepted name is stored as typed, not in the encoded form that was sent.
    EXPECT_EQ(Util::getUserName(), "a=b+c#d");
}

// The reply -999 has a message of its own (20), while 0 and an empty reply with status 500 share
// another (19). In each case the stored name has to stay as it was.
TEST_F(NameChangeTest, RepliesOtherThanOneKeepTheName) {
    openSettings();
    const struct {
        standin::ScriptedReply reply;
        int textKey;
    } cases[] = {{{"-999"}, 20}, {{"0"}, 19}, {{"", 500}, 19}};
    for (const auto& c : cases) {
        server->setScript("api/change_user.php", c.reply);
        confirm("はなこ");
        EXPECT_EQ(message(), text("othertext", c.textKey)) << c.reply.body;
        EXPECT_EQ(Util::getUserName(), "もとの名前");
    }
}

TEST_F(NameChangeTest, AReplyAfterTheCloseIsDropped) {
    openSettings();
    server->setScript("api/change_user.php", {"1", 200, 300});
    box()->setText("はなこ");
    harness->tap(item(OtherScene::kOkButtonName));
    harness->tap(item(OtherScene::kCloseButtonName));
    // Without waiting for the reply the name would be unchanged simply because nothing had arrived
    // yet, and the check below would prove nothing.
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(Util::getUserName(), "もとの名前");

    // Nor does a reply reach a menu that was popped.
    harness->tap(item(OtherScene::kSettingsRowName));
    harness->advance(0.6f);
    box()->setText("はなこ");
    harness->tap(item(OtherScene::kOkButtonName));
    director()->popScene();
    // These frames let the pop take effect while the request may still be under way.
    harness->frames(3);
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(Util::getUserName(), "もとの名前");
}

// One switch drives both music and effects. Turning it back on has to restart the recorded track,
// which is why home.mp3 is set at the start.
TEST_F(NameChangeTest, TheSwitchesSetTheirFlags) {
    Util::setBackgroundMusic("home.mp3");
    openSettings();
    MenuItemSprite* sound = item(OtherScene::kSoundSwitchName);
    harness->tap(sound);
    EXPECT_FALSE(Util::isBGM());
    EXPECT_FALSE(Util::isSE());
    EXPECT_TRUE(audio->currentMusic().empty());
    // Counted after switching off, so the check below sees only the click that belongs to
    // switching on.
    const size_t clicks = effects("infl.mp3");
    harness->tap(sound);
    EXPECT_TRUE(Util::isBGM());
    EXPECT_TRUE(Util::isSE());
    EXPECT_NE(audio->currentMusic().find("home.mp3"), std::string::npos);
    EXPECT_EQ(effects("infl.mp3"), clicks + 1);

    java->clearRecords();
    const bool push = Util::isPushNotification();
    harness->tap(item(OtherScene::kPushSwitchName));
    // Compared with the value read just before, so the test holds whichever way the flag starts.
    EXPECT_EQ(Util::isPushNotification(), !push);
    bool tagged = false;
    for (const auto& call : java->calls())
        for (const auto& arg : call.args) tagged |= arg.asString() == "PushNotification";
    EXPECT_TRUE(tagged);
}

TEST_F(NameChangeTest, TheSupportMailCarriesThePlayersData) {
    Util::setCurrentScene(SceneId::kSetting);
    runOverBase(OtherScene::createScene);
    harness->tap(item(OtherScene::kSupportRowName));
    harness->frames(1);
    java->clearRecords();
    harness->tap(item(OtherScene::kMailButtonName));
    const auto mails = java->callsOf("sendMail_Java");
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].args.size(), 3u);
    EXPECT_EQ(mails[0].args[1].asString(), OtherScene::kMailSubject);
    // The second argument is the subject and the third the body, which must hold the player's id,
    // the name and the platform.
    const std::string body = mails[0].args[2].asString();
    EXPECT_NE(body.find(Util::getUserID()), std::string::npos);
    EXPECT_NE(body.find(Util::getUserName()), std::string::npos);
    EXPECT_NE(body.find("Android"), std::string::npos);
    harness->tap(item(OtherScene::kCloseButtonName));
    harness->frames(1);
    EXPECT_EQ(harness->findByName(OtherScene::kMailButtonName), nullptr);
}

}  // namespace
