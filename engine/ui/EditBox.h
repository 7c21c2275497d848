// A one-line text field drawn by the engine: a nine-slice background, and the text (or the
// placeholder while empty) as a label. Input arrives through plain calls (insertText,
// deleteBackward, finishEditing) that a host feeds from its keyboard; nothing here knows SDL.
// One box has the focus at a time (getFocused); a tap on a visible box focuses it. Lengths
// count UTF-8 characters; input past the maximum is cut, numeric boxes take only digits.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {

class Label;

class EditBox : public Node {
public:
    enum class InputMode { SingleLine, Numeric };
    enum class ReturnType { Default, Done, Send, Search, Go };

    EditBox() = default;
    ~EditBox() override;

    // The background is a frame name, else an image file; null when neither exists.
    static EditBox* create(const Size& size, const std::string& background);
    // Any node as the background (resized when it is a nine-slice sprite); may be null.
    static EditBox* create(const Size& size, Node* background);
    bool initWithBackground(const Size& size, Node* background);

    // The box that takes keyboard input now; null when none.
    static EditBox* getFocused();

    // --- Text -----------------------------------------------------------------------
    // Sets the text as it is (no mode filter), cut to the maximum length; no callback.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    // Maximum length in UTF-8 characters (0: no limit); a shorter maximum cuts the text.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    // --- Look -----------------------------------------------------------------------
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color4B& color);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Color4B& color);
    void setPlaceholderFontColor(const Color3B& color) {
        setPlaceholderFontColor(Color4B(color, 255));
    }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    // The label that shows the text or the placeholder.
    Label* getLabel() const { return label_; }
    Node* getBackground() const { return background_; }
    // True while the label shows the placeholder.
    bool isShowingPlaceholder() const { return showingPlaceholder_; }

    // --- Editing --------------------------------------------------------------------
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // Takes the focus (ending another box's editing first) and tells the delegate.
    void openKeyboard();
    bool isEditing() const { return getFocused() == this; }
    // Appends typed or pasted text while focused: line breaks and control characters are
    // dropped, a numeric box refuses an insertion holding anything but digits whole, the
    // rest is cut at the maximum. False when not focused; a change is reported to the
    // delegate.
    bool insertText(const std::string& utf8);
    // Removes the last UTF-8 character while focused; false when not focused.
    bool deleteBackward();
    // Ends editing: the delegate hears the end and then, when the return key ended it,
    // the return. Does nothing when not focused.
    void finishEditing(bool returnKey = true);

    void setContentSize(const Size& size) override;
    void onExit() override;
    void draw(Renderer& renderer, const DrawContext& own) override;

    static constexpr float kTextPadding = 6;    // design units between the edge and the text
    static constexpr float kCaretWidth = 1.5f;  // design units
    static constexpr float kDefaultFontSize = 20;

private:
    void listenForTouches();
    void layoutChildren();
    void refreshLabel();
    // Drops the focus without callbacks (the box leaves the scene or dies).
    void dropFocus();

    std::string text_;         // UTF-8
    std::string placeholder_;  // UTF-8
    int maxLength_ = 0;        // UTF-8 characters, 0: no limit
    InputMode inputMode_ = InputMode::SingleLine;
    ReturnType returnType_ = ReturnType::Default;
    float fontSize_ = kDefaultFontSize;             // design units
    float placeholderFontSize_ = kDefaultFontSize;  // design units
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{160, 160, 160, 255};
    bool showingPlaceholder_ = true;       // the label shows the placeholder
    EditBoxDelegate* delegate_ = nullptr;  // not owned
    Node* background_ = nullptr;           // child, may be null
    Label* label_ = nullptr;               // child
    RefPtr<TouchListener> listener_;       // registered at init, removed by clean-up
    bool touchInside_ = false;             // the claimed touch began on the box

    static EditBox* focused_;  // not retained; cleared when it leaves or dies
};

}  // namespace engine
