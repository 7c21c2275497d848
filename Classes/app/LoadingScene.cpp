/*
 * Takes the player from launch to the title along one road with optional stops: consent, nickname,
 * registration, then the timed sheet loading. init picks the entry point from the saved state, and
 * each stop starts the next one itself, through a button callback, the end of a slide or the
 * server's reply. A failed registration loops back to the nickname popup. The stops share no
 * pointers: they find the status label, popup and gauge again by tag, so tags must stay unique
 * among the children of one parent. Only the loading step counter and the texts are kept as
 * members.
 */
#include "app/LoadingScene.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/TitleScene.h"
#include "app/VersionLabel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "platform/AppPlatform.h"
#include "state/NameRules.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/TextFit.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kStatusFontSize = 20;
constexpr int kStatusOutline = 4;
constexpr float kStatusBelowMiddle = 10;
constexpr float kConsentWidthFactor = 1.3f;
constexpr float kConsentHeightFactor = 1.5f;
constexpr float kConsentFontSize = 14;
constexpr float kConsentSideMargin = 20;
constexpr float kConsentBottomMargin = 5;
constexpr float kPromptFontSize = 16;
constexpr float kPromptTopMargin = 10;
constexpr float kErrorFontSize = 14;
constexpr float kErrorSideMargin = 20;  // the error text wraps this much inside the panel
constexpr float kErrorMinFontSize = 6;  // two lines fit between the prompt and the box
constexpr float kStatusSideMargin = 10;  // the status text wraps this much inside the screen
constexpr float kStatusBoxHeight = 90;   // three lines of the status text
constexpr float kGlyphCheckFontSize = 20;
constexpr Size kEditBoxSize{210, 30};
constexpr float kEditBoxFontSize = 20;
constexpr float kGaugeGap = 5;
constexpr float kGaugeInset = 3;
// Prefix of the loading timers' keys; the step number is appended, giving loadData1 up to
// loadData7.
const std::string kLoadStepKey = "loadData";
constexpr const char* kOptinKey = "showOptin";
constexpr const char* kMaintenanceBody = "-999";
constexpr const char* kPlatformName = "Android";

// Sheets added by each loading step (1 to 6).
const std::vector<std::string> kStepSheets[LoadingScene::kLoadingSteps] = {
    {"parts1.plist", "parts2.plist"},
    {"items1.plist", "kyaba_parts1.plist"},
    {"blackjack1.plist", "ending1.plist", "parts3.plist"},
    {"parts4.plist"},
    {"parts5.plist"},
    {"visitor1.plist"},
};

// Every character of the name, blanks aside, has a glyph in the game's font.
bool isDrawable(const std::string& name) {
    // The label is never shown; it is built only to ask which letters the font could supply. The
    // check relies on getOneChara splitting the name so that position i is also letter i of the
    // label. Blanks are passed over because they may have no letter. An empty name gives true.
    Label* label = Label::createWithTTF(name, Fonts::kGame, kGlyphCheckFontSize);
    if (!label) return true;  // no font to ask: the server's rules decide
    const std::vector<std::string> characters = Util::getOneChara(name);
    for (size_t i = 0; i < characters.size(); ++i) {
        if (!NameRules::isBlank(characters[i]) && !label->getLetter(int(i))) return false;
    }
    return true;
}

Label* systemLabel(const std::string& text, const char* font, float size, const Color4B& color) {
    Label* label = Label::createWithSystemFont(text, font, size);
    if (label) label->setTextColor(color);
    return label;
}

// A one-item menu at the panel's origin, its item centred at (x, item height).
Menu* bottomButton(Node* panel, const std::string& picture, const MenuItem::Callback& callback, int tag) {
    // The position comes from the panel's content size at this moment, so the panel must have its
    // final size before the call. Null means that the item or the menu could not be made, and then
    // nothing has been added to the panel.
    MenuItemSprite* item = TintedButton::create(picture, callback);
    if (!item) return nullptr;
    item->setPosition(panel->getContentSize().width / 2, item->getContentSize().height);
    Menu* menu = Menu::create(item);
    if (!menu) return nullptr;
    menu->setPosition(0, 0);
    panel->addChild(menu, 1, tag);
    return menu;
}

uint32_t keyPart(const char* name) {
    const std::string text = Settings::getInstance().getString(name);
    char* end = nullptr;
    // Base 0 lets the setting be written in decimal, hexadecimal or octal: "0x10" gives 16 and
    // "010" gives 8. The end pointer must reach the end of the text, so "12z" is refused, and a
    // number too long for 64 bits comes back as the largest value and fails the range test. Only
    // the setting's name is logged, not its value.
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (text.empty() || end == text.c_str() || *end != '\0' || value > UINT32_MAX) {
        log("texture key part %s is not a 32-bit number", name);
        return 0;
    }
    return uint32_t(value);
}

}  // namespace

Scene* LoadingScene::createScene() { return Scene::createWithChild(create()); }

LoadingScene* LoadingScene::create() { return createAndInit<LoadingScene>(); }

void LoadingScene::applyTextureKey() {
    TextureCache::getInstance()->setDecryptionKey(keyPart("textureKey0"), keyPart("textureKey1"),
                                                  keyPart("textureKey2"), keyPart("textureKey3"));
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    loadingStep_ = 0;
    // Runs before the texts are fetched and before the save state is asked about further down.
    Util::initApp();
    texts_ = Util::getText("loadingtext");

    const Size visible = Director::getInstance()->getVisibleSize();
    if (Sprite* picture = Sprite::create("title.png")) {
        picture->setPosition(visible.width / 2, visible.height / 2);
        addChild(picture, 0);
    }

    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (Label* version = VersionLabel::create()) addChild(version, 0, kVersionTag);

    // The label is created with its text and then fitted, so a long translation is wrapped or
    // shrunk into the status box. Its centre lies a quarter of the screen above the bottom, less
    // 10: with a visible height of 480 that is 240 - 120 - 10 = 110.
    Label* status = Label::createWithTTF(texts_.get(kTextChecking), Fonts::kGame, kStatusFontSize, Size(),
                                         TextHAlignment::CENTER);
    if (status) {
        status->setTextColor({255, 255, 255, 255});
        status->enableOutline({0, 0, 0, 255}, kStatusOutline);
        TextFit::setText(status, texts_.get(kTextChecking), statusBox(), kStatusFontSize);
        status->setPosition(visible.width / 2, visible.height / 2 - visible.height / 4 - kStatusBelowMiddle);
        addChild(status, 3, kStatusTag);
    }

    // The key is handed over before the first sheet is requested, and the sheets of the later
    // loading steps rely on it as well.
    applyTextureKey();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pre_parts.plist");
    log("do data check");

    if (!Util::isSaveUsable()) {  // nothing could be kept: the road stops here
        setStatus(kTextSaveUnusable);
        // Still a success: the scene has to be built and run for the player to see the message. No
        // timer or popup has been started, so it stays on this text.
        return true;
    }
    // Consent is asked first, and registration matters only once it is given. A player with both
    // goes straight to loading, one with consent alone gets the nickname popup, and one without
    // consent gets the panel, whose button makes the same choice afterwards.
    if (Util::isSendData()) {
        if (Util::isRegistered()) {
            startLoadingData();
        } else {
            inputNickname();
        }
    } else {
        showOptin();
    }
    return true;
}

// The room that each status text is fitted into: a visible width of 320 gives 300 x 90.
Size LoadingScene::statusBox() {
    return {Director::getInstance()->getVisibleSize().width - 2 * kStatusSideMargin, kStatusBoxHeight};
}

void LoadingScene::setStatus(int textKey) {
    if (auto* status = dynamic_cast<Label*>(getChildByTag(kStatusTag)))
        TextFit::setText(status, texts_.get(textKey), statusBox(), kStatusFontSize);
}

void LoadingScene::showOptin() {
    scheduleOnce(
        [this](float) {
            ModalLayer* modal = ModalLayer::create();
            if (!modal) return;
            // The modal layer is added before the panel is made because onOptinAgreed looks it up
            // by tag and does nothing without it.
            addChild(modal, 5, kOptinModalTag);
            const Size visible = Director::getInstance()->getVisibleSize();

            NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("pre_popup.png");
            if (!panel) {
                log("consent popup picture missing");
                onOptinAgreed();
                return;
            }
            const Size own = panel->getOriginalSize();
            panel->setContentSize({own.width * kConsentWidthFactor, own.height * kConsentHeightFactor});
            panel->setAnchorPoint({0.5f, 0.5f});
            const Size p = panel->getContentSize();
            // Starts wholly above the screen and slides to the middle. With a visible height of
            // 480 and a panel 300 high the centre starts at 780, which puts the lower edge at 630.
            panel->setPosition(visible.width / 2, visible.height + p.height);
            modal->addChild(panel, 1, kPopupTag);
            panel->runAction(EaseBackInOut::create(MoveTo::create(kSlideSeconds, {visible.width / 2, visible.height / 2})));

            if (Label* message = Label::createWithTTF(texts_.get(kTextConsent), Fonts::kGame, kConsentFontSize)) {
                message->setTextColor({0, 0, 0, 255});
                // Measured before the text is wrapped, so this must stay ahead of the fitting.
                // Half of this height is taken off the text box and the box's centre is raised by
                // the same amount, which keeps the text clear of the button at the bottom.
                const float h = message->getContentSize().height;
                const Size box{p.width - kConsentSideMargin, p.height - h / 2 - kConsentBottomMargin};
                // Wrapped, shrunk if it must be, then centred in its box.
                TextFit::setText(message, texts_.get(kTextConsent), box, kConsentFontSize);
                message->setDimensions(box.width, box.height);
                message->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
                message->setPosition(p.width / 2, p.height / 2 + h / 2);
                panel->addChild(message, 1);
            }
            bottomButton(panel, "button14.png", [this](Ref*) { onOptinAgreed(); }, kOptinButtonTag);
        },
        kOptinDelaySeconds, kOptinKey);
}

void LoadingScene::onOptinAgreed() {
    auto* modal = dynamic_cast<ModalLayer*>(getChildByTag(kOptinModalTag));
    if (!modal) return;
    // Stored as soon as the button is pressed, not after the slide: if the app ends during the
    // animation, the next launch does not ask again.
    Util::setSendData(true);
    auto afterSlide = [this] {
        // Looked up again instead of using the pointer found above. Two presses during the slide
        // queue this step twice, and the first run has already removed the layer by the time a
        // second one could come.
        Node* layer = getChildByTag(kOptinModalTag);
        if (!layer) return;  // a second press: the road is taken once
        layer->removeFromParentAndCleanup(true);
        if (Util::isRegistered()) {
            startLoadingData();
        } else {
            inputNickname();
            Util::setPushNotification(true);
        }
    };
    Node* panel = modal->getChildByTag(kPopupTag);
    if (!panel) {
        afterSlide();
        return;
    }
    // High enough to take the panel fully out over the top edge, the way it came in.
    const float outY = modal->getContentSize().height + panel->getContentSize().height;
    panel->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kSlideSeconds, {panel->getPositionX(), outY})),
        CallFunc::create(afterSlide)));
}

void LoadingScene::inputNickname() {
    // Sees only the nickname popup: the consent panel has the same tag but is a child of the modal
    // layer, not of this one.
    if (getChildByTag(kPopupTag)) return;  // already open
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* panel = Sprite::createWithSpriteFrameName("pre_popup.png");
    if (!panel) {
        log("nickname popup picture missing");
        // A plain node takes the picture's place so that the prompt, box and button still have an
        // area to be laid out in. A visible size of 320 x 480 gives 256 x 160.
        panel = Node::create();
        panel->setContentSize({visible.width * 0.8f, visible.height / 3});
        panel->setAnchorPoint({0.5f, 0.5f});
    }
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel, 4, kPopupTag);
    const Size p = panel->getContentSize();

    Label* prompt = systemLabel(texts_.get(kTextPrompt), Fonts::kSystemLight, kPromptFontSize, {0, 0, 0, 255});
    float promptY = p.height;
    float promptH = 0;
    if (prompt) {
        promptH = prompt->getContentSize().height;
        promptY = p.height - promptH - kPromptTopMargin;
        prompt->setPosition(p.width / 2, promptY);
        panel->addChild(prompt, 1);
    }
    Label* error = systemLabel("", Fonts::kSystemBold, kErrorFontSize, {255, 0, 0, 255});
    if (error) {
        // Centred in the space between the prompt and the edit box, which it fits into.
        const float boxTop = p.height / 2 + kEditBoxSize.height / 2;
        error->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        // Halfway between the prompt's lower edge and the box's upper edge. In a panel 200 high
        // with a prompt 20 high, the prompt is centred at 170 and ends at 160, the box starts at
        // 115, and the error is centred at 137.5.
        error->setPosition(p.width / 2, (promptY - promptH / 2 + boxTop) / 2);
        panel->addChild(error, 3, kErrorTag);
    }

    EditBox* box = EditBox::create(kEditBoxSize, NineSliceSprite::createWithSpriteFrameName("nyuryoku.png"));
    if (box) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(p.width / 2, p.height / 2);
        box->setPlaceholder(texts_.get(kTextPlaceholder));
        box->setPlaceholderFontSize(kEditBoxFontSize);
        box->setFontSize(kEditBoxFontSize);
        box->setFontColor(Color4B{0, 0, 0, 255});
        // Limits typing only. The rules for a valid name are applied to the trimmed text in
        // checkInput.
        box->setMaxLength(kNicknameBoxMaxCharacters);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setInputMode(EditBox::InputMode::SingleLine);
        panel->addChild(box, 2, kEditBoxTag);
    }

    bottomButton(panel, "pre_button_ok.png",
                 [this](Ref*) {
                     if (Util::isSE()) Audio::getInstance()->playEffect("infl.mp3");
                     checkInput();
                 },
                 kOkButtonTag);
}

int LoadingScene::nicknameError(const std::string& name) {
    // The name rules come first, so the font is asked only about a name that has passed them. A
    // name with a character the font lacks is reported with the same text as a forbidden one.
    switch (NameRules::check(name)) {
        case NameRules::Problem::TooLong: return kTextTooLong;
        case NameRules::Problem::Empty: return kTextEmpty;
        case NameRules::Problem::Forbidden: return kTextForbidden;
        case NameRules::Problem::None: break;
    }
    return isDrawable(name) ? 0 : kTextForbidden;
}

void LoadingScene::showError(int textKey) {
    Node* panel = getChildByTag(kPopupTag);
    auto* error = panel ? dynamic_cast<Label*>(panel->getChildByTag(kErrorTag)) : nullptr;
    if (!error) return;
    // Recovers the free height from the label's own position: it sits in the middle of the gap, so
    // twice its distance to the box is the whole gap. With the centre at 137.5 and the box top at
    // 115 that is 45. A change to the label's placing in inputNickname has to be matched here.
    const float boxTop = panel->getContentSize().height / 2 + kEditBoxSize.height / 2;
    const Size space{panel->getContentSize().width - kErrorSideMargin,
                     2 * (error->getPositionY() - boxTop)};
    TextFit::setText(error, textKey ? texts_.get(textKey) : std::string(), space, kErrorFontSize,
                     kErrorMinFontSize);
}

void LoadingScene::checkInput() {
    Node* panel = getChildByTag(kPopupTag);
    if (!panel) return;
    auto* error = dynamic_cast<Label*>(panel->getChildByTag(kErrorTag));
    auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(kEditBoxTag));
    if (!error || !box) return;
    // Removes the message of an earlier attempt before the new text is judged.
    showError(0);

    // The trimmed copy is both checked and sent, so the server gets exactly the name that passed.
    // Being a copy, it also outlives the edit box, which goes away with the panel.
    const std::string name = Util::trim(box->getText());
    if (const int problem = nicknameError(name)) {
        showError(problem);
        return;
    }
    // Must come before registUser, which can fail at once and reopen the popup: inputNickname
    // returns early while a child with the popup tag exists.
    panel->removeFromParentAndCleanup(true);
    registUser(name);
}

void LoadingScene::registUser(const std::string& name) {
    const std::string uuid = AppPlatform::getUUID();
    KeyValueStore* store = KeyValueStore::getInstance();
    // Saved before the request goes out because the reply handler reads the identifier back from
    // the store when it creates the player.
    store->setStringForKey("uuid", uuid);
    store->flush();
    setStatus(kTextRegistering);
    // Without an identifier no request is sent; the popup returns with the name filled in.
    if (uuid.empty()) {
        setStatus(kTextNoDeviceId);
        offerRetry(name, kTextNoDeviceId);
        return;
    }
    FormBody body;
    body.add("uuid", uuid).add("name", name).add("o", kPlatformName);
    // The reply belongs to this scene: once it is gone (a foreground hand-over builds a new
    // one, which asks again) the reply is dropped, so one registration is kept.
    ServerRequest::post(
        ServerRequest::gameApiServer() + "api/create_user.php", body, "send id",
        [this, name](HttpResponse* response) { onRegistrationReply(response, name); }, true, this);
    setStatus(kTextSent);
}

LoadingScene::Registration LoadingScene::readRegistrationReply(const std::string& body, int* uno) {
    // Compared as a whole and ahead of the number test, since -999 would otherwise count as a
    // plain failure for not being positive.
    if (body == kMaintenanceBody) return Registration::Maintenance;
    // Lets through only digits, minus signs, spaces and tabs, so an error page or a line break
    // means failure. An empty body passes this test but reads as 0 and fails below. "42" gives
    // user number 42, while a number beyond the int range is refused, not cut down. The output is
    // written only on success.
    if (body.find_first_not_of("-0123456789 \t") != std::string::npos) return Registration::Failed;
    const long long value = std::strtoll(body.c_str(), nullptr, 10);
    // Only a positive number is a user number.
    if (value <= 0 || value > INT_MAX) return Registration::Failed;
    if (uno) *uno = int(value);
    return Registration::Registered;
}

void LoadingScene::onRegistrationReply(HttpResponse* response, const std::string& name) {
    if (!response || !response->isSucceed()) {
        if (response) log("registration failed: %s", response->getErrorBuffer().c_str());
        setStatus(kTextFailed);
        offerRetry(name, kTextFailed);
        return;
    }
    const std::string body = response->getResponseDataString();
    // Handled apart from the other failures so that the player is told about maintenance and not
    // about a failed registration.
    if (body == kMaintenanceBody) {
        setStatus(kTextMaintenance);
        offerRetry(name, kTextMaintenance);
        return;
    }
    logDebug("ret message => >>%s<<", body.c_str());
    int uno = 0;
    if (readRegistrationReply(body, &uno) != Registration::Registered) {
        setStatus(kTextFailed);
        offerRetry(name, kTextRetry);
        return;
    }
    if (Util::isRegistered()) {  // a second reply: the first one is the player
        log("registration reply after registering: ignored");
        return;
    }
    // The row and its starting status are one group: a kill leaves both or neither.
    KeyValueStore* store = KeyValueStore::getInstance();
    const bool saved = Util::transaction([&] {
        Util::initUserStatus(uno, store->getStringForKey("uuid", ""), name);
        Util::setLevel(kStartLevel);
        Util::setMoney(kStartMoney);
        Util::setSyakin(kStartDebt);
        Util::setGoldWing(kStartGoldWings);
        store->setIntegerForKey("last_lime_check_day", Util::getDateInteger(0));
        store->flush();
    });
    // Loading does not start without a stored player, and the nickname is not offered again,
    // because a new attempt would need the same save.
    if (!saved) {
        setStatus(kTextSaveUnusable);
        return;
    }
    startLoadingData();
}

void LoadingScene::offerRetry(const std::string& name, int reasonKey) {
    // Does nothing when the popup is already open; the lines below then just refresh its name and
    // reason.
    inputNickname();
    Node* panel = getChildByTag(kPopupTag);
    if (!panel) return;
    if (auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(kEditBoxTag))) box->setText(name);
    showError(reasonKey);
}

void LoadingScene::startLoadingData() {
    // Set before the gauge is placed, because the gauge hangs below the label and its position
    // depends on the height of the new text. With the label centred at 110 and 24 high, and a
    // frame 16 high, the frame's centre is at 110 - 12 - 8 - 5 = 85.
    setStatus(kTextLoading);
    Node* status = getChildByTag(kStatusTag);
    Sprite* frame = Sprite::createWithSpriteFrameName("gauge_frame.png");
    if (frame && status) {
        const float labelH = status->getContentSize().height;
        const float frameH = frame->getContentSize().height;
        frame->setPosition(status->getPositionX(), status->getPositionY() - labelH / 2 - frameH / 2 - kGaugeGap);
        addChild(frame, 1, kGaugeFrameTag);
        if (NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName("gauge.png")) {
            bar->setAnchorPoint({0.5f, 0.5f});
            bar->setPosition(bar->getContentSize().width / 2 + kGaugeInset, frameH / 2);
            frame->addChild(bar, 1, kGaugeBarTag);
        }
    }
    log("start to load data");
    scheduleOnce([this](float dt) { loadData(dt); }, kFirstStepDelaySeconds, kLoadStepKey + std::to_string(1));
}

void LoadingScene::loadData(float) {
    // Counted up first, so the step number runs from 1 and the sheet table is read at one less.
    // Steps 1 to 6 load sheets; a seventh run loads nothing and opens the title, which leaves the
    // full gauge on screen for one more delay. The timers alone add up to 0.25 + 6 x 0.2 = 1.45
    // seconds.
    ++loadingStep_;
    if (loadingStep_ <= kLoadingSteps) {
        for (const std::string& sheet : kStepSheets[loadingStep_ - 1])
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }

    Node* frame = getChildByTag(kGaugeFrameTag);
    Node* bar = frame ? frame->getChildByTag(kGaugeBarTag) : nullptr;
    if (!frame || !bar) return;
    // The inside of the frame, less the inset at both ends. A frame 246 wide leaves 240, so the
    // bar is 40 long after step 1, 120 after step 3 and the full 240 from step 6 on.
    float length = frame->getContentSize().width - 2 * kGaugeInset;
    if (loadingStep_ < kLoadingSteps) {
        length = length * float(loadingStep_) / float(kLoadingSteps);
        logDebug("length => %f", length);
    }
    if (length < 1) length = 1;
    bar->setContentSize({length, bar->getContentSize().height});
    // The bar is anchored at its centre, so it has to move as it grows to keep its left end at the
    // inset: 40 long puts it at 23, 240 long at 123.
    bar->setPositionX(length / 2 + kGaugeInset);

    if (loadingStep_ > kLoadingSteps) {
        openTitle();
        return;
    }
    // Each step has its own timer key, so a timer never re-arms itself.
    scheduleOnce([this](float dt) { loadData(dt); }, kStepDelaySeconds,
                 kLoadStepKey + std::to_string(loadingStep_ + 1));
}

void LoadingScene::loadDataAll() {
    log("plist load start");
    for (const std::string& sheet : kStepSheets[0])
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    log("plist loaded all");
    openTitle();
}

void LoadingScene::openTitle() {
    Util::setBackgroundMusic("");
    // If the title cannot be built, this scene stays in place.
    if (Scene* title = TitleScene::createScene()) Director::getInstance()->replaceScene(title);
}

std::vector<std::string> LoadingScene::getDirContents(const std::string& path) {
    std::vector<std::string> names;
    const std::string dir = FileUtils::getInstance()->fullPathForFilename(path);
    std::error_code error;
    // The error-code forms are used here and in the loop, so a folder that cannot be read ends the
    // listing without an exception. Names read before a failure are kept.
    std::filesystem::directory_iterator entry(dir, error);
    if (dir.empty() || error) {
        log("can not open dir：%s", (dir.empty() ? path : dir).c_str());
        return names;
    }
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) log("file：%s", name.c_str());
    return names;
}
