/*
 * Builds a column of three rows over a half-transparent background, and the settings and support
 * popups that the first two rows open. Both popups hang on the background node under the same
 * tags, so later calls find the open one by walking background, blocker and panel by tag instead
 * of holding pointers. A nickname passes from the edit box through checkInput, registUser and
 * onNameReply, and is stored only after the server has accepted it. The switches act on the tap,
 * without the OK button. init saves the current SceneId before it sets its own, and the return
 * button puts the saved one back before the scene is popped.
 */
#include "story/OtherScene.h"

#include "app/LoadingScene.h"
#include "economy/ScreenParts.h"
#include "economy/SlidePopup.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/label/Label.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// Keys into the "othertext" table. Some share their names with LoadingScene constants, which are a
// separate set; checkInput uses both side by side.
constexpr int kTextTitle = 1;
constexpr int kTextSettingsRow = 2;
constexpr int kTextSupportRow = 4;
constexpr int kTextSupportMessage = 5;
constexpr int kTextMailButton = 6;
constexpr int kTextMailBody = 7;
constexpr int kTextSupportPage = 8;
constexpr int kTextHint = 9;
constexpr int kTextCaption = 10;
constexpr int kTextPlayerId = 11;
constexpr int kTextSoundCaption = 12;
constexpr int kTextPushCaption = 13;
constexpr int kTextTooLong = 14;
constexpr int kTextEmpty = 15;
constexpr int kTextForbidden = 16;
constexpr int kTextChanged = 17;
constexpr int kTextFailed = 19;
constexpr int kTextMaintenance = 20;
constexpr int kTextCreditsRow = 21;
// Reply bodies are compared as whole strings, so "1" followed by a line break would not count as
// accepted.
constexpr const char* kAcceptedBody = "1";
constexpr const char* kMaintenanceBody = "-999";
constexpr uint8_t kBackgroundOpacity = 120;
constexpr float kTitleFont = 18;
constexpr float kRowFont = 16;
constexpr float kRowGap = 10;
constexpr float kReturnInset = 10;
constexpr float kSupportWidthScale = 1.7f;
constexpr float kSupportHeightScale = 1.5f;
constexpr float kSupportMessageTop = 30;
constexpr float kSupportMenuLift = 1.7f;  // times the mail button's height
constexpr float kSettingsScale = 1.8f;
constexpr Size kNameBoxSize{210, 30};
constexpr float kNameFont = 20;
constexpr float kCaptionFont = 16;
constexpr float kSmallFont = 14;
constexpr float kCaptionTop = 20;
constexpr float kSwitchLift = 20;
constexpr const char* kSwitchOn = "setteion.png";
constexpr const char* kSwitchOff = "setteioff.png";

// Gives null when the label cannot be made; callers test for that before they place it.
Label* systemLabel(const std::string& text, const char* font, float size, const Color4B& color) {
    Label* label = Label::createWithSystemFont(text, font, size);
    if (label) label->setTextColor(color);
    return label;
}

// A column of nodes, each centred under the one above it, gap apart.
struct Column {
    float y;       // centre of the node above
    float height;  // its height

    // Centre y for a node of that height, which becomes the node above.
    float next(float ownHeight, float gap) {
        // Half of each height plus the gap separates the two centres: from a node at 100 that is
        // 20 high, a node 30 high with gap 5 lands at 100 - 10 - 15 - 5 = 70. Callers ask for a
        // place only once their node exists, so a node that could not be made leaves no hole in
        // the column.
        y = y - height / 2 - ownHeight / 2 - gap;
        height = ownHeight;
        return y;
    }
};

// Page names are appended straight to this value, so the setting has to end with its own slash.
std::string helpSite() {
    return Settings::getInstance().getString("supportSite");
}

std::string supportMailAddress() {
    return Settings::getInstance().getString("supportMail");
}

}  // namespace

Scene* OtherScene::createScene() {
    return Scene::createWithChild(create());
}

OtherScene* OtherScene::create() {
    return createAndInit<OtherScene>();
}

// Everything visible is added to the background node, which the popup methods look up again
// through kBackgroundTag. The SceneId must be read before it is overwritten, or the return button
// would restore this menu's own id.
bool OtherScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("othertext");
    Node* bg = ScreenParts::addBackground(this, "itembg.png", kBackgroundTag);
    bg->setOpacity(kBackgroundOpacity);
    previousSceneId_ = Util::getCurrentScene();
    Util::setCurrentScene(SceneId::kBuy);
    const Size visible = Director::getInstance()->getVisibleSize();

    Node* bar = BarParts::frameOrEmpty("titlebar.png");
    // The bar is a child of the background, so its place in the visible area is converted to the
    // background's coordinates first.
    bar->setPosition(bg->convertToNodeSpace(Vec2(visible.width / 2, visible.height - bar->getContentSize().height)));
    bg->addChild(bar);
    if (Label* title = BarParts::create(texts.get(kTextTitle), kTitleFont, BarParts::kBlack)) {
        title->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        bar->addChild(title);
    }

    std::vector<MenuItem*> rows;
    const std::pair<int, const char*> rowTexts[] = {
        {kTextSettingsRow, kSettingsRowName}, {kTextSupportRow, kSupportRowName}, {kTextCreditsRow, kCreditsRowName}};
    for (const auto& [key, name] : rowTexts) {
        MenuItemSprite* row = createMenuItem(texts.get(key));
        row->setName(name);
        rows.push_back(row);
    }
    // The indexes follow the order of rowTexts. Reordering that list without these three blocks
    // would give a row the action of another.
    rows[0]->setCallback([this](Ref*) {
        BarParts::playPressSound();
        showSettingLayer();
    });
    rows[1]->setCallback([this](Ref*) {
        BarParts::playPressSound();
        showSupportLayer();
    });
    rows[2]->setCallback([](Ref*) {
        BarParts::playPressSound();
        AppPlatform::openURL(helpSite() + "credit2.html");
    });
    Menu* menu = Menu::createWithArray(rows);
    menu->alignItemsVerticallyWithPadding(kRowGap);
    menu->setPosition(visible.width / 2, visible.height / 2);
    bg->addChild(menu);

    if (MenuItemSprite* back = TintedButton::create("button_return.png", nullptr)) {
        back->setName(kReturnButtonName);
        // The button is made without a callback because the callback has to capture the finished
        // button, which pressBack needs. The saved id is read from this object, so that happens
        // before popScene gives the scene up.
        back->setCallback([this, back](Ref*) {
            ScreenParts::pressBack(this, back, [this] {
                Util::setCurrentScene(previousSceneId_);
                Director::getInstance()->popScene();
            });
        });
        Menu* backMenu = Menu::create(back);
        backMenu->setPosition(back->getContentSize().width / 2 + kReturnInset, bar->getPositionY());
        bg->addChild(backMenu);
    }
    return true;
}

MenuItemSprite* OtherScene::createMenuItem(const std::string& text) {
    // A node can have only one parent, so the normal and the pressed look each get their own bar
    // and their own label. Only the second is tinted.
    Node* images[2];
    for (Node*& image : images) {
        image = BarParts::frameOrEmpty("baitobar.png");
        if (Label* label = BarParts::create(text, kRowFont, BarParts::kBlack)) {
            label->setAlignment(TextHAlignment::CENTER);
            label->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
            image->addChild(label);
        }
    }
    images[1]->setColor(TintedButton::kPressedTint);
    return MenuItemSprite::create(images[0], images[1], nullptr);
}

// Unlike the settings popup, this one appears in place without a slide. Nothing has been added if
// the method stops at one of the two early returns.
void OtherScene::showSupportLayer() {
    Node* bg = getChildByTag(kBackgroundTag);
    if (!bg) return;
    ModalLayer* blocker = PopupPanel::addDimmer(bg, kPopupZ, kPopupTag);
    if (!blocker) return;
    // The blocker darkens nothing here, but it is still needed as the parent of the panel and as
    // the node that closeSupport removes.
    blocker->setBackgroundOpacity(0);
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = BarParts::frameOrEmpty("popup.png");
    // The frame's own size is read before the resize, because the factors apply to it: a 200 x 200
    // frame becomes 340 x 300. The positions further down use the enlarged size.
    const Size frame = panel->getContentSize();
    panel->setContentSize({frame.width * kSupportWidthScale, frame.height * kSupportHeightScale});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(blocker->getContentSize().width / 2, blocker->getContentSize().height / 2);
    blocker->addChild(panel, 1, kPanelTag);
    const Size p = panel->getContentSize();

    if (Label* message = BarParts::create(Util::formatText(texts.get(kTextSupportMessage), supportMailAddress()),
                                          kRowFont, BarParts::kBlack)) {
        message->setAlignment(TextHAlignment::CENTER);
        // Keeps the top edge of the text 30 below the top of the panel however many lines it has.
        // In a panel 300 high, a text 60 high is centred at 300 - 30 - 30 = 240 and so reaches up
        // to 270.
        message->setPosition(p.width / 2, p.height - message->getContentSize().height / 2 - kSupportMessageTop);
        panel->addChild(message);
    }
    MenuItemSprite* mail = createMenuItem(texts.get(kTextMailButton));
    mail->setName(kMailButtonName);
    // The body is put together on the tap, not when the popup is built, so it carries the values
    // current at that moment.
    mail->setCallback([this](Ref*) {
        const std::string body = Util::formatText(texts.get(kTextMailBody), Util::getUserID(), Util::getUserName(),
                                                  AppPlatform::getAppVer(), std::string(kPlatformName));
        AppPlatform::openMail(supportMailAddress(), kMailSubject, body, "");
    });
    MenuItemSprite* page = createMenuItem(texts.get(kTextSupportPage));
    page->setName(kSupportPageButtonName);
    page->setCallback([](Ref*) { AppPlatform::openURL(helpSite() + "support2.html"); });
    // The close button joins the column only if its picture could be made, so the menu holds two
    // or three items.
    std::vector<MenuItem*> items{mail, page};
    if (MenuItemSprite* closeButton = TintedButton::create("button4.png", [this](Ref*) {
            BarParts::playPressSound();
            closeSupport();
        })) {
        closeButton->setName(kCloseButtonName);
        items.push_back(closeButton);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(kRowGap);
    menu->setPosition(p.width / 2, kSupportMenuLift * mail->getContentSize().height);
    panel->addChild(menu);
}

// Removing the blocker takes the panel and its buttons with it. With no popup open, the lookup
// gives null and nothing happens.
void OtherScene::closeSupport() {
    Node* bg = getChildByTag(kBackgroundTag);
    Node* blocker = bg ? bg->getChildByTag(kPopupTag) : nullptr;
    if (blocker && blocker->getChildByTag(kPanelTag)) blocker->removeFromParentAndCleanup(true);
}

// The caption, name box, hint, message, OK button and player ID are stacked from the top through
// one Column, while the switches are placed from the bottom edge. A change of height in the upper
// part therefore does not move the switches.
void OtherScene::showSettingLayer() {
    Node* bg = getChildByTag(kBackgroundTag);
    if (!bg) return;
    Node* panel = SlidePopup::open(bg, kSettingsScale, kSettingsScale, {kPopupZ, kPopupTag, kPanelTag});
    if (!panel) return;
    // The cast relies on SlidePopup::open having put a ModalLayer under kPopupTag; a non-null
    // panel is taken as the sign that it did.
    static_cast<ModalLayer*>(bg->getChildByTag(kPopupTag))->setBackgroundOpacity(0);
    const Size p = panel->getContentSize();

    // Starts as a node of no height on the panel's top edge. If the caption cannot be made, the
    // name box then hangs 5 below that edge instead of below the caption.
    Column column{p.height, 0};
    if (Label* caption = systemLabel(texts.get(kTextCaption), Fonts::kSystemLight, kCaptionFont, BarParts::kBlack)) {
        const float h = caption->getContentSize().height;
        column = {p.height - h - kCaptionTop, h};
        caption->setPosition(p.width / 2, column.y);
        panel->addChild(caption);
    }
    EditBox* box = EditBox::create(kNameBoxSize, NineSliceSprite::createWithSpriteFrameName("nyuryoku.png"));
    if (box) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setFontSize(kNameFont);
        box->setFontColor(BarParts::kBlack);
        // Limits only what can be typed. Whether the text is acceptable as a name is decided in
        // checkInput.
        box->setMaxLength(kNameMaxInput);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setInputMode(EditBox::InputMode::SingleLine);
        // The box opens with the current name, so OK without an edit puts that same name through
        // the check.
        box->setText(Util::getUserName());
        box->setPosition(p.width / 2, column.next(kNameBoxSize.height, 5));
        panel->addChild(box, 1, kNameBoxTag);
    }
    if (Label* hint = systemLabel(texts.get(kTextHint), Fonts::kSystemLight, kSmallFont, BarParts::kRed)) {
        // Lines the hint's right edge up with that of the box: in a panel 300 wide the edge is at
        // 150 + 105 = 255, so a hint 80 wide is centred at 215.
        const float right = p.width / 2 + kNameBoxSize.width / 2;
        hint->setPosition(right - hint->getContentSize().width / 2, column.next(hint->getContentSize().height, 0));
        panel->addChild(hint);
    }
    if (Label* message = systemLabel("", Fonts::kSystemBold, kSmallFont, BarParts::kRed)) {
        message->setPosition(p.width / 2, column.next(message->getContentSize().height, 10));
        // checkInput and onNameReply find the label by this tag and stop when it is missing, so
        // without it no name would be sent or stored.
        panel->addChild(message, 2, kMessageTag);
    }
    if (MenuItemSprite* ok = TintedButton::create("pre_button_ok.png", [this](Ref*) {
            BarParts::playPressSound();
            checkInput();
        })) {
        ok->setName(kOkButtonName);
        Menu* menu = Menu::create(ok);
        menu->setPosition(p.width / 2, column.next(ok->getContentSize().height, 10));
        panel->addChild(menu);
    }
    if (Label* id = systemLabel(Util::formatText(texts.get(kTextPlayerId), Util::getUserID()), Fonts::kSystemBold,
                                kSmallFont, BarParts::kBlack)) {
        id->setPosition(p.width / 2, column.next(id->getContentSize().height, 10));
        panel->addChild(id, 2);
    }

    // Made only to measure the height of a switch; it is never added to the panel. The switches
    // then rest with their lower edge 20 above the panel's bottom: at a height of 40 their centre
    // is at 20 + 20 = 40.
    Node* onImage = BarParts::frameOrEmpty(kSwitchOn);
    const float switchHeight = onImage->getContentSize().height;
    const float switchY = switchHeight / 2 + kSwitchLift;
    struct SwitchRow {
        const char* name;
        bool on;
        int caption;
        float x;
    };
    // The centres lie at one quarter and three quarters of the width, for example 100 and 300 in a
    // panel 400 wide.
    const SwitchRow switches[] = {{kSoundSwitchName, Util::isBGM(), kTextSoundCaption, p.width / 2 - p.width / 4},
                                  {kPushSwitchName, Util::isPushNotification(), kTextPushCaption, p.width / 2 + p.width / 4}};
    for (const SwitchRow& row : switches) {
        MenuItemSprite* item = TintedButton::create(row.on ? kSwitchOn : kSwitchOff, nullptr);
        if (!item) continue;
        item->setName(row.name);
        // This compares pointers, not text. It holds because the row was filled from
        // kSoundSwitchName itself. The result is copied into the callback because the switches
        // array is gone by the time of a tap.
        const bool sound = row.name == kSoundSwitchName;
        item->setCallback([item, sound](Ref*) {
            if (sound) {
                // The stored setting is read again on each tap, so the switch keeps alternating;
                // the value in the row only describes the moment the popup was built.
                const bool turnOn = !Util::isBGM();
                setSwitchImages(item, turnOn);
                // One switch drives both music and sound effects, and its picture follows the
                // music setting alone. Both are written in one transaction so that they change
                // together.
                Util::transaction([turnOn] {
                    Util::setBGM(turnOn);
                    Util::setSE(turnOn);
                });
                if (turnOn) {
                    const std::string music = Util::getCurrentBGM();
                    // With no current music recorded there is nothing to start; the setting is on
                    // all the same.
                    if (!music.empty()) Audio::getInstance()->playMusic(music, true);
                } else {
                    Audio::getInstance()->stopMusic();
                }
                // Comes after the new setting is written, so the sound is requested under the new
                // state. The push switch does not touch sound and can play it first.
                BarParts::playPressSound();
                return;
            }
            BarParts::playPressSound();
            const bool turnOn = !Util::isPushNotification();
            setSwitchImages(item, turnOn);
            Util::setPushNotification(turnOn);
        });
        Menu* menu = Menu::create(item);
        menu->setPosition(row.x, switchY);
        panel->addChild(menu);
        if (Label* caption = systemLabel(texts.get(row.caption), Fonts::kSystemBold, kSmallFont, BarParts::kBlack)) {
            caption->setPosition(row.x, switchY + switchHeight / 2 + caption->getContentSize().height);
            panel->addChild(caption, 2);
        }
    }

    if (MenuItemSprite* closeButton = TintedButton::create("close.png", [this](Ref*) {
            BarParts::playPressSound();
            closeSettings();
        })) {
        closeButton->setName(kCloseButtonName);
        Menu* menu = Menu::create(closeButton);
        // Centres the button on the panel's upper right corner.
        menu->setPosition(p.width, p.height);
        panel->addChild(menu);
    }
}

// Both looks are replaced, since changing only the normal one would show the old state while the
// switch is pressed. Each needs its own node, as only the pressed one is tinted.
void OtherScene::setSwitchImages(MenuItemSprite* item, bool on) {
    const char* picture = on ? kSwitchOn : kSwitchOff;
    Node* normal = BarParts::frameOrEmpty(picture);
    Node* pressed = BarParts::frameOrEmpty(picture);
    pressed->setColor(TintedButton::kPressedTint);
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
}

// Hands the blocker to SlidePopup, the counterpart of the open call, where closeSupport removes
// its blocker directly.
void OtherScene::closeSettings() {
    Node* bg = getChildByTag(kBackgroundTag);
    Node* blocker = bg ? bg->getChildByTag(kPopupTag) : nullptr;
    if (blocker && blocker->getChildByTag(kPanelTag)) SlidePopup::close(blocker, kPanelTag);
}

// The support popup uses the same blocker and panel tags but has no child under kMessageTag, so
// the result is null for it as well.
Label* OtherScene::messageLine() const {
    Node* bg = getChildByTag(kBackgroundTag);
    Node* blocker = bg ? bg->getChildByTag(kPopupTag) : nullptr;
    Node* panel = blocker ? blocker->getChildByTag(kPanelTag) : nullptr;
    return panel ? dynamic_cast<Label*>(panel->getChildByTag(kMessageTag)) : nullptr;
}

void OtherScene::checkInput() {
    Label* message = messageLine();
    if (!message) return;
    // Clears the result of an earlier attempt, so that it does not stand there while a new request
    // is running.
    message->setString("");
    // The box is a sibling of the message on the panel, hence the way through the parent.
    auto* box = dynamic_cast<EditBox*>(message->getParent()->getChildByTag(kNameBoxTag));
    if (!box) return;
    const std::string name = Util::trim(box->getText());
    // The case labels are LoadingScene's result codes, while the keys passed to texts.get are this
    // file's own constants, even where the names match. Zero means the name passed and is sent;
    // any code without its own case shows the forbidden text.
    switch (LoadingScene::nicknameError(name)) {
        case 0: registUser(name); return;
        case LoadingScene::kTextTooLong: message->setString(texts.get(kTextTooLong)); return;
        // Only full-width spaces left after the trim: not a name that can be shown.
        case LoadingScene::kTextEmpty: message->setString(texts.get(name.empty() ? kTextEmpty : kTextForbidden)); return;
        default: message->setString(texts.get(kTextForbidden)); return;
    }
}

// The callback keeps its own copy of the name: the reference passed in belongs to a local of
// checkInput, which has returned long before the reply arrives.
void OtherScene::registUser(const std::string& name) {
    FormBody body;
    body.add("uu", Util::getUserNo()).add("name", name);
    // The menu owns the reply: once it is gone, the reply is dropped.
    ServerRequest::post(
        ServerRequest::gameApiServer() + "api/change_user.php", body, "send id",
        [this, name](HttpResponse* response) { onNameReply(response, name); }, true, this);
}

// Sorts the outcome in order: no reply, no open popup, failed request, maintenance, accepted,
// refused. The message line is looked up now rather than at sending, because the popup may have
// been closed or opened anew in between.
void OtherScene::onNameReply(HttpResponse* response, const std::string& name) {
    if (!response) return;
    Label* message = messageLine();
    if (!message) return;  // the popup was closed: the name is not kept
    if (!response->isSucceed()) {
        message->setString(texts.get(kTextFailed));
        return;
    }
    const std::string body = response->getResponseDataString();
    // Tested before the accepted body, since otherwise this reply would end in the general failure
    // text.
    if (body == kMaintenanceBody) {
        message->setString(texts.get(kTextMaintenance));
        return;
    }
    logDebug("ret message => >>%s<<", body.c_str());
    if (body == kAcceptedBody) {
        // The one place in this menu where the name is stored, so a refused name leaves the old
        // one in use.
        Util::setUserName(name);
        message->setString(texts.get(kTextChanged));
    } else {
        message->setString(texts.get(kTextFailed));
    }
}
