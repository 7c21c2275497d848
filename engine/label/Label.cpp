/*
 * Decodes text into code points, lays them out in pixels at the raster scale, paints them into one
 * texture and draws that as a single quad. Setters that affect geometry run updateLayout, after
 * openFonts when the face, size or outline changes; a new text colour only sets textureDirty_.
 * getTexture runs composeTexture while that flag is set, so painting waits until somebody asks for
 * the texture. codePoints_, glyphs_ and letters_ share one index, so their sizes must agree
 * whenever updateLayout runs. Pixel values are divided by rasterScale_ on the way to node space,
 * where y points up.
 */
#include "engine/label/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/label/LabelLetter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Malformed input becomes U+FFFD one byte at a time, so a valid character right after a bad byte
// is still decoded. The bytes C3 A9 give extra = 1, then 0x03 from the lead and 0x29 from the next
// byte, hence 0xE9.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Catches stray continuation bytes, impossible lead bytes and a sequence cut off by the
        // end of the string; the size test also keeps s[i + k] below in range.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask strips the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == '\r'; }
// Characters of words that wrap as a whole (Latin letters and digits); others break anywhere.
bool isWordChar(char32_t c) { return c < 0x3000 && !isBlank(c) && c != '\n'; }
// Punctuation that must not start a line; it stays at the end of the previous one.
bool mayNotStartLine(char32_t c) {
    static const char32_t kNoStart[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'」', U'』',
                                        U'）', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ',
                                        U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ',
                                        U'ッ', U'ャ', U'ュ', U'ョ', U'!', U'?', U'.', U',', U')'};
    return std::find(std::begin(kNoStart), std::end(kNoStart), c) != std::end(kNoStart);
}

// Share of the free space that goes before the text: none, half or all of it.
float alignFactor(TextHAlignment h) {
    return h == TextHAlignment::LEFT ? 0.0f : h == TextHAlignment::CENTER ? 0.5f : 1.0f;
}
float alignFactor(TextVAlignment v) {
    return v == TextVAlignment::TOP ? 0.0f : v == TextVAlignment::CENTER ? 0.5f : 1.0f;
}

// Straight-alpha "over" of one colour with coverage onto an RGBA pixel.
void blendOver(uint8_t* d, Color4B c, int alpha) {
    if (alpha <= 0) return;
    const int da = d[3];
    // Over a fully transparent pixel the result is the plain colour with alpha as its opacity.
    // White at alpha 128 over opaque black gives outA = 65025, so each channel becomes 128 and the
    // pixel stays opaque.
    const int outA = alpha * 255 + da * (255 - alpha);  // scaled by 255
    if (outA == 0) return;
    for (int k = 0; k < 3; ++k) {
        const int sc = k == 0 ? c.r : k == 1 ? c.g : c.b;
        d[k] = uint8_t((sc * alpha * 255 + d[k] * da * (255 - alpha)) / outA);
    }
    d[3] = uint8_t(outA / 255);
}

}  // namespace

Label::Label() { anchorPoint_ = {0.5f, 0.5f}; }

Label::~Label() = default;

Label* Label::create() { return createAndInit<Label>(); }

bool Label::init() {
    systemFontName_.clear();
    // Only the face is chosen here; font_ stays null until openFonts runs.
    face_ = FontLibrary::getInstance()->defaultFace();
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createAndInit<Label>(
        [&](Label& label) { return label.initWithTTF(text, fontFile, fontSize, dimensions, h, v); });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    // init resets the face, so it must come before setTTFConfig picks one. Alignment and
    // dimensions are then stored directly, because setString does the layout that uses them.
    if (!init() || !setTTFConfig({fontFile, fontSize})) return false;
    hAlign_ = h;
    vAlign_ = v;
    dimensions_ = dimensions;
    setString(text);
    return true;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h,
                            float maxLineWidth) {
    Label* label = createWithTTF(text, config.fontFilePath, config.fontSize, Size(), h);
    if (label) label->setMaxLineWidth(maxLineWidth);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment h,
                                   TextVAlignment v) {
    return createAndInit<Label>(
        [&](Label& label) { return label.initWithSystemFont(text, fontName, fontSize, dimensions, h, v); });
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    init();
    systemFontName_ = fontName;
    face_ = FontLibrary::getInstance()->resolveSystemFont(fontName);
    fontSize_ = fontSize;
    // A size of zero or less leaves the reported system size alone, while openFonts still asks for
    // at least one pixel.
    if (fontSize > 0) systemFontSize_ = fontSize;
    hAlign_ = h;
    vAlign_ = v;
    dimensions_ = dimensions;
    if (!openFonts()) {
        log("label: no font for system name %s", fontName.c_str());
        return false;
    }
    setString(text);
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
    if (path.empty()) {
        log("label: font %s not found", config.fontFilePath.c_str());
        return false;
    }
    // openFonts reads face_ and fontSize_, so the new values must be in place before it is called.
    // On failure the old ones return and a second call brings the font pointers back in line with
    // them.
    const FontFace previous = face_;
    const float previousSize = fontSize_;
    face_ = {path, 0};
    fontSize_ = config.fontSize;
    if (!openFonts()) {
        face_ = previous;
        fontSize_ = previousSize;
        openFonts();
        return false;
    }
    ttfConfig_ = config;
    systemFontName_.clear();
    updateLayout();
    return true;
}

void Label::setSystemFontName(const std::string& name) {
    systemFontName_ = name;
    face_ = FontLibrary::getInstance()->resolveSystemFont(name);
    openFonts();
    updateLayout();
}

void Label::setSystemFontSize(float size) {
    if (size > 0) systemFontSize_ = size;
    setFontSize(size);
}

void Label::setFontSize(float size) {
    // Zero and negative sizes are ignored, and an unchanged size saves a new layout.
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    ttfConfig_.fontSize = size;
    openFonts();
    updateLayout();
}

// Refreshes the scale and looks up the fonts for the current face, size and outline; size 12 at
// scale 1.5 asks for 18 pixels. updateLayout must follow, because glyphs_ still holds font
// pointers and advances from the earlier fonts.
bool Label::openFonts() {
    FontLibrary* lib = FontLibrary::getInstance();
    // The lower bound keeps the later divisions by rasterScale_ away from zero.
    rasterScale_ = std::max(0.01f, Director::getInstance()->getContentScaleFactor());
    const int px = std::max(1, int(std::lround(fontSize_ * rasterScale_)));
    const int o = int(std::lround(outline_ * rasterScale_));
    font_ = lib->getFont(face_, px);
    outlineFont_ = o > 0 ? lib->getFont(face_, px, o) : nullptr;
    fallbackFont_ = lib->getFont(lib->defaultFace(), px);
    return font_ != nullptr;
}

TTF_Font* Label::fillFont() const { return font_; }

void Label::setString(const std::string& text) {
    // The glyph test lets an empty text through even though text_ starts out empty, so a new label
    // still gets its first layout.
    if (text == text_ && !glyphs_.empty()) return;
    text_ = text;
    codePoints_ = decodeUtf8(text);
    // Letter nodes belong to positions in the old text, so they are all removed; getLetter creates
    // new ones on demand.
    for (Sprite* letter : letters_)
        if (letter) removeChild(letter, true);
    letters_.assign(codePoints_.size(), nullptr);
    updateLayout();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    for (Sprite* letter : letters_)
        if (letter) {
            // The qualified call bypasses LabelLetter::setColor, which would notify the label for
            // each letter; the flag is set once below instead. Colours given to single letters are
            // overwritten.
            letter->Node::setColor({color.r, color.g, color.b});
        }
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int thickness) {
    outlineColor_ = color;
    outline_ = std::max(0, thickness);
    openFonts();
    // The outline takes room on both sides of the text, so the content size and the wrapping limit
    // change with it.
    updateLayout();
}

void Label::disableOutline() { enableOutline(outlineColor_, 0); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
void Label::setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    updateLayout();
}

float Label::getLineHeight() const { return lineHeight_ / rasterScale_; }

// Rebuilds the glyphs, lines, offsets and content size from codePoints_ and the current fonts,
// then moves existing letter nodes. Without a font there are no lines, and the content size is
// just the fixed dimensions.
void Label::updateLayout() {
    textureDirty_ = true;
    glyphs_.assign(codePoints_.size(), Glyph{});
    lineWidths_.clear();
    lineOffsets_.clear();
    if (!font_) {
        lineCount_ = 0;
        setContentSize(dimensions_);
        return;
    }
    FontLibrary* lib = FontLibrary::getInstance();
    const float s = rasterScale_;
    const float o = std::round(outline_ * s);
    lineHeight_ = TTF_FontLineSkip(font_);
    float limit = std::numeric_limits<float>::infinity();
    if (dimensions_.width > 0) {
        // The outline's margin comes off both sides: width 100 at scale 2 with outline 1 leaves
        // 200 - 4 = 196 pixels. A fixed width takes precedence over maxLineWidth_.
        limit = dimensions_.width * s - 2 * o;
    } else if (maxLineWidth_ > 0) {
        limit = maxLineWidth_ * s - 2 * o;
    }

    // Break into lines: explicit breaks, then the width limit.
    std::vector<std::vector<size_t>> lines(codePoints_.empty() ? 0 : 1);
    float pen = 0;
    // Starts a line with the glyphs carried over from the previous one, placing them again from x
    // = 0 and leaving pen behind the last.
    auto restartLine = [&](std::vector<size_t> carried) {
        lines.push_back(std::move(carried));
        pen = 0;
        for (size_t k : lines.back()) {
            glyphs_[k].x = pen;
            pen += glyphs_[k].width;
        }
    };
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        const char32_t cp = codePoints_[i];
        Glyph& g = glyphs_[i];
        g.codePoint = cp;
        // A line break belongs to the line it ends and has no width, so "a\n" makes two lines, the
        // second empty.
        if (cp == '\n') {
            lines.back().push_back(i);
            restartLine({});
            continue;
        }
        // The fallback is used only when it has the character and the main font does not; if
        // neither has it, the main font supplies the advance and nothing is drawn.
        g.font = lib->hasGlyph(font_, cp) || !lib->hasGlyph(fallbackFont_, cp) ? font_ : fallbackFont_;
        int advance = 0;
        if (TTF_GlyphMetrics32(g.font, Uint32(cp), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            advance = 0;
        g.width = float(advance);
        g.drawn = !isBlank(cp) && cp != '\t' && lib->hasGlyph(g.font, cp);
        std::vector<size_t>& line = lines.back();
        // Blanks may run past the limit, and so may punctuation that must not start a line. The
        // empty-line test lets a glyph wider than the limit stay on a line of its own.
        if (!isBlank(cp) && !line.empty() && pen + g.width > limit && !mayNotStartLine(cp)) {
            std::vector<size_t> carried;
            // With 10-pixel characters and a limit of 50, the e of "ab cde" would end at 60. The
            // walk back stops at k = 3, so c and d move to x = 0 and 10 on the new line and e
            // follows at 20.
            if (isWordChar(cp) && isWordChar(codePoints_[line.back()])) {
                // A Latin word moves whole to the next line when a blank precedes it.
                size_t k = line.size();
                while (k > 0 && isWordChar(codePoints_[line[k - 1]])) --k;
                if (k > 0) carried.assign(line.begin() + long(k), line.end());
                line.resize(k);
            }
            // This may reallocate lines, so the reference line must not be used afterwards;
            // lines.back() is fetched again below.
            restartLine(std::move(carried));
        }
        g.x = pen;
        pen += g.width;
        lines.back().push_back(i);
    }

    lineCount_ = lines.size();
    float textWidth = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float width = 0;
        for (size_t k : lines[l]) {
            glyphs_[k].line = int(l);
            // Trailing blanks don't count towards the width, so they don't shift centred or
            // right-aligned lines.
            if (!isBlank(codePoints_[k]) && codePoints_[k] != '\n')
                width = std::max(width, glyphs_[k].x + glyphs_[k].width);
        }
        lineWidths_.push_back(width);
        textWidth = std::max(textWidth, width);
    }
    const float textHeight = float(lineCount_ * lineHeight_);
    const float boxW = dimensions_.width > 0 ? dimensions_.width * s : (textWidth > 0 ? textWidth + 2 * o : 0);
    const float boxH = dimensions_.height > 0 ? dimensions_.height * s
                                              : (lineCount_ ? textHeight + 2 * o : 0);
    for (float w : lineWidths_) lineOffsets_.push_back(o + (boxW - 2 * o - w) * alignFactor(hAlign_));
    textTop_ = o + (boxH - 2 * o - textHeight) * alignFactor(vAlign_);

    // Letters follow their glyphs.
    for (size_t i = 0; i < letters_.size(); ++i) {
        Sprite* letter = letters_[i];
        if (!letter) continue;
        const Glyph& g = glyphs_[i];
        // The centre of the glyph's cell, measured down from the box top; setPosition gets it
        // flipped, so cy = 10 in a box 40 high becomes y = 30 at scale 1.
        const float cx = lineOffsets_[size_t(g.line)] + g.x + g.width / 2;
        const float cy = textTop_ + (g.line + 0.5f) * lineHeight_;
        letter->setTextureRect({0, 0, g.width / s, lineHeight_ / s});
        letter->setPosition(cx / s, (boxH - cy) / s);
    }
    setContentSize({boxW / s, boxH / s});
}

Sprite* Label::getLetter(int index) {
    if (index < 0 || size_t(index) >= glyphs_.size() || !glyphs_[size_t(index)].drawn) return nullptr;
    Sprite*& letter = letters_[size_t(index)];
    if (!letter) {
        letter = LabelLetter::create(index);
        if (!letter) return nullptr;
        // A new letter starts with the text colour, because composeTexture takes the colour from
        // the letter once it exists.
        letter->Node::setColor({textColor_.r, textColor_.g, textColor_.b});
        addChild(letter);
        // Places and sizes the new letter. letters_ isn't resized by this, so the reference stays
        // valid for the return.
        updateLayout();
    }
    return letter;
}

// Clears the flag first, so a text that yields no texture isn't composed again on each request.
void Label::composeTexture() {
    textureDirty_ = false;
    const float s = rasterScale_;
    const float o = std::round(outline_ * s);
    const float boxW = contentSize_.width * s, boxH = contentSize_.height * s;
    // Text may overflow a fixed box, so the texture grows to hold it. Two lines of 30 pixels
    // aligned to the bottom of a box 40 high start at -20, which makes top -20 and the texture 60
    // high.
    float right = boxW, bottom = boxH, top = std::min(0.0f, textTop_ - o);
    for (size_t l = 0; l < lineWidths_.size(); ++l) right = std::max(right, lineOffsets_[l] + lineWidths_[l] + o);
    bottom = std::max(bottom, textTop_ + float(lineCount_ * lineHeight_) + o);
    texWidth_ = int(std::ceil(right));
    texHeight_ = int(std::ceil(bottom - top));
    if (texWidth_ <= 0 || texHeight_ <= 0 || !font_) {
        texture_ = nullptr;
        return;
    }
    SDL_Surface* surface = nullptr;
    // A texture of the same size is reused and repainted in place, so the surface has to be
    // cleared before painting.
    if (texture_ && texture_->getPixelsWide() == texWidth_ && texture_->getPixelsHigh() == texHeight_) {
        texture_->setContentScale(rasterScale_);
        surface = texture_->getSurface();
    } else {
        texture_ = Texture::createFilled(texWidth_, texHeight_, {0, 0, 0, 0}, rasterScale_);
        if (!texture_) return;
        surface = texture_->getSurface();
    }
    SDL_FillRect(surface, nullptr, 0);
    FontLibrary* lib = FontLibrary::getInstance();
    const int ascent = TTF_FontAscent(font_);
    const int px = std::max(1, int(std::lround(fontSize_ * s)));

    // Blends one coverage bitmap in a single colour, skipping pixels outside the surface. Coverage
    // 128 at alpha 128 gives 64.
    auto paint = [&](const GlyphBitmap* bmp, float x, float y, Color4B color, int alpha) {
        if (!bmp) return;
        const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
        for (int row = 0; row < bmp->height; ++row) {
            const int ty = y0 + row;
            if (ty < 0 || ty >= surface->h) continue;
            auto* dst = static_cast<uint8_t*>(surface->pixels) + ty * surface->pitch;
            for (int col = 0; col < bmp->width; ++col) {
                const int tx = x0 + col;
                if (tx < 0 || tx >= surface->w) continue;
                const int cov = bmp->coverage[size_t(row) * bmp->width + col];
                if (cov) blendOver(dst + tx * 4, color, cov * alpha / 255);
            }
        }
    };
    // All outlines are painted before any fill, so that one letter's outline can't cover its
    // neighbour's fill.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && o <= 0) continue;
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            const Glyph& g = glyphs_[i];
            if (!g.drawn) continue;
            Color4B color = textColor_;
            int alpha = textColor_.a;
            // A hidden letter loses both outline and fill. Opacity multiplies the text's alpha:
            // 200 with opacity 128 gives 100.
            if (Sprite* letter = letters_[i]) {
                if (!letter->isVisible()) continue;
                const Color3B c = letter->getColor();
                color = {c.r, c.g, c.b, textColor_.a};
                alpha = textColor_.a * letter->getOpacity() / 255;
            }
            TTF_Font* font = g.font;
            const float lineTop = textTop_ + g.line * lineHeight_ - top;
            float x = lineOffsets_[size_t(g.line)] + g.x;
            // Lines up the baselines of different fonts: a fallback with ascent 20 beside a main
            // font with ascent 24 starts 4 pixels lower.
            float y = lineTop + float(ascent - TTF_FontAscent(font));
            if (pass == 0) {
                const int thickness = int(o);
                TTF_Font* outlined = lib->getFont(font == font_ ? face_ : lib->defaultFace(), px, thickness);
                const GlyphBitmap* bmp = lib->getGlyph(outlined, g.codePoint);
                if (bmp) paint(bmp, x + bmp->left, y - thickness, {outlineColor_.r, outlineColor_.g, outlineColor_.b, 255},
                               outlineColor_.a * alpha / 255);
            } else {
                const GlyphBitmap* bmp = lib->getGlyph(font, g.codePoint);
                if (bmp) paint(bmp, x + bmp->left, y, color, alpha);
            }
        }
    }
    texTopOffset_ = top;
    texture_->markPixelsChanged();
}

Texture* Label::getTexture() {
    if (textureDirty_) composeTexture();
    return texture_.get();
}

// Valid only after getTexture, which sets the texture size and offset read here. A box 40 high
// with offset -20 and a 60-pixel texture gives y from 0 to 60 at scale 1.
Rect Label::textureQuad() const {
    const float s = rasterScale_;
    // The texture's top edge sits texTopOffset_ pixels above (negative) the box's top edge.
    const float topY = contentSize_.height - texTopOffset_ / s;
    return {0, topY - texHeight_ / s, texWidth_ / s, texHeight_ / s};
}

Rect Label::getPaintedRect() {
    Texture* texture = getTexture();
    if (!texture) return {};
    const Rect painted = texture->getPaintedBounds({0, 0, float(texWidth_), float(texHeight_)});
    if (painted.size.width <= 0) return {};
    const float s = rasterScale_;
    const Rect quad = textureQuad();
    // Painted bounds count down from the texture's top, so the lower edge is subtracted from the
    // quad's top: a top of 60 with rows 10 to 30 painted gives y = 30.
    return {painted.origin.x / s, quad.getMaxY() - (painted.origin.y + painted.size.height) / s,
            painted.size.width / s, painted.size.height / s};
}

void Label::draw(Renderer& renderer, const DrawContext& own) {
    Texture* texture = getTexture();
    if (!texture || own.opacity == 0) return;
    TexturedQuad q;
    q.texture = texture;
    q.source = {0, 0, float(texWidth_), float(texHeight_)};
    q.quad = textureQuad();
    // The blend mode has to match the straight alpha that blendOver writes.
    renderer.drawTexture(q, own.transform, {own.color, own.opacity}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
