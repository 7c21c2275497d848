/*
 * Edits one line of text at its end, for whichever box the static focused_ points to. A tap or
 * openKeyboard moves the focus, after which insertText and deleteBackward change text_, refresh
 * the label and then tell the delegate. The label is only a view: it may show the placeholder or
 * just the tail of the text, so text_ is the value to read. Delegate callbacks can re-enter the
 * box, which is why the focus is updated before they run.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr int kBackgroundZ = -1;
constexpr int kLabelZ = 1;
constexpr float kCaretHeightShare = 0.7f;  // of the box height

// UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9), A9 masked gives 80 and matches,
// while the lead byte C3 gives C0 and does not.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int countCharacters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += isContinuation(c) ? 0 : 1;
    return n;
}

// Byte offset after the first `characters` UTF-8 characters of s.
size_t byteOffsetOf(const std::string& s, int characters) {
    // Stops at the lead byte of the first character beyond the count, so a character is never
    // split. For "éa" and 1, the lead byte at 0 raises n to 1, byte 1 is skipped, and "a" at 2
    // ends the loop with 2. A shorter string gives its full size.
    size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i])) && n++ == characters) break;
    }
    return i;
}

// Zero means no limit here, as in maxLength_, so a caller with no room left must not pass it on.
std::string cutTo(const std::string& s, int characters) {
    if (characters <= 0) return s;
    return s.substr(0, byteOffsetOf(s, characters));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What the box takes of one insertion: a numeric box takes digits only and refuses an
// insertion that holds anything else whole (a pasted "-500" or "50.5" is no count); other
// boxes drop control characters (line breaks included).
std::string filterInput(const std::string& utf8, EditBox::InputMode mode) {
    if (mode == EditBox::InputMode::Numeric)
        return std::all_of(utf8.begin(), utf8.end(), isDigit) ? utf8 : std::string();
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20, which
        // would drop every non-ASCII character; hence the cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) continue;
        out.push_back(ch);
    }
    return out;
}

}  // namespace

EditBox* EditBox::focused_ = nullptr;

// focused_ is not retained, so it must not outlive the box it points to.
EditBox::~EditBox() {
    if (focused_ == this) focused_ = nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& background) {
    NineSliceSprite* sprite = nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(background))
        sprite = NineSliceSprite::createWithSpriteFrameName(background);
    else
        sprite = NineSliceSprite::create(background);
    if (!sprite) {
        log("edit box: no background %s", background.c_str());
        return nullptr;
    }
    return create(size, sprite);
}

EditBox* EditBox::create(const Size& size, Node* background) {
    return createAndInit<EditBox>([&](EditBox& box) { return box.initWithBackground(size, background); });
}

bool EditBox::initWithBackground(const Size& size, Node* background) {
    if (!Node::init()) return false;
    anchorPoint_ = {0.5f, 0.5f};
    label_ = Label::createWithSystemFont("", "", fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint({0, 0.5f});
    addChild(label_, kLabelZ);
    if (background) {
        background_ = background;
        addChild(background_, kBackgroundZ);
    }
    // Runs after both children exist, because the override lays them out.
    setContentSize(size);
    refreshLabel();
    listenForTouches();
    return true;
}

EditBox* EditBox::getFocused() {
    return focused_;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutChildren();
}

// Only a nine-slice background is stretched to the box; any other node keeps its size and is just
// centred.
void EditBox::layoutChildren() {
    const Size size = getContentSize();
    if (background_) {
        if (auto* nine = dynamic_cast<NineSliceSprite*>(background_)) nine->setPreferredSize(size);
        background_->setAnchorPoint({0.5f, 0.5f});
        background_->setPosition(size.width / 2, size.height / 2);
    }
    if (label_) {
        label_->setPosition(kTextPadding, size.height / 2);
        // A new width changes how much of the text fits, so the tail is chosen again.
        refreshLabel();
    }
}

// Shows the text, or the placeholder while the text is empty. Text wider than the box
// shows its tail, as a phone's field scrolls to the caret.
void EditBox::refreshLabel() {
    if (!label_) return;
    showingPlaceholder_ = text_.empty();
    // Font size and text come first because the width measured below depends on them.
    label_->setSystemFontSize(showingPlaceholder_ ? placeholderFontSize_ : fontSize_);
    label_->setTextColor(showingPlaceholder_ ? placeholderColor_ : fontColor_);
    const std::string& shown = showingPlaceholder_ ? placeholder_ : text_;
    label_->setString(shown);
    // A box 100 wide leaves 88 for text; one narrower than both paddings leaves 0, not a negative
    // width.
    const float room = std::max(0.0f, getContentSize().width - 2 * kTextPadding);
    if (showingPlaceholder_ || label_->getContentSize().width <= room) return;
    // Fewest leading characters to drop so the rest fits, found by halving.
    int lo = 1, hi = countCharacters(shown);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        label_->setString(shown.substr(byteOffsetOf(shown, mid)));
        if (label_->getContentSize().width <= room)
            hi = mid;
        else
            lo = mid + 1;
    }
    // The last width tried need not be the answer, so the label is set once more.
    label_->setString(shown.substr(byteOffsetOf(shown, lo)));
}

void EditBox::setText(const std::string& text) {
    text_ = cutTo(text, maxLength_);
    refreshLabel();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setMaxLength(int characters) {
    // A negative maximum becomes 0, which lifts the limit.
    maxLength_ = std::max(0, characters);
    text_ = cutTo(text_, maxLength_);
    refreshLabel();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::openKeyboard() {
    if (focused_ == this) return;
    // The other box's delegate hears the end but no return, since no return key was pressed.
    if (focused_) focused_->finishEditing(false);
    // The other box's delegate may have moved the focus elsewhere; this box still wins.
    if (focused_) focused_->dropFocus();
    // Set before the callback, so the delegate already sees this box as editing.
    focused_ = this;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

// True means the box took the input, even when the filter or the maximum left nothing to add; the
// delegate hears only of real changes.
bool EditBox::insertText(const std::string& utf8) {
    if (focused_ != this) return false;
    std::string typed = filterInput(utf8, inputMode_);
    if (maxLength_ > 0) {
        const int room = maxLength_ - countCharacters(text_);
        // With a maximum of 5 and "abc" present, "xyz" is cut to "xy". A full box is handled apart
        // because cutTo would read a room of 0 as no limit.
        typed = room > 0 ? cutTo(typed, room) : std::string();
    }
    if (typed.empty()) return true;
    text_ += typed;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return true;
}

bool EditBox::deleteBackward() {
    if (focused_ != this) return false;
    if (text_.empty()) return true;
    // Steps back over continuation bytes to the lead byte. For "aé" (3 bytes) end goes from 2 to
    // 1, and resizing to 1 leaves "a".
    size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.resize(end);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return true;
}

void EditBox::finishEditing(bool returnKey) {
    if (focused_ != this) return;
    // Cleared before the callbacks, so a delegate that calls finishEditing again gets an immediate
    // return, and one that focuses another box is not overridden afterwards.
    focused_ = nullptr;
    RefPtr<EditBox> keep(this);  // a delegate may remove the box
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // The delegate is tested again because the first callback may have unset it.
    if (returnKey && delegate_) delegate_->editBoxReturn(this);
}

void EditBox::dropFocus() {
    if (focused_ == this) focused_ = nullptr;
}

// Leaving the scene ends editing silently, and forgetting the touch keeps a release that arrives
// later from opening the keyboard.
void EditBox::onExit() {
    dropFocus();
    touchInside_ = false;
    Node::onExit();
}

void EditBox::listenForTouches() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The callbacks capture a plain this, so the listener must not be called after the box is
    // gone.
    listener_->onTouchBegan = [this](Touch* touch) {
        touchInside_ = isVisibleInTree() && containsWorldPoint(touch->getLocation());
        return touchInside_;
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        // The touch must both begin and end on the box; dragging off before release does not focus
        // it.
        const bool open = touchInside_ && containsWorldPoint(touch->getLocation());
        // Reset before openKeyboard, which calls delegates.
        touchInside_ = false;
        if (open) openKeyboard();
    };
    listener_->onTouchCancelled = [this](Touch*) { touchInside_ = false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

// Only the caret is drawn here, and only for the focused box; the text and background are child
// nodes.
void EditBox::draw(Renderer& renderer, const DrawContext& own) {
    if (focused_ != this || !label_) return;
    const Size size = getContentSize();
    const float x =
        showingPlaceholder_ ? kTextPadding : kTextPadding + label_->getContentSize().width;
    const float h = size.height * kCaretHeightShare;
    // The caret fades with the node: a font alpha of 200 at opacity 128 gives 100.
    const Color4B caret(fontColor_.r, fontColor_.g, fontColor_.b,
                        uint8_t(fontColor_.a * own.opacity / 255));
    renderer.fillRect(Rect(x, (size.height - h) / 2, kCaretWidth, h), own.transform, caret);
}

}  // namespace engine
