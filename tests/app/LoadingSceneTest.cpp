// The loading scene's roads: consent and nickname for a new player, registration against
// the stand-in server (and its failures, each offering the nickname again), the registered
// player's straight road, and the timed sheet loading under the gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/LoadingScene.h"
#include "app/TitleScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "state/Util.h"
#include "tests/app/AppFixture.h"

using namespace engine;

// Drives the loading scene on the harness clock and checks what it shows, stores and sends. An
// unregistered player ends at the nickname popup, while a registered one goes straight to the
// stepwise sheet loading and then the title. The helpers look nodes up by paths of tags, so "4/10"
// is the child tagged 10 of the popup tagged 4. Failure cases script the server before the
// nickname is submitted, then wait for the network to fall idle, since a failed registration
// leaves no user number to wait for.
class LoadingSceneTest : public AppFixture {
protected:
    std::string status() const { return labelText(std::to_string(LoadingScene::kStatusTag)); }
    std::string popupError() const { return labelText("4/10"); }
    bool popupOpen() const { return find("4") != nullptr; }
    bool waitForReply(double seconds = 5.0) { return waitForIdleNetwork(seconds); }
};

TEST_F(LoadingSceneTest, NewPlayerConsentsTypesANicknameRegistersAndReachesTheTitle) {
    runLoading();
    EXPECT_EQ(status(), text("loadingtext", LoadingScene::kTextChecking));
    // 1.9 s stops just short of the 2 s wait and the next 0.2 s crosses it, so the pair pins the
    // delay from both sides.
    harness->advance(1.9f);
    EXPECT_EQ(find("3"), nullptr) << "the consent waits 2 s";
    harness->advance(0.2f);
    ASSERT_NE(find("3/4"), nullptr);
    harness->advance(0.6f);  // slid in

    Node* agree = find("3/4/14");
    ASSERT_NE(agree, nullptr);
    harness->tap(agree->getChildren().front());
    harness->tap(agree->getChildren().front());  // a second press takes the road once
    harness->advance(0.6f);
    EXPECT_EQ(find("3"), nullptr);
    // Agreeing leaves both flags on. With the send-data flag set, a later run of an unregistered
    // player skips the consent.
    EXPECT_TRUE(Util::isSendData());
    EXPECT_TRUE(Util::isPushNotification());
    ASSERT_TRUE(popupOpen());

    submitNickname(" \t花子=#  ");
    EXPECT_FALSE(popupOpen());
    // The user number stays 0 until a reply has been accepted and stored, so a nonzero value marks
    // the end of the registration.
    ASSERT_TRUE(waitFor([] { return Util::getUserNo() != 0; }));
    // Trimmed, and percent-encoded in the body: "=" and "#" cannot start another field.
    EXPECT_EQ(lastBody("api/create_user.php"),
              "uuid=device-0001&name=%E8%8A%B1%E5%AD%90%3D%23&o=Android");

    // The name is stored trimmed but not percent-encoded; the encoding belongs to the request body
    // alone. The values after it are the starting status that registration writes.
    EXPECT_EQ(Util::getUserName(), "花子=#");
    EXPECT_EQ(Util::getLevel(), 5);
    EXPECT_EQ(Util::getMoney(), 30000);
    EXPECT_EQ(Util::getSyakin(), 100000);
    EXPECT_EQ(Util::getGoldWing(), 5);
    EXPECT_EQ(store()->getStringForKey("uuid"), "device-0001");
    EXPECT_EQ(store()->getIntegerForKey("last_lime_check_day"), Util::getDateInteger(0));
    EXPECT_EQ(status(), text("loadingtext", LoadingScene::kTextLoading));
    EXPECT_TRUE(waitForScene<TitleScene>());
}

TEST_F(LoadingSceneTest, RegisteredPlayerLoadsUnderTheGaugeAndGetsTheTitleAfterTheDelays) {
    startRegistered();
    Util::setSendData(true);
    // One key word is written in hex and one in decimal. 4294967295 is 0xffffffff, the largest
    // unsigned 32-bit value, which a signed 32-bit read could not hold. Both are set before the
    // scene runs, because the texture cache is checked right after it.
    Settings::getInstance().set("textureKey0", "0x01020304");
    Settings::getInstance().set("textureKey3", "4294967295");
    runLoading();
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(find("3"), nullptr);
    const auto key = TextureCache::getInstance()->getDecryptionKey();
    EXPECT_EQ(key[0], 0x01020304u);
    EXPECT_EQ(key[3], 0xffffffffu);
    // Settings is a singleton, so words left here would be seen by tests that run later in the
    // same process.
    Settings::getInstance().set("textureKey0", "0x00000000");
    Settings::getInstance().set("textureKey3", "0x00000000");

    Node* frame = find("11");
    ASSERT_NE(frame, nullptr);
    Node* bar = frame->getChildByTag(LoadingScene::kGaugeBarTag);
    ASSERT_NE(bar, nullptr);
    // The gauge keeps a margin of 3 on each side of its frame, hence 6 less than the frame's
    // width.
    const float full = frame->getContentSize().width - 6;

    // Step 1 comes at 0.25 s and the others 0.2 s apart, so step 3 falls at 0.65 s and step 4 at
    // 0.85 s. Stopping at 0.70 s lies between them, clear of rounding in the frame times.
    harness->advance(0.25f + 0.2f * 2 + 0.05f);  // three steps
    auto* loading = layer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingStep(), 3);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, full * 3 / 6);
    // The position is the bar's centre, so it must move as the bar grows to hold the left edge at
    // 3. With a full width of 200, half way gives a width of 100 and a centre at 53.
    EXPECT_FLOAT_EQ(bar->getPositionX(), full * 3 / 6 / 2 + 3);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("parts3.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("parts4.plist"));

    harness->advance(0.7f);  // 1.40 s since the start: step 6 done, full gauge
    EXPECT_EQ(loading->getLoadingStep(), 6);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, full);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    // The full gauge stays on screen for a moment: step 6 falls at 0.25 + 5 * 0.2 = 1.25 s, the
    // loading scene is still there at 1.40 s, and the title has replaced it by 1.50 s.
    harness->advance(0.1f);
    EXPECT_NE(layer<TitleScene>(), nullptr);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("visitor1.plist"));
}

TEST_F(LoadingSceneTest, ConsentedButUnregisteredGetsTheNicknameAtOnce) {
    Util::initApp();
    // Push is switched off first because agreeing to the consent leaves it on. Finding it still
    // off below shows that this road never went through the consent.
    Util::setPushNotification(false);
    openNicknamePopup();
    EXPECT_TRUE(popupOpen());
    EXPECT_FALSE(Util::isPushNotification());
    auto* box = dynamic_cast<EditBox*>(find("4/9"));
    ASSERT_NE(box, nullptr);
    // The box takes more than the ten characters the rule accepts, so a name that is too long can
    // reach the rule and be answered with its text.
    EXPECT_EQ(box->getMaxLength(), 20);
    EXPECT_EQ(box->getPlaceholder(), text("loadingtext", LoadingScene::kTextPlaceholder));
}

TEST_F(LoadingSceneTest, LoadingAllAtOnceTakesTheFirstSheetsStopsTheMusicAndOpensTheTitle) {
    RecordingAudioBackend* sounds = recordAudio();
    Util::initApp();
    runLoading();  // a new player: the consent would come 2 s later
    // Started once the scene is already up, so the silence checked below is the work of
    // loadDataAll and not of the scene's start.
    Util::setBackgroundMusic("home.mp3");
    ASSERT_TRUE(sounds->isMusicPlaying());
    testing::internal::CaptureStderr();
    layer<LoadingScene>()->loadDataAll();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("plist load start\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("plist loaded all\n"), std::string::npos) << logged;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("parts1.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("parts2.plist"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("items1.plist"));
    EXPECT_FALSE(sounds->isMusicPlaying());
    // The scene change takes effect on the next frame, not inside loadDataAll.
    harness->frames(1);
    EXPECT_NE(layer<TitleScene>(), nullptr);
    // The audio object is shared by the whole process, so the recording backend is taken out
    // before other tests run. The sounds pointer must not be used after this.
    Audio::getInstance()->setBackend(nullptr);
}

TEST_F(LoadingSceneTest, DirectoryContentsAreFoundAsAssetsAreAndLogged) {
    testing::internal::CaptureStderr();
    const std::vector<std::string> names = LoadingScene::getDirContents("text");
    std::string logged = testing::internal::GetCapturedStderr();
    // The names come back sorted, so callers do not depend on the order in which the file system
    // lists them.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "loadingtext.csv"), names.end());
    EXPECT_NE(logged.find("file：loadingtext.csv\n"), std::string::npos) << logged;

    // A path that does not exist and a path that names a file are treated alike: an empty list and
    // a logged message that includes the path.
    for (const char* missing : {"no_such_dir", "text/loadingtext.csv"}) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadingScene::getDirContents(missing).empty()) << missing;
        logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("can not open dir："), std::string::npos) << logged;
        EXPECT_NE(logged.find(missing), std::string::npos) << logged;
    }
}

struct NicknameCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores, as googletest requires.
    const char* label;
    const char* name;
    // A key into the loadingtext table. In the cases below 5 answers too many characters, 6 a name
    // of nothing but blanks, and 7 a refused character.
    int errorKey;  // 0: accepted
};

class NicknameRuleTest : public LoadingSceneTest, public ::testing::WithParamInterface<NicknameCase> {};

TEST_P(NicknameRuleTest, EachRuleShowsItsTextAndKeepsThePopup) {
    const NicknameCase c = GetParam();
    openNicknamePopup();
    submitNickname(c.name);
    if (c.errorKey == 0) {
        EXPECT_FALSE(popupOpen());
        EXPECT_TRUE(waitForReply());
        EXPECT_EQ(requestCount("api/create_user.php"), 1u);
        return;
    }
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(popupError(), text("loadingtext", c.errorKey));
    // Gives a request sent by mistake the time to arrive, so that the zero count below means
    // something.
    harness->advance(0.2f);
    EXPECT_EQ(requestCount("api/create_user.php"), 0u);
}

// The limit counts characters, not bytes: ten kanji are 30 bytes in UTF-8 and pass, eleven fail.
// The ideographic space U+3000 counts as a blank, so two of them give 6 like an empty name. A
// combining mark needs a letter before it: alone or after a blank it is refused, on a letter it is
// accepted. "=" and "#" pass because the request body encodes them.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameRuleTest,
    ::testing::Values(NicknameCase{"tenCharacters", "一二三四五六七八九十", 0},
                      NicknameCase{"equalsAndHash", "a=b#c", 0},
                      NicknameCase{"elevenCharacters", "一二三四五六七八九十一", 5},
                      NicknameCase{"onlyBlanks", " \t  ", 6},
                      NicknameCase{"empty", "", 6},
                      NicknameCase{"ampersand", "a&b", 7}, NicknameCase{"openParen", "a(b", 7},
                      NicknameCase{"closeParen", "a)b", 7}, NicknameCase{"percent", "100%", 7},
                      NicknameCase{"semicolon", "a;b", 7}, NicknameCase{"colon", "a:b", 7},
                      NicknameCase{"apostrophe", "a'b", 7}, NicknameCase{"quote", "a\"b", 7},
                      NicknameCase{"question", "a?b", 7}, NicknameCase{"bang", "a!b", 7},
                      NicknameCase{"comma", "a,b", 7},
                      NicknameCase{"fullWidthSpaces", "\u3000\u3000", 6},
                      NicknameCase{"emoji", "\U0001F600", 7},
                      NicknameCase{"emojiAfterLetters", "太郎\U0001F600", 7},
                      NicknameCase{"rightToLeftOverride", "\u202Eabc", 7},
                      NicknameCase{"zeroWidthSpace", "a\u200Bb", 7},
                      NicknameCase{"loneCombiningMark", "\u0301", 7},
                      NicknameCase{"markAfterABlank", "a \u3099", 7},
                      NicknameCase{"markOnALetter", "か\u3099e\u0301", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// One scripted reply and the two texts it must lead to, both keys into loadingtext. They can
// differ: a 200 reply with an unusable body gives the general failure 13 as status but 15 in the
// popup, while a 500 gives 13 in both places and maintenance 14 in both.
struct ReplyCase {
    const char* label;
    const char* body;
    int status;
    int statusText;
    int errorText;  // what the popup says: the network, maintenance, or the name
};

class RegistrationFailureTest : public LoadingSceneTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RegistrationFailureTest, FailureShowsItsTextAndOffersTheNicknameAgain) {
    const ReplyCase c = GetParam();
    // The final 1 limits the script to one request, after which the server answers as usual. The
    // retry at the end of the test relies on that.
    server->setScript("api/create_user.php", {c.body, c.status, 0, 1});
    openNicknamePopup();
    submitNickname("太郎");
    ASSERT_TRUE(waitForReply());
    harness->frames(1);
    EXPECT_EQ(status(), text("loadingtext", c.statusText));
    // A failed registration must leave neither number nor name behind, or the next start could
    // take the player for a registered one.
    EXPECT_EQ(Util::getUserNo(), 0);
    EXPECT_EQ(Util::getUserName(), "");
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(popupError(), text("loadingtext", c.errorText));
    auto* box = dynamic_cast<EditBox*>(find("4/9"));
    ASSERT_NE(box, nullptr);
    // The reopened popup carries the name over, which lets the second press below send it without
    // typing it again.
    EXPECT_EQ(box->getText(), "太郎");

    // The script is used up: the second press registers.
    Node* menu = find("4/13");
    ASSERT_NE(menu, nullptr);
    harness->tap(menu->getChildren().front());
    ASSERT_TRUE(waitFor([] { return Util::getUserNo() > 0; }));
    EXPECT_EQ(Util::getUserName(), "太郎");
    EXPECT_TRUE(waitForScene<TitleScene>());
}

// The serverError body "12" would be a valid number, so that case shows the HTTP status decides
// first. "12a" must fail as a whole and not be read as 12. "-5" is an ordinary failure, and only
// -999 means maintenance.
INSTANTIATE_TEST_SUITE_P(Replies, RegistrationFailureTest,
                         ::testing::Values(ReplyCase{"zero", "0", 200, 13, 15},
                                           ReplyCase{"negative", "-5", 200, 13, 15},
                                           ReplyCase{"trailingLetter", "12a", 200, 13, 15},
                                           ReplyCase{"empty", "", 200, 13, 15},
                                           ReplyCase{"serverError", "12", 500, 13, 13},
                                           ReplyCase{"maintenance", "-999", 200, 14, 14}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoadingSceneTest, DigitsWithTrailingBlanksRegisterThatNumber) {
    // Blanks after the digits are tolerated, unlike the trailing letter in the failure cases, so
    // this body reads as 12.
    server->setScript("api/create_user.php", {"12 \t", 200, 0, 1});
    openNicknamePopup();
    submitNickname("太郎");
    ASSERT_TRUE(waitFor([] { return Util::getUserNo() != 0; }));
    EXPECT_EQ(Util::getUserNo(), 12);
}

TEST_F(LoadingSceneTest, MaintenanceOfTheWholeServerShowsItsText) {
    server->setMaintenance(true);
    openNicknamePopup();
    submitNickname("太郎");
    ASSERT_TRUE(waitForReply());
    harness->frames(1);
    EXPECT_EQ(status(), text("loadingtext", LoadingScene::kTextMaintenance));
    EXPECT_TRUE(popupOpen());
}

TEST_F(LoadingSceneTest, NoDeviceIdentifierSendsNothing) {
    java->setResult("getUUID", std::string());
    openNicknamePopup();
    submitNickname("太郎");
    // Time for a stray request to show up. The zero count then proves that the press stopped
    // before the network, and the popup stays open for another try.
    harness->advance(0.2f);
    EXPECT_EQ(status(), text("loadingtext", LoadingScene::kTextNoDeviceId));
    EXPECT_EQ(requestCount("api/create_user.php"), 0u);
    EXPECT_TRUE(popupOpen());
}

TEST_F(LoadingSceneTest, ReadsOnlyAPositiveNumberAsAUserNumber) {
    int uno = 0;
    EXPECT_EQ(LoadingScene::readRegistrationReply("7", &uno), LoadingScene::Registration::Registered);
    EXPECT_EQ(uno, 7);
    // Besides zero and negatives, the list holds a number past the int range, a blank followed by
    // more characters, and a leading newline, which strtol would skip but this reader refuses.
    for (const char* body : {"-1", "-2147483648", "0", "--3", "99999999999", "1 2x", "\n5"})
        EXPECT_EQ(LoadingScene::readRegistrationReply(body, &uno), LoadingScene::Registration::Failed) << body;
    EXPECT_EQ(LoadingScene::readRegistrationReply("-999", &uno), LoadingScene::Registration::Maintenance);
}

TEST_F(LoadingSceneTest, AReplyToAReplacedSceneIsDroppedAndOneRowIsKept) {
    // The 300 delays the answer long enough for the scene to be replaced while the request is
    // still under way.
    server->setScript("api/create_user.php", {"31", 200, 300, 1});
    openNicknamePopup();
    submitNickname("太郎");
    // Background and foreground: a new loading scene replaces this one before the reply.
    harness->run(LoadingScene::createScene());
    harness->frames(2);
    ASSERT_TRUE(waitForReply());
    harness->frames(2);
    // The first scene's number, 31, must not be stored, because the scene that asked for it is
    // gone. The new scene still offers the nickname.
    EXPECT_EQ(Util::getUserNo(), 0);
    ASSERT_TRUE(popupOpen());

    submitNickname("花子");
    ASSERT_TRUE(waitFor([] { return Util::isRegistered(); }));
    EXPECT_EQ(Util::getUserName(), "花子");
    // Leaves room for a late write from the first reply, which would put the old name back. The
    // count below allows one request for each press.
    harness->advance(0.5f);
    EXPECT_EQ(Util::getUserName(), "花子");
    EXPECT_EQ(requestCount("api/create_user.php"), 2u);
}

TEST_F(LoadingSceneTest, AHalfWrittenRowAsksForTheNicknameAgain) {
    Util::initApp();
    // Consent counts as given, so the popup opens at once and not after the 2 s wait.
    Util::setSendData(true);
    Util::initUserStatus(9, "device-0001", "途中");  // killed before the starting status
    runLoading();
    ASSERT_TRUE(popupOpen());
    submitNickname("太郎");
    // The half-written row already holds user number 9, so waiting for a nonzero number would end
    // before the new registration had run.
    ASSERT_TRUE(waitFor([] { return Util::isRegistered(); }));
    EXPECT_EQ(Util::getUserName(), "太郎");
    EXPECT_EQ(Util::getMoney(), 30000);
    EXPECT_EQ(Util::getLevel(), 5);
}

TEST_F(LoadingSceneTest, AnUnusableSaveStopsWithAClearMessage) {
    std::filesystem::create_directory(harness->writableDir() + "app.db");  // cannot be a database
    runLoading();
    // Runs past the 2 s at which the consent would appear, so its absence below is a real result
    // and not just an early look.
    harness->advance(2.5f);
    EXPECT_EQ(status(), text("loadingtext", LoadingScene::kTextSaveUnusable));
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(find("3"), nullptr);
    EXPECT_EQ(requestCount("api/create_user.php"), 0u);
}

TEST_F(LoadingSceneTest, LongTextsWrapInsideThePopupAndTheScreen) {
    server->setScript("api/create_user.php", {"12", 500, 0, 1});
    openNicknamePopup();
    // This name is refused by the rule before anything is sent, so the scripted 500 is still
    // unused and meets the next submission.
    submitNickname("一二三四五六七八九十一");  // text 5, the longest rule text
    Node* panel = find("4");
    auto* error = dynamic_cast<Label*>(find("4/10"));
    ASSERT_TRUE(panel && error);
    EXPECT_LE(error->getContentSize().width, panel->getContentSize().width);
    EXPECT_LT(error->getFontSize(), 14);  // shrunk to fit

    submitNickname("太郎");
    ASSERT_TRUE(waitForReply());
    harness->frames(1);
    auto* statusLabel = dynamic_cast<Label*>(find(std::to_string(LoadingScene::kStatusTag)));
    ASSERT_NE(statusLabel, nullptr);
    EXPECT_EQ(statusLabel->getString(), text("loadingtext", LoadingScene::kTextFailed));
    EXPECT_LE(statusLabel->getContentSize().width, Director::getInstance()->getVisibleSize().width);
    // Submitting an accepted name closes the popup and the failure opens another, so the earlier
    // label pointer is stale and the label is looked up again.
    error = dynamic_cast<Label*>(find("4/10"));
    ASSERT_NE(error, nullptr);
    EXPECT_LE(error->getContentSize().width, find("4")->getContentSize().width);
    Node* box = find("4/9");
    ASSERT_NE(box, nullptr);
    // Its bottom stays above the edit box.
    EXPECT_GE(error->getPositionY() - error->getContentSize().height / 2,
              box->getPositionY() + box->getContentSize().height / 2);
}
