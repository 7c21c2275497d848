// Text nodes drawn with SDL2_ttf: TTF labels from a font file in the assets and system-font
// labels by name. Layout (wrapping, alignment, content size) uses only font metrics, so it
// works headless; the text is rasterised at the content scale into one texture, rebuilt
// only when something changes, so a static label costs one quad per frame. Letter i is the
// i-th UTF-8 character: getLetter gives a node whose colour and opacity recolour that
// letter (null for characters without a glyph, such as blanks and line breaks).
#pragma once

#include <string>
#include <vector>

#include "engine/label/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A font file in the assets and a size in design units.
struct TTFConfig {
    std::string fontFilePath;  // asset name, e.g. "fonts/DuvedaRazir.ttf"
    float fontSize = 12;       // design units
};

class Label : public Node {
public:
    static constexpr float kDefaultSystemFontSize = 12;

    Label();
    ~Label() override;

    // Null when the font file cannot be found or opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                float maxLineWidth = 0);
    // Unknown names use the default CJK face.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* create();

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment);
    // False (the label keeps its font) when the file cannot be opened.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return systemFontName_; }
    // The system-font size: 12 until set (a system-font label starts with its own size).
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemFontSize_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of UTF-8 characters.
    int getStringLength() const { return int(codePoints_.size()); }
    int getStringNumLines() const { return int(lineCount_); }

    // Text colour; letters take it too unless coloured on their own afterwards.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int thickness);
    void disableOutline();
    int getOutlineSize() const { return outline_; }

    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Fixed box (0 in a dimension: free); text wraps at a fixed width.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Wraps lines longer than this (design units; 0: no limit).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Height of one line in design units.
    float getLineHeight() const;

    // The node of letter index (a Sprite child of the label); null past the end and for
    // characters that draw no glyph.
    Sprite* getLetter(int index);

    void draw(Renderer& renderer, const DrawContext& own) override;
    // The rendered text (made now if needed); null for empty text.
    Texture* getTexture();
    // The node-space rectangle of the pixels the text paints (outline included), wherever
    // they fall against the content box; empty for a text that paints nothing.
    Rect getPaintedRect();

    // Called by letters when their colour, opacity or visibility changes.
    void letterChanged() { textureDirty_ = true; }

protected:
    struct Glyph {
        char32_t codePoint = 0;  // the character
        bool drawn = false;      // has a visible glyph
        TTF_Font* font = nullptr;  // font that has it (the fallback for missing glyphs)
        int line = 0;            // line number
        float x = 0;             // pixels from the text's left edge to the pen
        float width = 0;         // advance in pixels
    };
    void updateLayout();
    void composeTexture();
    // Where the composed texture is drawn, in node space.
    Rect textureQuad() const;
    TTF_Font* fillFont() const;
    bool openFonts();

    std::string text_;
    std::vector<char32_t> codePoints_;
    TTFConfig ttfConfig_;
    std::string systemFontName_;     // empty for TTF labels
    float systemFontSize_ = kDefaultSystemFontSize;  // design units
    FontFace face_;                  // resolved file and face
    float fontSize_ = 12;            // design units
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outline_ = 0;                // design units
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;                // design units, 0: free
    float maxLineWidth_ = 0;         // design units, 0: no limit

    // Layout in pixels at the rasterising scale.
    float rasterScale_ = 1;          // pixels per design unit
    TTF_Font* font_ = nullptr;       // fill font
    TTF_Font* outlineFont_ = nullptr;  // same face with the outline, when outlined
    TTF_Font* fallbackFont_ = nullptr;  // default face for missing glyphs
    std::vector<Glyph> glyphs_;      // one per code point
    std::vector<float> lineWidths_;  // pixels
    std::vector<float> lineOffsets_;  // pixels from the box's left edge
    size_t lineCount_ = 0;
    int lineHeight_ = 0;             // pixels
    int texWidth_ = 0, texHeight_ = 0;  // pixels of the composed texture
    float textTop_ = 0;              // pixels from the box top to the first line
    float texTopOffset_ = 0;         // pixels from the box top to the texture top (<= 0)
    std::vector<Sprite*> letters_;   // index -> child letter node or null
    RefPtr<Texture> texture_;
    bool textureDirty_ = true;
};

}  // namespace engine
